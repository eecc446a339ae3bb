// What a chart draws, read as a user sees it: the value axes and the line series of the Qt
// chart itself, the legend and the readout labels.
#pragma once

#include <QLabel>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <vector>

#include "MSChart.h"
#include "Resources.h"

// The value axis along the orientation; nullptr when there is none (nothing built yet, or the
// category axis of a line chart's X).
inline QValueAxis* DrawnValueAxis(const CMSChart& chart, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = chart.Chart()->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

inline QValueAxis* AxisX(const CMSChart& chart) {
    return DrawnValueAxis(chart, Qt::Horizontal);
}

inline QValueAxis* AxisY(const CMSChart& chart) {
    return DrawnValueAxis(chart, Qt::Vertical);
}

// The drawn pieces of series `series` (from 1): the chart's line series that carry its title,
// in drawing order (a series splits where a cell is left out).
inline std::vector<QLineSeries*> DrawnPieces(const CMSChart& chart, int series) {
    const QStringList& titles = chart.Look().seriesTitles;
    const QString title = series <= titles.size() ? titles[series - 1]
                                                  : LoadResString(IDS_SERIES_NUMBERED).arg(series);
    std::vector<QLineSeries*> pieces;
    for (QAbstractSeries* drawn : chart.Chart()->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(drawn); line && line->name() == title) {
            pieces.push_back(line);
        }
    }
    return pieces;
}

// The text of one of the chart's labels ("legend", "readout") while it is shown, else "".
inline QString ShownLabelText(const CMSChart& chart, const char* name) {
    const auto* label = chart.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

inline QString ShownLegend(const CMSChart& chart) {
    return ShownLabelText(chart, "legend");
}

inline QString ShownReadout(const CMSChart& chart) {
    return ShownLabelText(chart, "readout");
}
