// The chart's extras: reading values by pointing, and the picture from the context menu.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <cmath>

#include "ChartPoints.h"
#include "MSChart.h"
#include "MessageBox.h"
#include "PointerReadout.h"
#include "ReplaceFile.h"
#include "Resources.h"
#include "SaveWithDialog.h"

namespace {

// Two decimals, so 12.345 and the like stay short; a value the chart leaves out, such as a cell
// with no number, reads as a dash.
QString FormatReadout(double value) {
    return IsDrawable(value) ? QString::number(value, 'f', 2) : QStringLiteral("—");
}

}  // namespace

// ---- reading values by pointing ----

QString CMSChart::ReadoutAt(double x) const {
    // Both helpers return one entry per line, and an empty list joins to an empty text.
    return (m_Look.kind == ChartKind::Line ? LineReadoutAt(x) : XYReadoutAt(x))
        .join(QLatin1Char('\n'));
}

// The row nearest to x: its label, then every series' value there.
QStringList CMSChart::LineReadoutAt(double x) const {
    // With no rows the clamp below would get an upper bound of 0 under its lower bound of 1, which
    // is undefined.
    if (m_Grid.Rows() == 0) {
        return {};
    }
    // Row 1 sits at x = 0, hence the + 1: x = 2.4 rounds to 2 and gives row 3. Positions beyond
    // either end, such as -0.6, are held to the first or last row.
    const int row = std::clamp(static_cast<int>(std::lround(x)) + 1, 1, m_Grid.Rows());
    QStringList lines{QString::fromStdString(m_Grid.RowLabel(row))};
    for (int c = 1; c <= SeriesCount(); ++c) {
        lines << SeriesTitle(c) + QStringLiteral(": ") + FormatReadout(m_Grid.Value(row, c));
    }
    return lines;
}

// x itself, then each pair: a marker line (one x throughout) by its x, any other by its y at
// x, interpolated between its drawn points; a pair that does not reach x is not listed.
QStringList CMSChart::XYReadoutAt(double x) const {
    const QString xName = m_Look.xTitle.isEmpty() ? QStringLiteral("X") : m_Look.xTitle;
    QStringList lines{xName + QStringLiteral(": ") + FormatReadout(x)};
    for (int p = 1; p <= SeriesCount(); ++p) {
        std::vector<QPointF> points;
        for (int r = 1; r <= m_Grid.Rows(); ++r) {
            // Undrawable points are kept, so that a gap still separates its neighbours and nothing
            // is interpolated across it.
            points.emplace_back(m_Grid.Value(r, 2 * p - 1), m_Grid.Value(r, 2 * p));
        }
        const auto drawn = [](const QPointF& point) {
            return IsDrawable(point.x()) && IsDrawable(point.y());
        };
        const auto first = std::find_if(points.begin(), points.end(), drawn);
        if (first == points.end()) {
            continue;
        }
        // The search starts at the first drawable point and passes over gaps. A pair with a single
        // drawable point therefore counts as a marker too and shows its x.
        const bool marker = std::all_of(first, points.end(), [&](const QPointF& point) {
            return !drawn(point) || point.x() == first->x();
        });
        if (marker) {
            lines << SeriesTitle(p) + QStringLiteral(": ") + FormatReadout(first->x());
            continue;
        }
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const QPointF& a = points[i];
            const QPointF& b = points[i + 1];
            // The product is zero or negative just when x lies between the two ends, whichever of
            // them is larger. Unequal x values keep the division below from dividing by zero.
            if (drawn(a) && drawn(b) && a.x() != b.x() && (x - a.x()) * (x - b.x()) <= 0) {
                // From (10, 4) to (20, 8), x = 15 gives 4 + 4 * 5 / 10 = 6.
                const double y = a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
                lines << SeriesTitle(p) + QStringLiteral(": ") + FormatReadout(y);
                // The first segment that reaches x wins, so a pair is listed once even where two
                // segments meet at x or the curve turns back.
                break;
            }
        }
    }
    return lines;
}

void CMSChart::ShowReadoutForPosition(const QPoint& viewportPos) {
    // The plot area is in chart coordinates, so the mouse position goes from viewport to scene to
    // chart before the test.
    const QPointF chartPos = m_Chart->mapFromScene(m_View->mapToScene(viewportPos));
    const QList<QAbstractSeries*> series = m_Chart->series();
    if (series.isEmpty() || !m_Chart->plotArea().contains(chartPos)) {
        m_Readout->hide();
        return;
    }
    // The conversion goes through the axes of the series passed in, which is why an empty chart
    // has to return earlier.
    const double x = m_Chart->mapToValue(chartPos, series.first()).x();
    ShowPointerReadout(m_Readout, ReadoutAt(x), m_View->viewport()->mapTo(this, viewportPos));
}

bool CMSChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_View->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            ShowReadoutForPosition(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::Leave) {
            m_Readout->hide();
        }
    }
    // The event is only observed here; the base class result lets the view go on handling it.
    return QWidget::eventFilter(watched, event);
}

// ---- the picture ----

QPixmap CMSChart::Picture() {
    // The label is a child that grab() would paint into the picture, so it is hidden for the
    // moment and its state put back afterwards.
    const bool readoutShown = !m_Readout->isHidden();
    m_Readout->hide();
    QPixmap picture = grab();
    m_Readout->setVisible(readoutShown);
    return picture;
}

std::string CMSChart::PictureAsPng() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, "PNG");
    return bytes.toStdString();
}

FileResult CMSChart::SavePicture(const QString& path) {
    // The whole PNG is encoded in memory first, so ReplaceFile receives finished bytes.
    return ReplaceFile(path.toStdString(), PictureAsPng());
}

void CMSChart::CopyPicture() {
    QApplication::clipboard()->setPixmap(Picture());
}

void CMSChart::ShowContextMenu(const QPoint& globalPos) {
    m_Readout->hide();
    QMenu menu(this);
    menu.addAction(LoadResString(IDS_CHART_SAVE_PICTURE), this, &CMSChart::SaveWithDialog);
    menu.addAction(LoadResString(IDS_CHART_COPY_PICTURE), this, &CMSChart::CopyPicture);
    menu.exec(globalPos);
}

void CMSChart::SaveWithDialog() {
    QString name = window()->windowTitle().trimmed();
    // Characters that file systems reject or treat as separators become underscores: "A/B: 1"
    // turns into "A_B_ 1". A blank title falls back to "graph" below.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    const QString suggested =
        QDir::home().filePath((name.isEmpty() ? QStringLiteral("graph") : name) + ".png");
    ::SaveWithDialog(this, SavedFileKind::Picture, suggested, [this] { return PictureAsPng(); });
}
