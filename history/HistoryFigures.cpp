/*
 * Turns recorded quote rows into points, one per row in the same order.
 */
#include "HistoryFigures.h"

std::vector<HistoryPoint> HistoryPoints(std::span<const QuoteRow> rows, const CWarrant& warrant) {
    std::vector<HistoryPoint> points;
    points.reserve(rows.size());
    for (const QuoteRow& row : rows) {
        HistoryPoint p;
        p.day = row.day;
        p.mid = (row.bid + row.ask) * 0.5;
        p.volatility = row.volatility;
        p.stockPrice = row.stockPrice;
        // The gain stays empty, not zero, unless both quantity and cost price are known.
        if (warrant.m_Quantity && warrant.m_CostPrice) {
            p.gain = (row.bid - *warrant.m_CostPrice) * *warrant.m_Quantity;
        }
        points.push_back(p);
    }
    return points;
}
