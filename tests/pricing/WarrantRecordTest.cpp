#include <gtest/gtest.h>

#include <concepts>
#include <type_traits>

#include "Warrant.h"
#include "WarrantFixture.h"

namespace {

TEST(WarrantRecordTest, NewRecordIsEmptyAndDatedNow) {
    const CTime before = CTime::GetCurrentTime();
    const CWarrant w;
    const CTime after = CTime::GetCurrentTime();
    EXPECT_TRUE(w.m_Name.empty());
    EXPECT_TRUE(w.m_URL.empty());
    EXPECT_EQ(w.m_Kind, WarrantKind::Call);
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

// Only the number 0 is a call: any other stored number (a hand-edited file's 2 or -1) is
// evaluated as the put 1 is, and is kept as it is.
// The stored number becomes a kind once; the kind is no number, so a test of the record's kind
// against a number ("m_Kind == 0") does not compile.
static_assert(!std::equality_comparable_with<WarrantKind, int>);
static_assert(!std::is_convertible_v<WarrantKind, int> && !std::is_convertible_v<int, WarrantKind>);

TEST(WarrantRecordTest, EveryKindNumberButZeroIsAPut) {
    EXPECT_EQ(KindOfNumber(0), WarrantKind::Call);
    for (const long long number : {1LL, 2LL, -1LL, 7LL, 2147483647LL, -2147483648LL}) {
        EXPECT_EQ(KindOfNumber(number), WarrantKind::Put) << number;
    }
}

}  // namespace
