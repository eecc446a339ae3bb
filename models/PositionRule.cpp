/*
 * Tests the range first, whatever the column, so that the whole-number test with floor sees just
 * finite values from 0 to 1e9.
 */
#include "PositionRule.h"

#include <cmath>

PositionVerdict JudgePosition(CompareColumn column, double value) {
    if (!std::isfinite(value) || value < 0 || value > kPositionMaximum) {
        return PositionVerdict::OutOfRange;
    }
    if (column != CompareColumn::Quantity) {
        return PositionVerdict::Store;
    }
    if (value == 0) {
        return PositionVerdict::Clear;
    }
    return value == std::floor(value) ? PositionVerdict::Store : PositionVerdict::OutOfRange;
}
