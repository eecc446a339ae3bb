// Shared by the history tests: a fresh folder with the history file's path, a fixed time zone,
// and an evaluable call whose quotes and valuation day are set per case.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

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

// What a PRAGMA answers on a connection of its own ("ok" for integrity_check), rows joined.
inline std::string PragmaAnswer(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, (std::string("PRAGMA ") + pragma).c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0];
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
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
