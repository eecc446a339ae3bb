#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "PathGrid.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::MakeWarrant;
using pricing_test::WarrantInputs;

// What the graph window does before the fill: evaluate its copy, keep the date and mid quote.
PathGrid GridOf(CWarrant w) {
    const CTime savedToday = w.m_Today;
    w.Evaluate();
    return ComputePathGrid(w, savedToday, w.m_MidPrice, static_cast<int>(w.m_DaysLeft));
}

TEST(PathGridTest, CallOverThirtyDays) {
    const PathGrid grid = GridOf(MakeWarrant({.daysToExpiry = 30, .priceL = 1.4, .priceH = 1.6}));
    ASSERT_EQ(grid.rows.size(), 31u);
    double lowest = 1e50;
    double highest = -1e50;
    for (std::size_t i = 0; i < grid.rows.size(); ++i) {
        const PathGridRow& row = grid.rows[i];
        EXPECT_EQ(row.date, DaysAfter(kToday, static_cast<double>(i)));
        EXPECT_EQ(row.values[kPathCurrentStock], 1000);
        EXPECT_NEAR(row.values[kPathBreakEven], 1115, 1e-9);
        // A call is worth more at a higher share price, on every day.
        EXPECT_LT(row.values[kPathAt50], row.values[kPathAt75]) << "day " << i;
        EXPECT_LT(row.values[kPathAt75], row.values[kPathAtMid]) << "day " << i;
        EXPECT_LT(row.values[kPathAtMid], row.values[kPathAt125]) << "day " << i;
        EXPECT_LT(row.values[kPathAt125], row.values[kPathAt150]) << "day " << i;
        lowest = std::min(lowest, *std::min_element(row.values.begin(), row.values.end()));
        highest = std::max(highest, *std::max_element(row.values.begin(), row.values.end()));
    }
    // On the valuation date the mid quote is met at the current share price.
    EXPECT_NEAR(grid.rows[0].values[kPathAtMid], 1000, 1e-4);
    // Time decay: holding the mid quote takes a higher share price later.
    EXPECT_GT(grid.rows[20].values[kPathAtMid], grid.rows[0].values[kPathAtMid]);
    EXPECT_EQ(grid.valueMin, lowest);
    EXPECT_EQ(grid.valueMax, highest);
}

TEST(PathGridTest, SingleRowOnTheLastDay) {
    const PathGrid grid = GridOf(MakeWarrant({.daysToExpiry = 0.5, .priceL = 1, .priceH = 1}));
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.rows[0].date, kToday);
}

TEST(PathGridTest, NoRowsAfterExpiry) {
    CWarrant w = MakeWarrant({.priceL = 5, .priceH = 5});
    w.Evaluate();
    const PathGrid grid = ComputePathGrid(w, kToday, 5, -3);
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_EQ(grid.valueMin, 1e50);
    EXPECT_EQ(grid.valueMax, -1e50);
}

// The deep put's mid quote is near its largest value: 125 % and 150 % are out of reach every
// day, so each of those cells repeats the answer solved just before it in fill order.
TEST(PathGridTest, FailedSolveRepeatsTheLastAnswerInFillOrder) {
    const WarrantInputs put = {.kind = 1, .stock = 200, .strike = 1000, .daysToExpiry = 20};
    const double mid = MakeWarrant(put).ValueAt(30, 200);
    WarrantInputs quoted = put;
    quoted.priceL = quoted.priceH = mid;
    const PathGrid grid = GridOf(MakeWarrant(quoted));
    ASSERT_EQ(grid.rows.size(), 21u);
    EXPECT_NEAR(grid.rows[0].values[kPathAtMid], 200, 1e-4);
    for (const PathGridRow& row : grid.rows) {
        EXPECT_EQ(row.values[kPathAt125], row.values[kPathAtMid]);
        EXPECT_EQ(row.values[kPathAt150], row.values[kPathAt75]);
        EXPECT_GT(row.values[kPathAt75], row.values[kPathAtMid]);
        EXPECT_GT(row.values[kPathAt50], row.values[kPathAt75]);
        EXPECT_LT(row.values[kPathAt50], 2000) << "no answer from the noisy tail";
    }
}

