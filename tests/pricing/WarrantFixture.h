// Builds the warrants of the test tables: a fixed valuation instant, expiry a whole number of
// days later (or any number of seconds), everything else as given.
#pragma once

#include <cstdint>

#include "CTime.h"
#include "Warrant.h"

namespace pricing_test {

// 2024-01-15 00:00:00 UTC; any instant works, the engine never looks at the calendar.
inline constexpr CTime kToday{1705276800};

inline CTime DaysAfter(CTime t, double days) {
    return t + CTimeSpan(static_cast<std::int64_t>(days * 86400));
}

struct WarrantInputs {
    std::int32_t kind = 0;  // 0 call, 1 put
    double stock = 1000;
    double strike = 1100;
    double ratio = 0.1;
    double interest = 0.1;
    double dividend = 1.0;
    double daysToExpiry = 180;
    double priceL = 0;
    double priceH = 0;
};

inline CWarrant MakeWarrant(const WarrantInputs& s) {
    CWarrant w;
    w.m_Name = "test";
    w.m_Kind = KindOfNumber(s.kind);
    w.m_StockPrice = s.stock;
    w.m_StrikePrice = s.strike;
    w.m_Ratio = s.ratio;
    w.m_InterestRate = s.interest;
    w.m_Dividend = s.dividend;
    w.m_Today = kToday;
    w.m_Expiry = DaysAfter(kToday, s.daysToExpiry);
    w.m_ForecastDate = kToday;
    w.m_PriceL = s.priceL;
    w.m_PriceH = s.priceH;
    w.m_MidPrice = (s.priceL + s.priceH) * 0.5;
    return w;
}

}  // namespace pricing_test
