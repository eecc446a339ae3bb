// Why the main window shows a warrant without results: inputs that no valuation can use, or
// quotes that no volatility fits. The window shows the reason in its volatility field; a box
// says it only when the user asked for the calculation.
#pragma once

#include <QString>

#include "Warrant.h"

enum class EvaluationFailure {
    None,
    QuotesNotPositive,      // the mid quote is 0 or less
    StockPriceNotPositive,  // 原資産価値 0 or less
    StrikeNotPositive,      // 行使価格 0 or less
    RatioNotPositive,       // W当り株数 0 or less
    NoVolatility,           // no volatility from 0 % to 1000 % a year gives the mid quote
};

// Evaluates the copy as the window shows it: a warrant whose inputs a valuation cannot use is
// not evaluated at all (its results keep the record's defaults).
EvaluationFailure EvaluateForShow(CWarrant& copy);

// The reason in Japanese, for the volatility field's tooltip; empty for None.
QString FailureReason(EvaluationFailure failure);
