/*
 * Draws the recorded days as two line charts and tells the figures of the day nearest the pointer.
 * The constructor builds both charts through MakeChart, which also routes the mouse events of each
 * view to eventFilter. From there ShowReadout turns the pointer's position into a time and
 * ReadoutAt turns the time into text. The series, the date axis and the search for the nearest day
 * place a day through DayToChartTime, so they agree on where it stands.
 */
#include "HistoryCharts.h"

#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "PointerReadout.h"
#include "Resources.h"

namespace {

// 20270104 splits into 2027, then 202701 % 100 = 1, then 4.
QDate DateOf(int day) {
    return QDate(day / 10000, day / 100 % 100, day % 100);
}

// One series over the days that have its figure.
QLineSeries* SeriesOf(const std::vector<HistoryPoint>& points, int title,
                      const std::function<std::optional<double>(const HistoryPoint&)>& figure) {
    auto* series = new QLineSeries;
    series->setName(LoadResString(title));
    series->setPointsVisible(points.size() < 60);
    for (const HistoryPoint& p : points) {
        // A day without a usable figure adds no point, and the line runs straight from the day
        // before it to the one after.
        if (const std::optional<double> y = figure(p); y && std::isfinite(*y)) {
            series->append(DayToChartTime(p.day), *y);
        }
    }
    return series;
}

// The series has to be in the chart, and both axes added to it, before attachAxis can link them;
// MakeChart has added x by then. The chart owns the series and the axes from here on.
void Attach(QChart* chart, QLineSeries* series, QAbstractAxis* x, Qt::Alignment side) {
    chart->addSeries(series);
    auto* y = new QValueAxis;
    y->setTitleText(series->name());
    y->setLabelFormat(QStringLiteral("%.6g"));
    chart->addAxis(y, side);
    series->attachAxis(x);
    series->attachAxis(y);
    // Few points or one level: a range around it rather than none.
    if (y->min() == y->max()) {
        // A series that stays at 25 gets an axis from 24 to 26.
        y->setRange(y->min() - 1, y->max() + 1);
    } else {
        y->applyNiceNumbers();
    }
}

QString Figure(const std::optional<double>& value, int decimals) {
    return value && std::isfinite(*value) ? QString::number(*value, 'f', decimals)
                                          : QStringLiteral("—");
}

}  // namespace

// A double holds today's epoch milliseconds, about 13 digits, without loss.
double DayToChartTime(int day) {
    return static_cast<double>(QDateTime(DateOf(day), QTime(0, 0)).toMSecsSinceEpoch());
}

QString DayText(int day) {
    return DateOf(day).toString(QStringLiteral("yyyy/MM/dd"));
}

HistoryCharts::HistoryCharts(std::vector<HistoryPoint> points, QWidget* parent)
    : QWidget(parent), m_Points(std::move(points)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Tests whether a gain is there, not its size: a single day with a gain of 0 is enough for the
    // second axis.
    const bool position =
        std::any_of(m_Points.begin(), m_Points.end(), [](const auto& p) { return p.gain; });
    m_Views[0] = MakeChart(IDS_HISTORY_VOLATILITY, IDS_HISTORY_STOCK, true, 0);
    m_Views[1] = MakeChart(IDS_HISTORY_MID, IDS_HISTORY_GAIN, position, 1);
    layout->addWidget(m_Views[0], 1);
    layout->addWidget(m_Views[1], 1);

    m_Readout = NewPointerReadout(this, QColor(255, 255, 240));
}

