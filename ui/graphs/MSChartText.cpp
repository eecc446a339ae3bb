// The chart's data as text, for whoever cannot see it: the accessible description (what is
// drawn, over which ranges, and the levels of the marker lines) and the grid as tab-separated
// text for the clipboard (Ctrl+C).
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <optional>

#include "ChartPoints.h"
#include "MSChart.h"
#include "Resources.h"

namespace {

// A number as a listener wants it: at most two decimals, no trailing zeros.
QString SpokenNumber(double value) {
    if (!IsDrawable(value)) {
        return QStringLiteral("—");
    }
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString Sentence(int id, const QStringList& items) {
    return LoadResString(id).arg(items.join(LoadResString(IDS_A11Y_LIST_SEPARATOR)));
}

}  // namespace

// The one value every drawable cell of a grid column holds, if there is one.
std::optional<double> CMSChart::ConstantColumn(int column) const {
    std::optional<double> level;
    for (int r = 1; r <= m_Grid.Rows(); ++r) {
        const double value = m_Grid.Value(r, column);
        if (!IsDrawable(value)) {
            continue;
        }
        if (level && *level != value) {
            return std::nullopt;
        }
        level = value;
    }
    return level;
}

QString CMSChart::DescriptionText() const {
    if (!Note().isEmpty()) {
        return Note();
    }
    QStringList drawn;
    QStringList
        levels;  // marker lines: a vertical line in an X-Y chart, a flat one in a line chart
    for (int s = 1; s <= static_cast<int>(m_Pieces.size()); ++s) {
        if (m_Pieces[s - 1].empty()) {
            continue;
        }
        drawn << SeriesTitle(s);
        const int levelColumn = m_Look.kind == ChartKind::XY ? 2 * s - 1 : s;
        if (const std::optional<double> level = ConstantColumn(levelColumn)) {
            levels << LoadResString(IDS_A11Y_CHART_LEVEL).arg(SeriesTitle(s), SpokenNumber(*level));
        }
    }
    if (drawn.isEmpty() || m_AxisY == nullptr) {
        return {};
    }
    QString xFrom;
    QString xTo;
    if (m_AxisXValue != nullptr) {
        xFrom = SpokenNumber(m_AxisXValue->min());
        xTo = SpokenNumber(m_AxisXValue->max());
    } else {
        xFrom = QString::fromStdString(m_Grid.RowLabel(1));
        xTo = QString::fromStdString(m_Grid.RowLabel(m_Grid.Rows()));
    }
    QString text = Sentence(IDS_A11Y_CHART_SERIES, drawn) +
                   LoadResString(IDS_A11Y_CHART_AXES)
                       .arg(m_Look.xTitle, xFrom, xTo, m_Look.yTitle, SpokenNumber(m_AxisY->min()),
                            SpokenNumber(m_AxisY->max()));
    if (!levels.isEmpty()) {
        text += Sentence(IDS_A11Y_CHART_LEVELS, levels);
    }
    return text + LoadResString(IDS_A11Y_CHART_COPY_HINT);
}

void CMSChart::UpdateDescription() {
    setAccessibleDescription(DescriptionText());
}

QString CMSChart::DataAsTabText() const {
    if (m_Grid.Rows() == 0 || SeriesCount() == 0) {
        return {};
    }
    const QChar tab = QLatin1Char('\t');
    QStringList header;
    if (m_Look.kind == ChartKind::XY) {
        for (int s = 1; s <= SeriesCount(); ++s) {
            header << SeriesTitle(s) + QLatin1Char(' ') + m_Look.xTitle
                   << SeriesTitle(s) + QLatin1Char(' ') + m_Look.yTitle;
        }
    } else {
        header << m_Look.xTitle;
        for (int s = 1; s <= SeriesCount(); ++s) {
            header << SeriesTitle(s);
        }
    }
    QStringList lines{header.join(tab)};
    for (int r = 1; r <= m_Grid.Rows(); ++r) {
        QStringList cells;
        if (m_Look.kind == ChartKind::Line) {
            const bool own = static_cast<std::size_t>(r) <= m_CopiedRowLabels.size() &&
                             !m_CopiedRowLabels[r - 1].empty();
            cells << QString::fromStdString(own ? m_CopiedRowLabels[r - 1] : m_Grid.RowLabel(r));
        }
        for (int c = 1; c <= m_Grid.Columns(); ++c) {
            cells << QString::fromStdString(m_Grid.Text(r, c));
        }
        lines << cells.join(tab);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The data as text and the picture together: a text editor takes the numbers, an image
// editor the picture.
void CMSChart::CopyData() {
    const QString text = DataAsTabText();
    if (text.isEmpty()) {
        return;
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setImageData(Picture().toImage());
    QApplication::clipboard()->setMimeData(mime);
}

void CMSChart::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyData();
        return;
    }
    QWidget::keyPressEvent(event);
}
