#include "MSChart.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Accessibility.h"
#include "ChartColours.h"
#include "ChartPoints.h"
#include "PointerReadout.h"
#include "Resources.h"

namespace {

// The component's pen unit: 20 is a thin line of 2 pixels.
constexpr double kPixelsPerPenUnit = 0.1;
constexpr float kDefaultPenWidth = 20.0f;

QColor PresetColor(int series) {
    static const QColor kPreset[] = {QColor(0, 0, 192),   QColor(220, 0, 0),   QColor(128, 0, 0),
                                     QColor(0, 128, 0),   QColor(0, 128, 128), QColor(128, 0, 128),
                                     QColor(128, 128, 0), QColor(64, 64, 64)};
    const int count = static_cast<int>(std::size(kPreset));
    return kPreset[((series - 1) % count + count) % count];
}

// A label text that is unique per index and shows nothing (a category axis needs unique
// labels, also on ticks that carry none).
QString InvisibleLabel(int index) {
    QString text = QStringLiteral("\u2063");
    for (int bits = index; bits > 0; bits >>= 1) {
        text += (bits & 1) ? QChar(0x200C) : QChar(0x200B);
    }
    return text;
}

// Axis labels a little smaller than the text around them, never cut to "1...", and with its
// lines and grid in colours that read on the chart's paper.
void StyleAxis(QAbstractAxis* axis, const QString& title, const QColor& paper) {
    const QColor text = TextColourOn(paper);
    axis->setLabelsColor(text);
    axis->setTitleBrush(text);
    axis->setGridLineColor(GridColourOn(paper));
    axis->setLinePenColor(AxisLineColourOn(paper));
    axis->setTitleText(title);
    axis->setTruncateLabels(false);
    QFont font = axis->labelsFont();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1.0));
    axis->setLabelsFont(font);
}

// Japanese text may break between any two characters; a word joiner between them keeps a
// legend entry on one line, so the legend wraps between entries only.
QString Unbreakable(const QString& text) {
    QString joined;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && !text[i].isLowSurrogate()) {
            joined += QChar(0x2060);
        }
        joined += text[i];
    }
    return joined;
}

// A widget drawn on the given paper, its text in the colour that reads on it.
void SetPaper(QWidget* widget, const QColor& paper) {
    QPalette palette = widget->palette();
    const QColor text = TextColourOn(paper);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, paper);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
    }
    widget->setPalette(palette);
}

}  // namespace

CMSChart::CMSChart(QWidget* parent) : QWidget(parent) {
    SetAccessibleRoleOfClass("CMSChart", QAccessible::Chart);
    setFocusPolicy(Qt::StrongFocus);  // the chart, not its inner view, takes the focus and keys
    MakeChart();
    MakeView();
    MakeLabels();
    setAutoFillBackground(true);
    ApplyPaper();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_View, 0, 0);
    layout->addWidget(m_NoteLabel, 0, 0, Qt::AlignCenter);
    layout->addWidget(m_Legend, 1, 0);
    layout->setRowStretch(0, 1);
}

void CMSChart::MakeChart() {
    m_Chart = new QChart();
    m_Chart->setMargins(QMargins(4, 4, 20, 0));  // room for the last X label
    m_Chart->setBackgroundRoundness(0);
    // The chart's own legend cuts names short once they do not fit on one line; ours wraps.
    m_Chart->legend()->hide();
    m_Chart->setPlotAreaBackgroundVisible(false);  // the paper shows through
    // Only the chart's layout knows the plot's width, which decides how many labels fit.
    connect(m_Chart, &QChart::plotAreaChanged, this, [this] { FitXAxisLabels(); });
}

// The view that draws the chart; the pointer over it gives the readout, its menu the picture.
void CMSChart::MakeView() {
    m_View = new QChartView(m_Chart, this);
    m_View->setFrameShape(QFrame::NoFrame);
    m_View->setFocusPolicy(Qt::NoFocus);
    m_View->setRenderHint(QPainter::Antialiasing);
    m_View->setContextMenuPolicy(Qt::CustomContextMenu);
    m_View->viewport()->setMouseTracking(true);
    m_View->viewport()->installEventFilter(this);
    connect(m_View, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowContextMenu(m_View->viewport()->mapToGlobal(pos)); });
}

