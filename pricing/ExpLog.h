// e^x and the natural logarithm of the engine's own, correctly rounded (to nearest), so that
// every platform gives the pricing figures the same bits: the C runtimes' exp and log differ
// in the last bit for some inputs (glibc's from mingw's, for one). Only IEEE +, -, *, / on
// doubles, no fused multiply-add.
//
// Specials as the C library gives them: exp overflows to +inf, underflows through the
// subnormals to +0, exp(NaN) is NaN; log(0) is -inf, log of a negative number or NaN is NaN,
// log(+inf) is +inf.
#pragma once

#include <array>

double CorrectlyRoundedExp(double x);
double CorrectlyRoundedLog(double x);
// e^a and e^b at once, bit for bit as CorrectlyRoundedExp gives each: one SSE2 register holds
// both where the build has SSE2 (a valuation's two series need two exponentials).
std::array<double, 2> CorrectlyRoundedExpPair(double a, double b);

// For the tests: how a result was decided. Fast: the double-precision path's error bound
// left no doubt; Slow: the double-double path decided (it is accurate to better than 2^-96
// relative); Unproven: even that bound did not separate the result from a rounding boundary
// and its rounding was taken as it is (no such input is known).
enum class ExpLogPath { Special, Fast, Slow, Unproven };
ExpLogPath ExpPathOf(double x);
ExpLogPath LogPathOf(double x);

// For the tests: how far the fast path's unrounded result lies from the slow path's, relative
// to it, and the bound the fast path's rounding test assumes.
struct FastPathError {
    double observed;
    double bound;
};
FastPathError ExpFastPathError(double x);
FastPathError LogFastPathError(double x);
