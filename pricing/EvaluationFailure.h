// Why a warrant is shown without results: inputs that no valuation can use, or quotes that no
// volatility fits. The windows show the reason beside the empty figures (the main window in its
// volatility field, the comparison window in the row's tooltip).
#pragma once

#include "Warrant.h"

enum class EvaluationFailure {
    None,
    QuotesNotPositive,      // the mid quote is 0 or less
    StockPriceNotPositive,  // 原資産価値 0 or less
    StrikeNotPositive,      // 行使価格 0 or less
    RatioNotPositive,       // W当り株数 0 or less
    NoVolatility,           // no volatility from 0 % to 1000 % a year gives the mid quote
    Expired,  // as NoVolatility, with the expiry before the valuation date (valued at expiry)
};

// Whether the evaluation got as far as the spread, which needs only the quotes.
inline bool SpreadEvaluated(EvaluationFailure failure) {
    return failure == EvaluationFailure::None || failure == EvaluationFailure::NoVolatility ||
           failure == EvaluationFailure::Expired;
}

// Evaluates the copy as the windows show it: a warrant whose inputs a valuation cannot use is
// not evaluated at all (its results keep the record's defaults).
EvaluationFailure EvaluateForShow(CWarrant& copy);