// The note in place of a chart, the legend below it and the readout beside the pointer, each
// hidden until it has something to say.
void CMSChart::MakeLabels() {
    m_NoteLabel = new QLabel(this);
    m_NoteLabel->setAlignment(Qt::AlignCenter);
    m_NoteLabel->setWordWrap(true);
    m_NoteLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_NoteLabel->hide();

    m_Legend = new QLabel(this);
    m_Legend->setObjectName(QStringLiteral("legend"));
    m_Legend->setTextFormat(Qt::RichText);
    m_Legend->setWordWrap(true);
    m_Legend->setAlignment(Qt::AlignCenter);
    m_Legend->setContentsMargins(6, 0, 6, 6);
    m_Legend->hide();

    m_Readout = NewPointerReadout(this, kReadoutPaper);
    SetPaper(m_Readout, kReadoutPaper);
}

CMSChart::~CMSChart() = default;

// The paper of the desktop's palette behind everything but the readout; the chart is drawn
// again on it when it changes.
void CMSChart::ApplyPaper() {
    const QColor paper = ChartPaperFor(QApplication::palette());
    if (paper == m_Paper && m_Chart->backgroundBrush().color() == paper) {
        return;
    }
    m_Paper = paper;
    m_Chart->setBackgroundBrush(paper);
    SetPaper(this, paper);
    Changed();
}

bool CMSChart::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) {
        ApplyPaper();
    }
    return handled;
}

QColor CMSChart::DrawnPenColor(int item) const {
    return SeriesColourOn(PenColor(item), m_Paper);
}

void CMSChart::SetLook(const ChartLook& look) {
    m_Look = look;
    setAccessibleName(look.name);
    Changed();
}

// ---- the data grid ----

void CMSChart::SetRowCount(int rows) {
    m_CopiedRowLabels.resize(std::min<std::size_t>(m_CopiedRowLabels.size(), std::max(rows, 0)));
    if (m_Grid.Resize(rows, m_Grid.Columns())) {
        Changed();
    }
}

void CMSChart::SetColumnCount(int columns) {
    if (m_Grid.Resize(m_Grid.Rows(), columns)) {
        Changed();
    }
}

void CMSChart::SetRow(int row) {
    m_Row = row;
}
void CMSChart::SetColumn(int column) {
    m_Column = column;
}

void CMSChart::SetData(const CString& text) {
    if (m_Grid.SetText(m_Row, m_Column, text)) {
        Changed();
    }
}

void CMSChart::SetRowLabel(const CString& text) {
    if (m_Grid.SetRowLabel(m_Row, text)) {
        Changed();
    }
}

void CMSChart::SetCopiedRowLabel(const CString& text) {
    if (m_Row < 1 || m_Row > m_Grid.Rows()) {
        return;
    }
    m_CopiedRowLabels.resize(std::max<std::size_t>(m_CopiedRowLabels.size(), m_Row));
    m_CopiedRowLabels[m_Row - 1] = text;
}

CString CMSChart::GetData() const {
    return m_Grid.Text(m_Row, m_Column);
}
CString CMSChart::GetRowLabel() const {
    return m_Grid.RowLabel(m_Row);
}

// ---- pens and scales ----

void CMSChart::SetSeriesPenWidth(int item, float width) {
    if (item < 1) {
        return;
    }
    if (static_cast<int>(m_Pens.size()) < item) {
        m_Pens.resize(item);
    }
    m_Pens[item - 1].width = width;
    Changed();
}

void CMSChart::SetSeriesPenColor(int item, int red, int green, int blue) {
    if (item < 1) {
        return;
    }
    if (static_cast<int>(m_Pens.size()) < item) {
        m_Pens.resize(item);
    }
    m_Pens[item - 1].color =
        QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    Changed();
}

double CMSChart::PenWidthPixels(int item) const {
    const bool set = item >= 1 && item <= static_cast<int>(m_Pens.size());
    const float width = set ? m_Pens[item - 1].width : kDefaultPenWidth;
    return std::max(0.0, width * kPixelsPerPenUnit);
}

QColor CMSChart::PenColor(int item) const {
    if (item >= 1 && item <= static_cast<int>(m_Pens.size()) && m_Pens[item - 1].color.isValid()) {
        return m_Pens[item - 1].color;
    }
    const int series = m_Look.kind == ChartKind::XY ? (item + 1) / 2 : item;
    return PresetColor(series);
}

void CMSChart::SetValueScaleAuto(VtChAxisId axis, bool automatic) {
    m_Scales.at(axis).automatic = automatic;
    Changed();
}

void CMSChart::SetValueScaleMinimum(VtChAxisId axis, double minimum) {
    m_Scales.at(axis).minimum = minimum;
    Changed();
}

void CMSChart::SetValueScaleMaximum(VtChAxisId axis, double maximum) {
    m_Scales.at(axis).maximum = maximum;
    Changed();
}

