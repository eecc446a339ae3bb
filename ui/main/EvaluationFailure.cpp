/*
 * Screens a warrant's inputs, values it only when they pass, and reduces the outcome to one code
 * that FailureReason turns into text. The first bad input ends the screening, so a warrant with
 * several shows one reason at a time.
 */
#include "EvaluationFailure.h"

#include "Resources.h"

namespace {

// In the order the fields are typed in.
EvaluationFailure InputFailure(const CWarrant& w) {
    // Only the mean counts: quotes of 0 and 3 pass with 1.5.
    if ((w.m_PriceL + w.m_PriceH) * 0.5 <= 0.0) {
        return EvaluationFailure::QuotesNotPositive;
    }
    // Negated, here and in the two tests below, so that NaN is refused too: every ordered
    // comparison with it is false.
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
    // The result stays None unless Evaluate calls back.
    copy.Evaluate([&failure] { failure = EvaluationFailure::NoVolatility; });
    return failure;
}

QString FailureReason(EvaluationFailure failure) {
    switch (failure) {
        case EvaluationFailure::None:
            return {};
        case EvaluationFailure::QuotesNotPositive:
            return LoadResString(IDS_REASON_QUOTES_NOT_POSITIVE);
        case EvaluationFailure::StockPriceNotPositive:
            return LoadResString(IDS_REASON_STOCK_PRICE_NOT_POSITIVE);
        case EvaluationFailure::StrikeNotPositive:
            return LoadResString(IDS_REASON_STRIKE_NOT_POSITIVE);
        case EvaluationFailure::RatioNotPositive:
            return LoadResString(IDS_REASON_RATIO_NOT_POSITIVE);
        case EvaluationFailure::NoVolatility:
            return LoadResString(IDS_REASON_NO_VOLATILITY);
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}
