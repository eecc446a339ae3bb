// The two inverses of the valuation model: implied volatility and the share price for a target
// warrant value, each the minimum of an absolute difference found by golden-section search.
#include <cmath>

#include "Bisection.h"
#include "GoldenSection.h"
#include "Warrant.h"

namespace {

// Implied volatility is sought between 0 % and 1000 % per year.
constexpr double kVolatilityLow = 0.0;
constexpr double kVolatilityHigh = 1000.0;
constexpr double kVolatilityTolerance = 1e-10;
// The value at 0 % is 0 by the model's own rule, not its limit; the search never goes below
// this point, so the value here stands for the low end of the range.
constexpr double kVolatilityLowestReached = kVolatilityTolerance;

// The share-price search always has this fixed end, the model's floor: below it every share
// price has the same value.
constexpr double kFixedEnd = 1.0;
// Each search widens the range by a third of the strike.
constexpr double kWidening = 1.0 / 3.0;
constexpr int kMaxSearches = 1000;
// Relative to the strike: how far inside both ends an answer must lie, and the search gap.
constexpr double kEndMargin = 1e-5;
constexpr double kSearchGap = 1e-10;
// Relative to |ratio * strike|: how closely the model value at an answer must match the target,
// in both solves.
// - Share price: a search ends within 1 / (1 - 2R) = 4.24 gaps of the true minimum, and the
//   value per warrant moves by at most ratio * e^(-qT) per unit of share price, so a genuine
//   root matches to 4.24e-10 * ratio * strike * e^(-qT).
// - Volatility: the search ends within 4.24e-10 points, and vega per warrant and point is
//   ratio * K * e^(-rT) * phi(d2) * sqrt(T) / 100 <= 0.004 * ratio * K * e^(-rT) * sqrt(T), so a
//   genuine root matches to 1.7e-12 * ratio * K * e^(-rT) * sqrt(T): 1.7e-11 after 100 years.
// Rounding adds less than 1e-13 of ratio * strike. 1e-8 leaves a factor of 23 for the share
// price with any non-negative dividend yield (and holds for negative yields down to qT = -3),
// and of 590 for the volatility after 100 years. Far out of the money the series' tail noise
// can stop a search at a point where the value is nowhere near the target (4e-14 against 100):
// that point is no answer.
constexpr double kMatchTolerance = 1e-8;

double MatchTolerance(const CWarrant& w) {
    return kMatchTolerance * std::fabs(w.m_Ratio * w.m_StrikePrice);
}

// The value is monotone in the share price: when the target does not lie beyond the value at
// the fixed end 1.0 on the side of the value at hi, no share price from 1.0 upward reaches it
// and no wider range can hold an answer. (A search also ends at 1.0 when a call is worth exactly
// 0 over the lower part of its range; then the target lies toward hi and widening finds it.)
// value: the model value at a share price, as ValueAt(m_Volatility, s).
template <class Value>
bool OutOfReachAboveFixedEnd(const CWarrant& w, double hi, const Value& value) {
    const double atFixedEnd = value(kFixedEnd);
    const double toTarget = w.m_MidPrice - atFixedEnd;
    const double toHi = value(hi) - atFixedEnd;
    return !((toTarget > 0 && toHi > 0) || (toTarget < 0 && toHi < 0));
}

// Where the searches end without an answer but the target lies between the values at the ends
// of the last range [1, hi], the value being monotone in the share price, bisecting that range
// finds it.
template <class Value>
int SolveStockPriceByBisection(CWarrant& w, double hi, const Value& value) {
    const auto found = BisectToTarget(MakeBracket(kFixedEnd, hi, value), w.m_MidPrice,
                                      MatchTolerance(w), w.m_StrikePrice * kSearchGap, value);
    if (!found) {
        return 0;
    }
    w.m_StockPrice = *found;
    return 1;
}

}  // namespace

double CWarrant::VolatilityObjective(double volatility) const {
    return std::fabs(m_MidPrice - ValueAt(volatility, m_StockPrice));
}

double CWarrant::StockPriceObjective(double stockPrice) const {
    return std::fabs(m_MidPrice - ValueAt(m_Volatility, stockPrice));
}

// The value rises with the volatility, so the mid quote is in reach only between the values at
// the two ends of the range. The search's answer stands wherever it matches; where it does not
// (a flat or noisy objective misled it), the range is bisected.
int CWarrant::SolveVolatility() {
    const WarrantModel model = Model();
    const auto value = [this, &model](double v) { return model.Value(v, m_StockPrice); };
    const double tolerance = MatchTolerance(*this);
    const MonotoneBracket range = MakeBracket(kVolatilityLowestReached, kVolatilityHigh, value);
    if (!range.Holds(m_MidPrice, tolerance)) {
        return 0;
    }
    const double found =
        GoldenSectionMinimize(kVolatilityLow, kVolatilityHigh, kVolatilityTolerance,
                              [&](double v) { return std::fabs(m_MidPrice - value(v)); });
    if (std::fabs(value(found) - m_MidPrice) <= tolerance) {
        m_Volatility = found;
        return 1;
    }
    const auto bisected = BisectToTarget(range, m_MidPrice, tolerance, kVolatilityTolerance, value);
    if (!bisected) {
        return 0;
    }
    m_Volatility = *bisected;
    return 1;
}

// Searches [1, 4K/3], [1, 5K/3], [1, 2K], ... until the minimum lies at least K * 1e-5 inside
// both ends, and accepts it only where the value matches the target; where it does not, or no
// search ends inside, the last range is bisected. Whether the target is in reach from the fixed
// end is judged before the first search with 1.0 as its lower end, and again after any search
// whose minimum lies at 1.0. With a strike of 0 or below the margin is not positive and the
// strike itself is the answer. Both solves value through one WarrantModel, which gives the
// bits of ValueAt. value: the model value at a share price, as ValueAt(m_Volatility, s).
namespace {
template <class Value>
int SolveStockPriceWith(CWarrant& w, const Value& value) {
    const double K = w.m_StrikePrice;
    const double margin = K * kEndMargin;
    const auto objective = [&](double s) { return std::fabs(w.m_MidPrice - value(s)); };
    double hi = K;
    double x = K;
    bool reachJudged = false;
    for (int searches = 0;; ++searches) {
        const bool atFixedEnd = !(std::fabs(x - kFixedEnd) >= margin);
        if (std::fabs(hi - x) >= margin && !atFixedEnd) {
            if (searches > 0 && !(objective(x) <= MatchTolerance(w))) {
                return SolveStockPriceByBisection(w, hi, value);
            }
            w.m_StockPrice = x;
            return 1;
        }
        if (searches == kMaxSearches) {
            return SolveStockPriceByBisection(w, hi, value);
        }
        hi = hi + K * kWidening;
        const bool judge = !reachJudged || (searches > 0 && atFixedEnd);
        if (judge && hi > kFixedEnd) {
            if (OutOfReachAboveFixedEnd(w, hi, value)) {
                return 0;
            }
            reachJudged = true;
        }
        x = GoldenSectionMinimize(kFixedEnd, hi, K * kSearchGap, objective);
    }
}
}  // namespace

int CWarrant::SolveStockPrice() {
    const WarrantModel model = Model();
    return SolveStockPriceWith(*this,
                               [this, &model](double s) { return model.Value(m_Volatility, s); });
}

int CWarrant::SolveStockPrice(const RememberedShareValues& values) {
    return SolveStockPriceWith(*this, values);
}
