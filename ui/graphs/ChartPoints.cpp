/*
 * Prepares grid numbers for drawing: it splits a series at undrawable values, thins the straight
 * runs of a piece and gives an empty axis range some width.
 */
#include "ChartPoints.h"

#include <cmath>

bool IsDrawable(double value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestShown;
}

void AppendPoint(std::vector<std::vector<QPointF>>& pieces, bool& broken, double x, double y) {
    // Several undrawable points in a row make one break, and no piece is created until a drawable
    // point follows, so pieces are never empty.
    if (!IsDrawable(x) || !IsDrawable(y)) {
        broken = true;
        return;
    }
    if (pieces.empty() || broken) {
        pieces.emplace_back();
        broken = false;
    }
    pieces.back().emplace_back(x, y);
}

QList<QPointF> WithoutInnerPointsOfStraightRuns(const std::vector<QPointF>& points) {
    QList<QPointF> kept;
    kept.reserve(static_cast<qsizetype>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && i + 1 < points.size()) {
            const QPointF& before = points[i - 1];
            const QPointF& after = points[i + 1];
            const QPointF& point = points[i];
            // The product is negative where the line turns back, and that point must stay: x
            // values 0, 5, 3 give (0 - 5) * (5 - 3) = -10.
            const bool horizontal = before.y() == point.y() && point.y() == after.y() &&
                                    (before.x() - point.x()) * (point.x() - after.x()) >= 0;
            const bool vertical = before.x() == point.x() && point.x() == after.x() &&
                                  (before.y() - point.y()) * (point.y() - after.y()) >= 0;
            if (horizontal || vertical) {
                continue;
            }
        }
        kept.append(points[i]);
    }
    return kept;
}

std::pair<double, double> WithMarginIfEmpty(double minimum, double maximum) {
    if (minimum < maximum) {
        return {minimum, maximum};
    }
    // A constant 200 gets the range 190 to 210; 0 has no share to take, so it gets -1 to 1.
    const double margin = minimum != 0.0 ? std::fabs(minimum) * 0.05 : 1.0;
    return {minimum - margin, maximum + margin};
}