// which selects the figures (0 for volatility and share price, 1 for mid quote and gain) while the
// titles come separately, so a caller must pass titles that match it.
QChartView* HistoryCharts::MakeChart(int leftTitle, int rightTitle, bool withRight, int which) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);  // the paper stays white under a dark desktop
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("yyyy/MM/dd"));
    x->setTitleText(LoadResString(IDS_HISTORY_DAY));
    x->setTickCount(6);
    chart->addAxis(x, Qt::AlignBottom);
    using FigureOf = std::function<std::optional<double>(const HistoryPoint&)>;
    const FigureOf left =
        which == 0 ? FigureOf([](const HistoryPoint& p) { return p.volatility; })
                   : FigureOf([](const HistoryPoint& p) { return std::optional(p.mid); });
    const FigureOf right =
        which == 0 ? FigureOf([](const HistoryPoint& p) { return std::optional(p.stockPrice); })
                   : FigureOf([](const HistoryPoint& p) { return p.gain; });
    Attach(chart, SeriesOf(m_Points, leftTitle, left), x, Qt::AlignLeft);
    if (withRight) {
        Attach(chart, SeriesOf(m_Points, rightTitle, right), x, Qt::AlignRight);
    }
    if (!m_Points.empty()) {
        // A single day still gets a span to stand in.
        const double day = 86400000.0;
        // The range reaches one day past either end, so 4 January alone is drawn between the 3rd
        // and the 5th. Using front and back as the ends relies on the points being in day order.
        x->setRange(QDateTime::fromMSecsSinceEpoch(
                        static_cast<qint64>(DayToChartTime(m_Points.front().day) - day)),
                    QDateTime::fromMSecsSinceEpoch(
                        static_cast<qint64>(DayToChartTime(m_Points.back().day) + day)));
    }
    // The view takes over the chart, and this widget owns the view as its parent.
    auto* view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setObjectName(which == 0 ? QStringLiteral("historyVolatility")
                                   : QStringLiteral("historyPrice"));
    view->setAccessibleName(LoadResString(leftTitle));
    // Without tracking, move events would come only while a button is held down. They go to the
    // viewport rather than to the view, hence the filter there.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    return view;
}

QString HistoryCharts::ReadoutAt(double x) const {
    if (m_Points.empty()) {
        return {};
    }
    // With days on the 4th and the 7th, a pointer at 6:00 on the 5th is 30 hours from the one and
    // 42 from the other, and reads the 4th. The earlier entry wins a tie.
    const auto nearest = std::min_element(
        m_Points.begin(), m_Points.end(), [x](const HistoryPoint& a, const HistoryPoint& b) {
            return std::abs(DayToChartTime(a.day) - x) < std::abs(DayToChartTime(b.day) - x);
        });
    const HistoryPoint& p = *nearest;
    QStringList lines{
        LoadResString(IDS_HISTORY_DAY) + QStringLiteral(": ") + DayText(p.day),
        LoadResString(IDS_HISTORY_VOLATILITY) + QStringLiteral(": ") + Figure(p.volatility, 2),
        LoadResString(IDS_HISTORY_MID) + QStringLiteral(": ") + Figure(p.mid, 2),
        LoadResString(IDS_HISTORY_STOCK) + QStringLiteral(": ") + Figure(p.stockPrice, 2)};
    if (p.gain) {
        lines << LoadResString(IDS_HISTORY_GAIN) + QStringLiteral(": ") + Figure(p.gain, 0);
    }
    return lines.join(QLatin1Char('\n'));
}

// The position passes from viewport to scene to chart, as the plot area and mapToValue work in
// chart coordinates. Outside the plot area, on the legend or the axis labels, the readout is
// hidden.
void HistoryCharts::ShowReadout(QChartView* view, const QPoint& viewportPos) {
    QChart* chart = view->chart();
    const QPointF chartPos = chart->mapFromScene(view->mapToScene(viewportPos));
    const QList<QAbstractSeries*> series = chart->series();
    if (series.isEmpty() || m_Points.empty() || !chart->plotArea().contains(chartPos)) {
        m_Readout->hide();
        return;
    }
    // Any series would do for the time, since they share the date axis; only y differs between
    // them.
    const double x = chart->mapToValue(chartPos, series.first()).x();
    ShowPointerReadout(m_Readout, ReadoutAt(x), view->viewport()->mapTo(this, viewportPos));
}

bool HistoryCharts::eventFilter(QObject* watched, QEvent* event) {
    for (QChartView* view : m_Views) {
        // MakeChart installs the filter before its view is stored in m_Views, so an event during
        // construction can meet a null entry.
        if (view == nullptr || watched != view->viewport()) {
            continue;
        }
        if (event->type() == QEvent::MouseMove) {
            ShowReadout(view, static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::Leave) {
            m_Readout->hide();
        }
    }
    // The events are only observed: passing them on lets the view handle them as well.
    return QWidget::eventFilter(watched, event);
}
