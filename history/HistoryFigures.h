// The 履歴 window's figures from a warrant's recorded days: the mid quote, the volatility and
// the share price of each day, and for a position the 評価損益 it would have shown that day
// (the position as held now, against that day's bid). No Qt.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "QuotesHistory.h"

struct HistoryPoint {
    int day = 0;  // yyyymmdd
    double mid = 0.0;
    std::optional<double> volatility;  // percent per year
    double stockPrice = 0.0;
    std::optional<double> gain;  // yen: (bid − 取得単価) × 数量
};

std::vector<HistoryPoint> HistoryPoints(std::span<const QuoteRow> rows, const CWarrant& warrant);
