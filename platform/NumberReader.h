// The one reader of numbers in text: what the program reads back from its fields, its chart
// cells and its sheets, the same whatever the process locale (strtod and atof follow
// LC_NUMERIC, and a decimal-comma locale would stop them at the point). The settings file keeps
// a reading of its own (ParseRealLikeAtof), as atof reads it in the "C" locale.
#pragma once

#include <optional>
#include <string_view>

// The number the whole text stands for: an optional sign, digits with an optional '.' (at least
// one digit), an optional exponent ("1e5", "-2.5E-3"); or "inf", "-inf", "nan", "-nan" as the
// program writes the values that are not finite. Nothing else: no blanks, no digit grouping, no
// hexadecimal, no value beyond the range of a double.
std::optional<double> ReadNumber(std::string_view text);
