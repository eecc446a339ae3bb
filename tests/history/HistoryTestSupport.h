// Shared by the history tests: a fresh folder with the history file's path, a fixed time zone,
// and an evaluable call whose quotes and valuation day are set per case.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "LocalCalendar.h"
#include "QuotesHistory.h"
#include "TempFolder.h"

inline CTime LocalTime(int year, int month, int day, int hour = 0) {
    return CTime(*LocalMidnight(year, month, day) + hour * 3600);
}

// A call that the engine evaluates: bid and ask around 5 at a share price of 1000.
inline CWarrant QuotedCall(const std::string& name, CTime today, double bid, double ask) {
    CWarrant w;
    w.m_Name = name;
    w.m_PriceL = bid;
    w.m_PriceH = ask;
    w.m_StockPrice = 1000;
    w.m_StrikePrice = 1100;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 1;
    w.m_Today = today;
    w.m_Expiry = LocalTime(2028, 6, 30);
    w.m_ForecastDate = today;
    return w;
}

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("TZ", "JST-9", 1);
        ::tzset();
        RefreshLocalTimeZone();
        ASSERT_TRUE(m_History.Open(Path(), true).ok());
    }
    std::string Path() const { return m_Folder.File(kHistoryFileName); }

    TempFolder m_Folder;
    QuotesHistory m_History;
};
