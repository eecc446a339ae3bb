// The text form in which the graph windows hand numbers to the chart: "%lf" (fixed, six
// decimals, FormatRealLikePrintf), always with a '.' whatever the process locale, and its strict
// reading back.
#pragma once

#include <optional>

#include "CString.h"
#include "RealText.h"

// The number a cell text stands for; nullopt when the text is not a number as a whole.
std::optional<double> ParseCellNumber(const CString& text);
