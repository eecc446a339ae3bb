#include "EvaluationFailure.h"

namespace {

// In the order the fields are typed in.
EvaluationFailure InputFailure(const CWarrant& w) {
    if ((w.m_PriceL + w.m_PriceH) * 0.5 <= 0.0) {
        return EvaluationFailure::QuotesNotPositive;
    }
    if (!(w.m_StockPrice > 0.0)) {
        return EvaluationFailure::StockPriceNotPositive;
    }
    if (!(w.m_StrikePrice > 0.0)) {
        return EvaluationFailure::StrikeNotPositive;
    }
    if (!(w.m_Ratio > 0.0)) {
        return EvaluationFailure::RatioNotPositive;
    }
    return EvaluationFailure::None;
}

}  // namespace

EvaluationFailure EvaluateForShow(CWarrant& copy) {
    const EvaluationFailure input = InputFailure(copy);
    if (input != EvaluationFailure::None) {
        return input;
    }
    EvaluationFailure failure = EvaluationFailure::None;
    copy.Evaluate([&failure] { failure = EvaluationFailure::NoVolatility; });
    // Past its expiry a warrant is worth its intrinsic value at any volatility: that, not the
    // volatility, is why no quote but that one fits.
    if (failure == EvaluationFailure::NoVolatility && copy.m_Expiry < copy.m_Today) {
        return EvaluationFailure::Expired;
    }
    return failure;
}
