#include <gtest/gtest.h>

#include "Warrant.h"

namespace {

TEST(WarrantRecordTest, NewRecordIsEmptyAndDatedNow) {
    const CTime before = CTime::GetCurrentTime();
    const CWarrant w;
    const CTime after = CTime::GetCurrentTime();
    EXPECT_TRUE(w.m_Name.empty());
    EXPECT_TRUE(w.m_URL.empty());
    EXPECT_EQ(w.m_Kind, 0);
    EXPECT_EQ(w.m_ForecastMode, kGivenStockPrice);
    EXPECT_EQ(w.m_PriceL, 0);
    EXPECT_EQ(w.m_PriceH, 0);
    EXPECT_EQ(w.m_StockPrice, 0);
    EXPECT_EQ(w.m_StrikePrice, 0);
    EXPECT_EQ(w.m_Ratio, 0);
    for (CTime t : {w.m_Expiry, w.m_Today, w.m_ForecastDate}) {
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
    EXPECT_LE(w.m_Expiry, w.m_Today) << "dates are read in declared order";
    EXPECT_LE(w.m_Today, w.m_ForecastDate) << "dates are read in declared order";
}

TEST(WarrantRecordTest, NewRecordIsNotEvaluated) {
    CWarrant w;
    EXPECT_EQ(w.Evaluate(), 0);
}

}  // namespace