void CMSChart::SetValueScaleMajorDivision(VtChAxisId axis, int divisions) {
    m_Scales.at(axis).majorDivisions = divisions;
    Changed();
}

void CMSChart::SetCategoryScaleAuto(bool automatic) {
    m_CategoryAuto = automatic;
    Changed();
}

void CMSChart::SetCategoryScaleDivisionsPerLabel(int divisions) {
    m_DivisionsPerLabel = divisions;
    Changed();
}

void CMSChart::SetCategoryScaleDivisionsPerTick(int divisions) {
    m_DivisionsPerTick = divisions;
    Changed();
}

void CMSChart::SetAxisLinearScale(VtChAxisId) {
    // Every value axis of this component is linear: there is nothing to switch.
}

void CMSChart::SetUniformAxis(bool uniform) {
    m_UniformAxis = uniform;
    Changed();
}

void CMSChart::SetNote(const QString& note) {
    m_NoteLabel->setText(note);
    m_NoteLabel->setVisible(!note.isEmpty());
    UpdateDescription();
}

QString CMSChart::Note() const {
    return !m_NoteLabel->isHidden() ? m_NoteLabel->text() : QString();
}

// ---- redraw and building ----

void CMSChart::SetRedraw(bool on) {
    m_RedrawOn = on;
    m_View->setUpdatesEnabled(on);
    if (on && m_Dirty) {
        Build();
    }
}

void CMSChart::Changed() {
    m_Dirty = true;
    if (!m_RedrawOn || m_BuildQueued) {
        return;
    }
    // Batch the writes of one turn of the event loop into one build.
    m_BuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_BuildQueued = false;
            if (m_RedrawOn && m_Dirty) {
                Build();
            }
        },
        Qt::QueuedConnection);
}

void CMSChart::ClearSeries() {
    m_Chart->removeAllSeries();
    for (QAbstractAxis* axis : m_Chart->axes()) {
        m_Chart->removeAxis(axis);
        delete axis;
    }
    m_AxisY = nullptr;
    m_AxisXValue = nullptr;
    m_AxisXCategory = nullptr;
    m_Pieces.clear();
}

void CMSChart::Build() {
    m_Dirty = false;
    ++m_BuildCount;
    ClearSeries();
    if (m_Look.kind == ChartKind::XY) {
        BuildXY();
    } else {
        BuildLine();
    }
    // With nothing to draw, bare axes would only show a meaningless scale.
    const bool empty = m_Chart->series().isEmpty();
    for (QAbstractAxis* axis : m_Chart->axes()) {
        axis->setVisible(!empty);
    }
    m_Legend->setText(empty ? QString() : LegendText());
    m_Legend->setVisible(!empty);
    UpdateDescription();
}

QString CMSChart::LegendText() const {
    QStringList entries;
    for (int series = 1; series <= SeriesCount(); ++series) {
        if (m_Pieces[series - 1].empty()) {
            continue;
        }
        const int penItem = m_Look.kind == ChartKind::XY ? 2 * series - 1 : series;
        entries << QStringLiteral("<span style=\"color:%1\">■</span>&nbsp;%2")
                       .arg(DrawnPenColor(penItem).name(),
                            Unbreakable(SeriesTitle(series)).toHtmlEscaped());
    }
    // Entries break between each other, never inside one.
    return entries.join(QStringLiteral("&nbsp;&nbsp; "));
}

int CMSChart::SeriesCount() const {
    return m_Look.kind == ChartKind::XY ? m_Grid.Columns() / 2 : m_Grid.Columns();
}

QString CMSChart::SeriesTitle(int series) const {
    if (series >= 1 && series <= m_Look.seriesTitles.size()) {
        return m_Look.seriesTitles[series - 1];
    }
    return LoadResString(IDS_SERIES_NUMBERED).arg(series);
}

void CMSChart::AddSeries(int series, int penItem, const std::vector<QPointF>& points) {
    auto* line = new QLineSeries();
    line->setName(SeriesTitle(series));
    QPen pen(DrawnPenColor(penItem));
    pen.setWidthF(PenWidthPixels(penItem));
    // The line is stroked one segment at a time. With flat ends, segments shorter than a
    // pixel (a long series) only ever half cover a pixel and the line fades to a tint; square
    // ends overlap their neighbours and cost no more than flat ones (round ones do).
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    line->setPen(pen);
    if (points.size() == 1) {
        // A line through one point has no length: a dot shows where it is.
        line->setPointsVisible(true);
        line->setMarkerSize(std::max(6.0, 3.0 * pen.widthF()));
        line->setBrush(pen.color());
    }
    line->replace(WithoutInnerPointsOfStraightRuns(points));
    m_Chart->addSeries(line);
    m_Pieces[series - 1].push_back(line);
}

