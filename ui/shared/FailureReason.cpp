/*
 * Turns the outcome of an evaluation into a string resource. The switch has no default, so a
 * compiler that checks enum switches can point at an enumerator without a case; a value outside
 * the enumerators reaches the last return and gives an empty text.
 */
#include "FailureReason.h"

#include "Resources.h"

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
        case EvaluationFailure::Expired:
            return LoadResString(IDS_REASON_EXPIRED);
    }
    return {};
}
