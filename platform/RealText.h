// The text forms of a real that the settings file, the chart's cells and the price table
// share: fixed notation with a point, whatever the process locale.
#pragma once

#include <string>

// A real in fixed notation with the given number of decimals, as printf's "%.*f" writes it in
// the "C" locale; "inf", "-inf", "nan" and "-nan" for the values that are not finite.
std::string FormatRealFixed(double value, int decimals);

// A real as printf's "%lf" writes it in the "C" locale: "1234.500000", "-0.125000".
std::string FormatRealLikePrintf(double value);

// A yen amount rounded to whole yen (half up, never "-0"), with "," between thousands when
// `grouped` ("30,270", "-1,500"), without for a spreadsheet ("30270"). The non-finite texts as
// FormatRealFixed writes them.
std::string FormatYen(double value, bool grouped);
