// How a number field shows a double (its reading is TypedNumber.h). Pure functions, no widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TypedNumber.h"

// General form with at most 15 significant digits, no trailing zeros and no trailing point
// (45.679, 2500000, 0, 1e-05, 1e+15); non-finite values as "inf", "-inf", "nan". A negative
// zero is shown as "0", so that every finite value shown reads back.
std::string FormatNumber(double value);
