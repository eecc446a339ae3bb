// Warrants for the graph-window tests.
#pragma once

#include <ctime>

#include "Warrant.h"

// Local midnight plus `hour` hours of the given calendar day.
inline CTime LocalTime(int year, int month, int day, int hour = 10) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return CTime(std::mktime(&local));
}

// A warrant with quotes that an implied volatility can match; `days` whole days to expiry.
inline CWarrant SampleWarrant(int kind, double stock, double strike, int days = 180) {
    CWarrant w;
    w.m_Name = kind == 0 ? "サンプルコール" : "サンプルプット";
    w.m_Kind = KindOfNumber(kind);
    w.m_StockPrice = stock;
    w.m_StrikePrice = strike;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 1.0;
    w.m_Today = LocalTime(2026, 12, 20);
    w.m_Expiry = w.m_Today + CTimeSpan(std::int64_t{days} * 86400);
    // Intrinsic value plus some time value, per warrant.
    const double intrinsic = (kind == 0 ? stock - strike : strike - stock) * 0.1;
    const double mid = (intrinsic > 0 ? intrinsic : 0.0) + 0.02 * strike * 0.1;
    w.m_PriceL = mid - 0.5;
    w.m_PriceH = mid + 0.5;
    w.m_MidPrice = mid;
    return w;
}
