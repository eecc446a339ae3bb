// Shared by the book tests: a fresh settings file per test, a fixed time zone, and records
// whose every field differs so that a mix-up shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "InTimeZone.h"
#include "LocalCalendar.h"
#include "NewFileEol.h"
#include "ProfileFile.h"
#include "TempFolder.h"
#include "WarrantBook.h"

// Tokyo has no daylight saving; POSIX rules need no time-zone database.
inline constexpr const char* kTestTimeZone = "JST-9";

inline CTime Midnight(int year, int month, int day) {
    return CTime(*LocalMidnight(year, month, day));
}

// A record with every field set from `seed`, results and forecast included.
inline CWarrant FilledWarrant(const std::string& name, int seed) {
    CWarrant w;
    const double s = seed;
    w.m_Name = name;
    w.m_Kind = KindOfNumber(seed % 2);
    w.m_MidPrice = s + 0.5;
    w.m_PriceL = s + 0.25;
    w.m_PriceH = s + 0.75;
    w.m_StockPrice = 1000 + s;
    w.m_StrikePrice = 1100 + s;
    w.m_Ratio = 0.1 * (seed + 1);
    w.m_Expiry = Midnight(2004, 3, 1 + seed % 28);
    w.m_Today = Midnight(2003, 5, 1 + seed % 28);
    w.m_InterestRate = 0.01 * seed;
    w.m_Dividend = 0.02 * seed;
    w.m_URL = "https://example.jp/w/" + std::to_string(seed);
    w.m_Volatility = 30 + s;
    w.m_TimeValue = 1 + s;
    w.m_IntrinsicValue = 2 + s;
    w.m_DaysLeft = 3 + s;
    w.m_Premium = 4 + s;
    w.m_BreakEven = 5 + s;
    w.m_Spread = 6 + s;
    w.m_Delta = 0.5;
    w.m_Gearing = 7 + s;
    w.m_EffectiveGearing = 8 + s;
    w.m_Theta = -0.1 * s;
    w.m_Vega = 0.2 * s;
    w.m_ForecastDate = Midnight(2003, 8, 1 + seed % 28);
    w.m_ForecastStockPrice = 1200 + s;
    w.m_ForecastStockChange = 9 + s;
    w.m_ForecastPrice = 10 + s;
    w.m_ForecastChange = 11 + s;
    w.m_ForecastMode = seed % 4;
    return w;
}

// Names the record in a failed comparison.
inline void PrintTo(const CWarrant& w, std::ostream* out) {
    *out << "CWarrant \"" << w.m_Name << "\" (kind " << static_cast<int>(w.m_Kind) << ", stock "
         << w.m_StockPrice << ", strike " << w.m_StrikePrice << ")";
}

// A book of `count` filled warrants named prefix0, prefix1, ...
inline std::unique_ptr<CWarrantBook> BookOfSize(int count, const std::string& prefix) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    for (int i = 0; i < count; ++i) {
        book->InsertAt(i, FilledWarrant(prefix + std::to_string(i), i));
    }
    return book;
}

// Binds the process's settings file to a file in a fresh folder for the test's length.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Zone.emplace(kTestTimeZone);
        SetProfileFilePath(SettingsPath());
    }
    void TearDown() override {
        SetProfileFilePath("");
        m_Zone.reset();
    }

    std::string SettingsPath() const { return m_Folder.File("poterima.ini"); }
    std::string FileBytes() const { return ReadBytes(SettingsPath()); }
    void WriteFile(const std::string& bytes) const { WriteBytes(SettingsPath(), bytes); }

    // A book is 1024 records: too large for the stack of a test.
    static std::unique_ptr<CWarrantBook> LoadedBook() {
        auto book = std::make_unique<CWarrantBook>();
        book->Load();
        return book;
    }

    TempFolder m_Folder;
    std::optional<test_support::InTimeZone> m_Zone;
};
