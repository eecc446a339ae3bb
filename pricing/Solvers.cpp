// The two inverses of the valuation model: implied volatility and the share price for a target
// warrant value, each the minimum of an absolute difference found by golden-section search.
#include <cmath>

#include "GoldenSection.h"
#include "Warrant.h"

namespace {

// Implied volatility is sought between 0 % and 1000 % per year.
constexpr double kVolatilityLow = 0.0;
constexpr double kVolatilityHigh = 1000.0;
constexpr double kVolatilityTolerance = 1e-10;

// The share-price search always has this fixed end, the model's floor: below it every share
// price has the same value.
constexpr double kFixedEnd = 1.0;
// Each search widens the range by a third of the strike.
constexpr double kWidening = 1.0 / 3.0;
constexpr int kMaxSearches = 1000;
// Relative to the strike: how far inside both ends an answer must lie, and the search gap.
constexpr double kEndMargin = 1e-5;
constexpr double kSearchGap = 1e-10;
// Relative to |ratio * strike|: how closely the model value at an answer must match the target.
// A search ends within 1 / (1 - 2R) = 4.24 gaps of the true minimum, and the value per warrant
// moves by at most ratio * e^(-qT) per unit of share price, so a genuine root matches to
// 4.24e-10 * ratio * strike * e^(-qT), plus a rounding error below 1e-13 of ratio * strike.
// 1e-8 leaves a factor of 23 for any non-negative dividend yield, and still holds for negative
// yields down to qT = -3. Far out of the money the series' tail noise can stop a search at an
// interior point where the value is nowhere near the target (4e-14 against 100): that point is no
// answer.
constexpr double kMatchTolerance = 1e-8;

// The value is monotone in the share price: when the target does not lie beyond the value at
// the fixed end 1.0 on the side of the value at hi, no share price from 1.0 upward reaches it
// and no wider range can hold an answer. (A search also ends at 1.0 when a call is worth exactly
// 0 over the lower part of its range; then the target lies toward hi and widening finds it.)
bool OutOfReachAboveFixedEnd(const CWarrant& w, double hi) {
    const double atFixedEnd = w.ValueAt(w.m_Volatility, kFixedEnd);
    const double toTarget = w.m_MidPrice - atFixedEnd;
    const double toHi = w.ValueAt(w.m_Volatility, hi) - atFixedEnd;
    return !((toTarget > 0 && toHi > 0) || (toTarget < 0 && toHi < 0));
}

}  // namespace

double CWarrant::VolatilityObjective(double volatility) const {
    return std::fabs(m_MidPrice - ValueAt(volatility, m_StockPrice));
}

double CWarrant::StockPriceObjective(double stockPrice) const {
    return std::fabs(m_MidPrice - ValueAt(m_Volatility, stockPrice));
}

int CWarrant::SolveVolatility() {
    m_Volatility = GoldenSectionMinimize(kVolatilityLow, kVolatilityHigh, kVolatilityTolerance,
                                         [this](double v) { return VolatilityObjective(v); });
    return 1;
}

// Searches [1, 4K/3], [1, 5K/3], [1, 2K], ... until the minimum lies at least K * 1e-5 inside
// both ends, and accepts it only where the value matches the target. Whether the target is in
// reach from the fixed end is judged before the first search with 1.0 as its lower end, and
// again after any search whose minimum lies at 1.0. With a strike of 0 or below the margin is
// not positive and the strike itself is the answer.
int CWarrant::SolveStockPrice() {
    const double K = m_StrikePrice;
    const double margin = K * kEndMargin;
    const auto objective = [this](double s) { return StockPriceObjective(s); };
    double hi = K;
    double x = K;
    bool reachJudged = false;
    for (int searches = 0;; ++searches) {
        const bool atFixedEnd = !(std::fabs(x - kFixedEnd) >= margin);
        if (std::fabs(hi - x) >= margin && !atFixedEnd) {
            if (searches > 0 && !(objective(x) <= kMatchTolerance * std::fabs(m_Ratio * K))) {
                return 0;
            }
            m_StockPrice = x;
            return 1;
        }
        if (searches == kMaxSearches) {
            return 0;
        }
        hi = hi + K * kWidening;
        const bool judge = !reachJudged || (searches > 0 && atFixedEnd);
        if (judge && hi > kFixedEnd) {
            if (OutOfReachAboveFixedEnd(*this, hi)) {
                return 0;
            }
            reachJudged = true;
        }
        x = GoldenSectionMinimize(kFixedEnd, hi, K * kSearchGap, objective);
    }
}
