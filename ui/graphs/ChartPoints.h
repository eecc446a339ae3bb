// How the chart turns the numbers of its grid into the points it draws. Pure functions.
#pragma once

#include <QList>
#include <QPointF>
#include <utility>
#include <vector>

// Values beyond this are not share prices or warrant values; drawing them would only wreck
// the scale, so they are left out like infinities.
inline constexpr double kLargestShown = 1e15;

// Whether a value can be drawn: finite and not absurdly large.
bool IsDrawable(double value);

// Consecutive drawable points form one piece; a point left out starts a new one (`broken`
// remembers that across calls).
void AppendPoint(std::vector<std::vector<QPointF>>& pieces, bool& broken, double x, double y);

// A run of points on one horizontal or vertical line is drawn from its two ends only: a
// constant or a marker then strokes as one clean line, and faster.
QList<QPointF> WithoutInnerPointsOfStraightRuns(const std::vector<QPointF>& points);

// Widens an empty range so that a constant still gets an axis around it.
std::pair<double, double> WithMarginIfEmpty(double minimum, double maximum);
