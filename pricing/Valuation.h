// The numeric primitives of the engine: time to expiry in whole days of a 365-day year, the
// standard normal distribution function by its power series, and the Black-Scholes-Merton
// value of one warrant (continuous dividend yield, times the shares per warrant).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "CTime.h"
#include "WarrantKind.h"

// Whole days from today to expiry, the quotient truncated toward zero (negative once expired:
// -86399 s give 0 days, -86400 s give -1).
std::int64_t WholeDaysToExpiry(CTime expiry, CTime today);

// WholeDaysToExpiry in years of 365 days; never negative.
double YearsToExpiry(CTime expiry, CTime today);

// Standard normal distribution function N(x), in [0, 1].
double NormalCdf(double x);
// N(a) and N(b) at once, bit for bit as NormalCdf gives each; the valuation needs both.
std::array<double, 2> NormalCdfPair(double a, double b);

// The valuation model of one warrant at one valuation instant. What depends on neither the
// volatility nor the share price (the time to expiry, its root, the two discount factors) is
// worked out once, for the many valuations of a solve; every value has the bits WarrantValue
// gives it.
class WarrantModel {
  public:
    // As WarrantValue's arguments.
    WarrantModel(WarrantKind kind, double strikePrice, double ratio, double interestRate,
                 double dividend, CTime expiry, CTime today);

    // Value per warrant; volatility: percent per year; stockPrice: per share. The discount
    // factors are taken on the first call and kept.
    double Value(double volatility, double stockPrice) const;
    // The same value for a model used once: the discount factors are worked out while the
    // series of the normal distribution run, and not kept.
    double ValueOnce(double volatility, double stockPrice) const;

  private:
    using Discounts = std::array<double, 2>;  // e^(-qT), e^(-rT)
    Discounts FreshDiscounts() const;
    // known: the discount factors, or null to work them out.
    double ValueWith(double volatility, double stockPrice, const Discounts* known) const;

    WarrantKind m_Kind;
    double m_StrikePrice;
    double m_Ratio;
    double m_Rate;   // fraction per year
    double m_Yield;  // fraction per year
    double m_Years;  // 1e-10 when less than a whole day is left
    double m_RootYears;
    mutable std::optional<Discounts> m_Discounts;  // taken on the first valuation
};

// One model's values at one volatility, the first few share prices asked for remembered: the
// share-price solves of graph 2 for one date start their searches over the same range and ask
// for the same first share prices. A remembered value is the one Value gives, bit for bit.
class RememberedShareValues {
  public:
    RememberedShareValues(const WarrantModel& model, double volatility)
        : m_Model(model), m_Volatility(volatility) {}

    double operator()(double stockPrice) const;

  private:
    static constexpr int kRemembered = 16;
    const WarrantModel& m_Model;
    double m_Volatility;
    mutable std::array<std::uint64_t, kRemembered> m_StockBits{};
    mutable std::array<double, kRemembered> m_Values{};
    mutable int m_Count = 0;
};

// Value per warrant.
//   volatility, interestRate, dividend: percent per year; stockPrice, strikePrice: per share;
//   kind: call or put; ratio: shares per warrant; today:
//   valuation instant.
// Share prices below 1.0 are valued as 1.0; less than a whole day left counts as 1e-10 years.
double WarrantValue(double volatility, double stockPrice, WarrantKind kind, double strikePrice,
                    double ratio, double interestRate, double dividend, CTime expiry, CTime today);
