// How computed results are rounded before the main window shows them. Pure functions.
#pragma once

// Rounds half toward plus infinity to the given number of decimals: floor(x * 10^n + 0.5) /
// 10^n in double precision (0.125 -> 0.13, -1.2345 -> -1.234 at 3, 1.005 -> 1.0 at 2).
double RoundTo(double x, int decimals);

// 0 beyond +-1e50 and for not-a-number; three decimals below 2,000,000 (all negatives); the
// integer part below 2,000,000,000; larger values unchanged.
double RoundForDisplay(double x);

// Whole days as shown: truncated toward zero to a 32-bit integer (0 for not-a-number, the
// integer limits beyond them).
double TruncateToWholeDays(double days);