void CMSChart::ApplyValueAxis(QValueAxis* axis, const ValueScale& scale, double dataMin,
                              double dataMax) const {
    const bool fixed = !scale.automatic && IsDrawable(scale.minimum) && IsDrawable(scale.maximum) &&
                       scale.minimum <= scale.maximum;
    if (fixed) {
        const auto [minimum, maximum] = WithMarginIfEmpty(scale.minimum, scale.maximum);
        axis->setRange(minimum, maximum);
        axis->setTickCount(std::clamp(scale.majorDivisions, 1, 100) + 1);
        return;
    }
    if (dataMin > dataMax) {
        dataMin = 0.0;
        dataMax = 1.0;
    }
    const auto [minimum, maximum] = WithMarginIfEmpty(dataMin, dataMax);
    axis->setRange(minimum, maximum);
    axis->setTickCount(std::clamp(scale.majorDivisions, 1, 100) + 1);
    axis->applyNiceNumbers();
}

void CMSChart::BuildXY() {
    const int seriesCount = SeriesCount();
    m_Pieces.assign(seriesCount, {});
    double xMin = kLargestShown, xMax = -kLargestShown;
    double yMin = kLargestShown, yMax = -kLargestShown;
    for (int p = 1; p <= seriesCount; ++p) {
        std::vector<std::vector<QPointF>> pieces;
        bool broken = false;
        for (int r = 1; r <= m_Grid.Rows(); ++r) {
            AppendPoint(pieces, broken, m_Grid.Value(r, 2 * p - 1), m_Grid.Value(r, 2 * p));
        }
        for (const auto& piece : pieces) {
            for (const QPointF& point : piece) {
                xMin = std::min(xMin, point.x());
                xMax = std::max(xMax, point.x());
                yMin = std::min(yMin, point.y());
                yMax = std::max(yMax, point.y());
            }
            AddSeries(p, 2 * p - 1, piece);
        }
    }

    auto* axisX = new QValueAxis();
    auto* axisY = new QValueAxis();
    StyleAxis(axisX, m_Look.xTitle, m_Paper);
    StyleAxis(axisY, m_Look.yTitle, m_Paper);
    axisX->setLabelFormat(QStringLiteral("%.0f"));
    ApplyValueAxis(axisX, m_Scales[VtChAxisIdX], xMin, xMax);
    ApplyValueAxis(axisY, m_Scales[VtChAxisIdY], yMin, yMax);
    if (m_UniformAxis) {
        const double low = std::min(axisX->min(), axisY->min());
        const double high = std::max(axisX->max(), axisY->max());
        axisX->setRange(low, high);
        axisY->setRange(low, high);
    }
    m_Chart->addAxis(axisX, Qt::AlignBottom);
    m_Chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries* series : m_Chart->series()) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    m_AxisXValue = axisX;
    m_AxisY = axisY;
    FitXAxisLabels();
}

// The X value axis labels every division while the labels fit side by side; when they would
// run into each other (share prices of five digits in a narrow window) it labels every
// second or fifth division only, and the grid keeps every division.
void CMSChart::FitXAxisLabels() {
    FitCategoryLabels();
    QValueAxis* axis = m_AxisXValue;
    if (axis == nullptr) {
        return;
    }
    const int divisions = axis->tickCount() - 1;
    const double range = axis->max() - axis->min();
    const double plotWidth = m_Chart->plotArea().width();
    if (divisions < 2 || !(range > 0.0) || !(plotWidth > 0.0)) {
        return;
    }
    const QFontMetrics metrics(axis->labelsFont());
    const auto labelWidth = [&](double value) {
        return metrics.horizontalAdvance(QString::number(value, 'f', 0));
    };
    // The widest label plus the gap of two spaces kept between neighbours.
    const int needed = std::max(labelWidth(axis->min()), labelWidth(axis->max())) +
                       metrics.horizontalAdvance(QStringLiteral("  "));
    int step = divisions;
    for (int candidate = 1; candidate < divisions; ++candidate) {
        if (divisions % candidate == 0 && plotWidth * candidate / divisions >= needed) {
            step = candidate;
            break;
        }
    }
    if (step == 1) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setMinorTickCount(0);
        return;
    }
    axis->setMinorGridLinePen(axis->gridLinePen());
    axis->setMinorGridLineVisible(axis->isGridLineVisible());
    axis->setTickAnchor(axis->min());
    axis->setTickInterval(range * step / divisions);
    axis->setMinorTickCount(step - 1);
    axis->setTickType(QValueAxis::TicksDynamic);
}

