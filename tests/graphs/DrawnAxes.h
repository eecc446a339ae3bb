// The value axes a chart draws, read from the Qt chart itself.
#pragma once

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include "MSChart.h"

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
