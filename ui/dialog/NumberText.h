// How a number field shows and reads a double. Pure functions, no widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// General form with at most 15 significant digits, no trailing zeros and no trailing point
// (45.679, 2500000, 0, 1e-05, 1e+15); non-finite values as "inf", "-inf", "nan". A negative
// zero is shown as "0", so that every finite value shown reads back.
std::string FormatNumber(double value);

// What a field's number may carry after it: a price field takes "円", a percent field "%".
enum class NumberUnit {
    None,
    Yen,
    Percent,
};

// Strict reading: blanks, tabs and line breaks (a cell copied from a spreadsheet ends in one)
// may surround one decimal number (optional sign, digits with an optional point, optional
// exponent), and the field's unit may follow it ("2850円", "5 %"). The integer digits may be
// grouped by thousands separators in their proper places ("2,500", "-1,234,567.5"; not "25,00" or
// "2500,"). A zero is accepted only when the text after the leading blanks starts with the digit 0,
// so
// "", "-0" and ".0" are rejected. Values beyond the range of a double are rejected too. With
// acceptNonFinite, the texts FormatNumber writes for infinities and not-a-number are read back as
// those values (for result fields).
std::optional<double> ParseNumber(std::string_view text, bool acceptNonFinite = false,
                                  NumberUnit unit = NumberUnit::None);
