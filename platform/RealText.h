// The one text form of a real that the settings file and the chart's cells share.
#pragma once

#include <string>

// A real as printf's "%lf" writes it in the "C" locale: "1234.500000", "-0.125000"; "inf",
// "-inf", "nan" and "-nan" for the values that are not finite.
std::string FormatRealLikePrintf(double value);