TEST(PathGridTest, EveryFailedSolveRepeatsTheCurrentSharePrice) {
    // With no shares per warrant every value is 0: no target can be met. (No volatility fits
    // such a quote either, so the copy is given one as if it had.)
    CWarrant w = MakeWarrant({.ratio = 0, .daysToExpiry = 5, .priceL = 5, .priceH = 5});
    w.m_Volatility = 30;
    w.m_BreakEven = w.m_StrikePrice + w.m_MidPrice / w.m_Ratio;
    const PathGrid grid = ComputePathGrid(w, w.m_Today, w.m_MidPrice, 5);
    ASSERT_EQ(grid.rows.size(), 6u);
    for (const PathGridRow& row : grid.rows) {
        for (int column : {kPathAtMid, kPathAt125, kPathAt75, kPathAt150, kPathAt50}) {
            EXPECT_EQ(row.values[column], 1000) << "column " << column;
        }
    }
    EXPECT_EQ(grid.valueMin, 1000);
    EXPECT_EQ(grid.valueMax, INFINITY) << "break-even K + mid / 0";
}

// A value that is not a number replaces the smallest value (it is not >= it) but never the
// largest; after it any value replaces the smallest again.
TEST(PathGridTest, NotANumberTakesTheStrictComparisons) {
    CWarrant w = MakeWarrant({.daysToExpiry = 3, .priceL = 5, .priceH = 5});
    w.Evaluate();
    w.m_BreakEven = std::nan("");
    const PathGrid grid = ComputePathGrid(w, kToday, w.m_MidPrice, 3);
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.valueMin, grid.rows.back().values[kPathAt50]);
    double highest = -1e50;
    for (const PathGridRow& row : grid.rows) {
        for (double v : row.values) {
            if (!std::isnan(v)) {
                highest = std::max(highest, v);
            }
        }
    }
    EXPECT_EQ(grid.valueMax, highest);
}

// Rows solved on several threads give the grid of one thread, bit for bit: also where failed
// solves repeat answers from rows that another thread solved (the deep put over 730 days, whose
// 125 % and 150 % never succeed; the last with no shares per warrant, where nothing does).
TEST(PathGridTest, AnyNumberOfWorkersGivesTheSameCells) {
    CWarrant deep = MakeWarrant({.kind = 1, .stock = 200, .strike = 1000, .daysToExpiry = 730});
    deep.m_PriceL = deep.m_PriceH = deep.ValueAt(30, 200);
    deep.Evaluate();
    CWarrant nothing = MakeWarrant({.ratio = 0, .daysToExpiry = 300, .priceL = 5, .priceH = 5});
    nothing.m_Volatility = 30;
    nothing.m_StockPrice = 987;
    for (const CWarrant& w : {deep, nothing}) {
        const int nDays = static_cast<int>(WholeDaysToExpiry(w.m_Expiry, w.m_Today));
        const PathGrid alone = ComputePathGrid(w, kToday, w.m_MidPrice, nDays, 1);
        for (unsigned workers : {2u, 3u, 8u, 0u}) {
            const PathGrid shared = ComputePathGrid(w, kToday, w.m_MidPrice, nDays, workers);
            ASSERT_EQ(shared.rows.size(), alone.rows.size());
            for (std::size_t i = 0; i < alone.rows.size(); ++i) {
                EXPECT_EQ(shared.rows[i].date, alone.rows[i].date);
                for (int c = 0; c < kPathGridColumns; ++c) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(shared.rows[i].values[c]),
                              std::bit_cast<std::uint64_t>(alone.rows[i].values[c]))
                        << workers << " workers, row " << i << ", column " << c;
                }
            }
            EXPECT_EQ(shared.valueMin, alone.valueMin);
            EXPECT_EQ(shared.valueMax, alone.valueMax);
        }
    }
}

}  // namespace
