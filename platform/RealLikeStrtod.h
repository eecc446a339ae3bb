// The real at the start of a text as strtod reads it in the "C" locale, whatever the process
// locale: blanks first, a sign, decimals, hexadecimal, "inf", "infinity", "nan"; HUGE_VAL when
// too large and 0 when too small for a double; 0 when the text starts with no number.
#pragma once

#include <string_view>

double ReadRealLikeStrtod(std::string_view text);