void CMSChart::BuildLine() {
    const int seriesCount = SeriesCount();
    m_Pieces.assign(seriesCount, {});
    double yMin = kLargestShown, yMax = -kLargestShown;
    for (int c = 1; c <= seriesCount; ++c) {
        std::vector<std::vector<QPointF>> pieces;
        bool broken = false;
        for (int r = 1; r <= m_Grid.Rows(); ++r) {
            AppendPoint(pieces, broken, r - 1, m_Grid.Value(r, c));
        }
        for (const auto& piece : pieces) {
            for (const QPointF& point : piece) {
                yMin = std::min(yMin, point.y());
                yMax = std::max(yMax, point.y());
            }
            AddSeries(c, c, piece);
        }
    }
    BuildCategoryAxis();
    auto* axisY = new QValueAxis();
    StyleAxis(axisY, m_Look.yTitle, m_Paper);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    ApplyValueAxis(axisY, m_Scales[VtChAxisIdY], yMin, yMax);
    m_Chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries* series : m_Chart->series()) {
        series->attachAxis(axisY);
    }
    m_AxisY = axisY;
}

void CMSChart::BuildCategoryAxis() {
    auto* axisX = new QCategoryAxis();
    StyleAxis(axisX, m_Look.xTitle, m_Paper);
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int rows = m_Grid.Rows();
    const int last = std::max(rows - 1, 0);
    axisX->setStartValue(-1.0);
    if (rows <= 1) {
        axisX->setRange(-0.5, 0.5);
    } else {
        axisX->setRange(0.0, last);
    }
    m_Chart->addAxis(axisX, Qt::AlignBottom);
    for (QAbstractSeries* series : m_Chart->series()) {
        series->attachAxis(axisX);
    }
    m_AxisXCategory = axisX;
    m_CategoryLabelMultiple = 1;
    FillCategoryLabels();
}

int CMSChart::CategoryLabelStep() const {
    const int autoStep = std::max(1, (m_Grid.Rows() + 9) / 10);
    return m_CategoryAuto ? autoStep : std::max(1, m_DivisionsPerLabel);
}

void CMSChart::FillCategoryLabels() {
    QCategoryAxis* axisX = m_AxisXCategory;
    for (const QString& label : axisX->categoriesLabels()) {
        axisX->remove(label);
    }
    const int rows = m_Grid.Rows();
    const int autoStep = std::max(1, (rows + 9) / 10);
    const int labelStep = CategoryLabelStep() * m_CategoryLabelMultiple;
    const int tickStep = m_CategoryAuto ? autoStep : std::max(1, m_DivisionsPerTick);
    QSet<QString> used;
    int invisible = 0;
    for (int position = 0; position < rows; ++position) {
        const bool label = position % labelStep == 0;
        if (!label && position % tickStep != 0) {
            continue;
        }
        QString text = label ? QString::fromStdString(m_Grid.RowLabel(position + 1)) : QString();
        if (text.isEmpty() || used.contains(text)) {
            text += InvisibleLabel(invisible++);
        }
        used.insert(text);
        axisX->append(text, position);
    }
}

// The scale's labels every n rows (graph 2: every 20 days of 150) can run together in a narrow
// window or a large font ("12/2501/1402/03"): then every second, fifth, tenth … of them is
// shown, the ticks staying where they were.
void CMSChart::FitCategoryLabels() {
    QCategoryAxis* axis = m_AxisXCategory;
    const int last = m_Grid.Rows() - 1;
    const double plotWidth = m_Chart->plotArea().width();
    if (axis == nullptr || last < 1 || !(plotWidth > 0.0)) {
        return;
    }
    const QFontMetrics metrics(axis->labelsFont());
    int widest = 0;
    for (int row = 1; row <= m_Grid.Rows(); row += CategoryLabelStep()) {
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::fromStdString(m_Grid.RowLabel(row))));
    }
    const int needed = widest + metrics.horizontalAdvance(QStringLiteral("  "));
    const double apart = plotWidth * CategoryLabelStep() / last;
    int multiple = 1;
    for (int candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        multiple = candidate;
        if (apart * candidate >= needed) {
            break;
        }
    }
    if (multiple != m_CategoryLabelMultiple) {
        m_CategoryLabelMultiple = multiple;
        FillCategoryLabels();
    }
}
