// The book's key tables against the file: every key, set to a value of its own, comes back from
// a save and a load, and a load gives nothing the keys do not say.
#include <gtest/gtest.h>

#include <set>

#include "BookTestSupport.h"
#include "StoredBook.h"

namespace {

TEST_F(SettingsFileTest, EveryKeyOfTheTablesComesBackFromTheFile) {
    auto book = std::make_unique<CWarrantBook>();
    SetDistinctPlacements(*book);
    book->m_nWarrant = 3;
    for (int i = 0; i < book->m_nWarrant; ++i) {
        SetDistinctKeys(book->m_Warrant[i], i);
    }
    ASSERT_TRUE(book->Save().ok);

    const auto loaded = LoadedBook();
    EXPECT_EQ(StoredDifferences(*book, *loaded), std::vector<std::string>{});
    // Every other field of a loaded record is the fresh record's, but the forecast, which starts
    // from the loaded inputs.
    for (int i = 0; i < book->m_nWarrant; ++i) {
        CWarrant expected;
        SetDistinctKeys(expected, i);
        expected.m_ForecastDate = expected.m_Today;
        expected.m_ForecastStockPrice = expected.m_StockPrice;
        EXPECT_EQ(loaded->m_Warrant[i], expected) << i;
    }
}

TEST_F(SettingsFileTest, EachKeyIsWrittenOnceUnderItsOwnName) {
    std::set<std::string> names;
    for (const WarrantKey& key : WarrantKeys()) {
        EXPECT_TRUE(names.insert(stored_book::KeyName(key)).second) << stored_book::KeyName(key);
    }
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 1;
    SetDistinctKeys(book->m_Warrant[0], 0);
    ASSERT_TRUE(book->Save().ok);
    const std::string bytes = FileBytes();
    for (const std::string& name : names) {
        const std::string line = "\n" + name + "=";
        const auto first = bytes.find(line);
        EXPECT_NE(first, std::string::npos) << name;
        EXPECT_EQ(bytes.find(line, first + 1), std::string::npos) << name;
    }
}

}  // namespace
