/*
 * Checks what a warrant record holds before and after it is evaluated. The first two tests take a
 * default-constructed record, whose dates come from the clock and whose zero prices make Evaluate
 * return 0. The last builds records through the shared fixture, evaluates a put of kind 1 as the
 * reference, and holds records with other kind numbers to the same results.
 */
#include <gtest/gtest.h>

#include "Warrant.h"
#include "WarrantFixture.h"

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
    // The clock readings taken on either side of the constructor bracket all three dates, so no
    // fixed time is needed.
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
TEST(WarrantRecordTest, EveryKindNumberButZeroIsAPut) {
    pricing_test::WarrantInputs inputs;
    inputs.priceL = 9;
    inputs.priceH = 10;
    inputs.strike = 1000;
    inputs.kind = kPut;
    CWarrant put = pricing_test::MakeWarrant(inputs);
    // The reference must evaluate first: two failed evaluations could agree without proving
    // anything.
    ASSERT_EQ(put.Evaluate(), 1);
    for (const std::int32_t number : {2, -1, 7}) {
        inputs.kind = number;
        CWarrant other = pricing_test::MakeWarrant(inputs);
        EXPECT_FALSE(other.IsCall()) << number;
        ASSERT_EQ(other.Evaluate(), 1) << number;
        EXPECT_EQ(other.m_Kind, number);
        EXPECT_EQ(other.m_Volatility, put.m_Volatility) << number;
        EXPECT_EQ(other.m_BreakEven, put.m_BreakEven) << number;
        EXPECT_EQ(other.m_Delta, put.m_Delta) << number;
        // Strike 1000 against 900 at ratio 0.1 gives 10 for a put; a call would give 0.
        EXPECT_EQ(other.IntrinsicValue(900), put.IntrinsicValue(900)) << number;
    }
    inputs.kind = kCall;
    EXPECT_TRUE(pricing_test::MakeWarrant(inputs).IsCall());
}

}  // namespace
