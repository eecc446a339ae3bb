// The price table's numbers: the step rule, the rows and date columns, every cell against
// values computed without the table (a closed-form value, put-call parity, the engine's own
// forecast for the same date and share price), and the marks.
#include <gtest/gtest.h>

#include <cmath>

#include "InTimeZone.h"
#include "LocalCalendar.h"
#include "PriceTable.h"
#include "PriceTableSheet.h"
#include "Valuation.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::MakeWarrant;

// Black-Scholes-Merton per warrant with the library's erfc, for checking the table's cells.
double ClosedFormValue(const CWarrant& w, double volatility, double stock, CTime today) {
    const double days = static_cast<double>(WholeDaysToExpiry(w.m_Expiry, today));
    // T must not reach 0, because d1 divides by its square root. At 1e-10 years N(d1) and N(d2) go
    // to 0 or 1 away from the strike, leaving the exercise value; a share price equal to the
    // strike keeps a tiny positive rest.
    const double T = days > 0 ? days / 365 : 1e-10;
    // The warrant holds percentages and the formula needs fractions: 30 becomes 0.30.
    const double v = volatility * 0.01, r = w.m_InterestRate * 0.01, q = w.m_Dividend * 0.01;
    // A share price below 1 is raised to 1, so the logarithm below stays finite at 0.
    const double S = std::max(stock, 1.0), K = w.m_StrikePrice;
    const double d1 = (std::log(S / K) + (r - q + v * v / 2) * T) / (v * std::sqrt(T));
    const double d2 = d1 - v * std::sqrt(T);
    // N(x) = erfc(-x/√2) / 2, so N(0) = 0.5. Going through erfc keeps the digits of very small
    // probabilities, which 1 + erf would cancel away.
    const auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double call = S * std::exp(-q * T) * N(d1) - K * std::exp(-r * T) * N(d2);
    const double put = K * std::exp(-r * T) * N(-d2) - S * std::exp(-q * T) * N(-d1);
    return w.m_Ratio * (IsCall(w.m_Kind) ? call : put);
}

// Works on its own copy, so the caller's warrant stays unevaluated. EXPECT is used because ASSERT
// cannot return from a function with a result; after a failure the test runs on with the
// unevaluated values.
CWarrant Evaluated(CWarrant w) {
    EXPECT_EQ(w.Evaluate(), 1);
    return w;
}

// The worked call of the engine: quotes 4.5 / 5.5, S 1000, K 1100, 180 days.
CWarrant WorkedCall() {
    // The mid quote is 5 and the ratio 0.1, so the break-even is 1100 + 5 / 0.1 = 1150. The share
    // price is not passed here: it is the fixture's default, and the expected rows and marks below
    // depend on it.
    return Evaluated(MakeWarrant(
        {.kind = 0, .strike = 1100, .daysToExpiry = 180, .priceL = 4.5, .priceH = 5.5}));
}

// The worked put: quotes 1.4 / 1.6, S 1000, K 900, 90 days.
CWarrant WorkedPut() {
    // Mid quote 1.5, so the break-even is 900 - 1.5 / 0.1 = 885.
    return Evaluated(
        MakeWarrant({.kind = 1, .strike = 900, .daysToExpiry = 90, .priceL = 1.4, .priceH = 1.6}));
}

}  // namespace

TEST(PriceTableSteps, RoundStepFromTheSharePrice) {
    struct Case {
        double stock, step;
    };
    // The expected steps are the largest of 1, 2, 5, 10, 20, 50 … not above a fortieth of the
    // price: 1000 / 40 = 25 gives 20, and 8000 / 40 = 200 gives 200 where 7999 still gives 100.
    // The result is held between 1 and 1e9, and prices of 0, below 0 or NaN give 1.
    const Case cases[] = {
        {1000, 20},  {2000, 50}, {48350, 1000}, {400, 10},   {4000, 100}, {99, 2},
        {200, 5},    {39.9, 1},  {10, 1},       {0.5, 1},    {0, 1},      {-3, 1},
        {1e15, 1e9}, {NAN, 1},   {7999, 100},   {8000, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundShareStep(c.stock), c.step) << "share price " << c.stock;
    }
}

TEST(PriceTableSteps, TheSpinBoxWalksTheRoundSequence) {
    struct Case {
        double step;
        int direction;
        double next;
    };
    // A step outside the sequence moves to its neighbour in the direction asked, so 25 goes up to
    // 50 or down to 20. At the ends, 1 and 1e9, the step stays where it is.
    const Case cases[] = {
        {20, 1, 50}, {20, -1, 10}, {25, 1, 50},   {25, -1, 20}, {1, -1, 1},
        {5, 1, 10},  {2, -1, 1},   {1e9, 1, 1e9}, {1.5, -1, 1}, {100, -1, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextRoundStep(c.step, c.direction), c.next)
            << c.step << " direction " << c.direction;
    }
}

TEST(PriceTableRows, TwentyOneRowsCentredOnTheSharePrice) {
    // Rows run from the highest price down, ten steps each side of the centre: 1000 + 10 × 20 =
    // 1200 first, 1000 - 10 × 20 = 800 last.
    const std::vector<double> even = ShareRows(1000, 20);
    ASSERT_EQ(even.size(), 21u);
    EXPECT_EQ(even.front(), 1200);
    EXPECT_EQ(even[10], 1000);
    EXPECT_EQ(even.back(), 800);
    for (std::size_t r = 1; r < even.size(); ++r) {
        EXPECT_EQ(even[r - 1] - even[r], 20) << r;
    }
    // A price between two multiples: the round rows next to it, the price itself in the middle.
    const std::vector<double> between = ShareRows(1013, 20);
    ASSERT_EQ(between.size(), 21u);
    // Ten multiples of 20 lie above 1013, from 1020 to 1200, and ten below it, from 1000 to 820.
    // The gaps beside the middle row are therefore 7 and 13, not 20.
    EXPECT_EQ(between.front(), 1200);
    EXPECT_EQ(between[9], 1020);
    EXPECT_EQ(between[10], 1013);
    EXPECT_EQ(between[11], 1000);
    EXPECT_EQ(between.back(), 820);
    // No share price at or below 0.
    const std::vector<double> tiny = ShareRows(5, 1);
    // Ten rows above, the price itself, then only 4, 3, 2 and 1 below: 15 in all. Rows are dropped
    // at the bottom only, so the share price keeps index 10.
    ASSERT_EQ(tiny.size(), 15u);
    EXPECT_EQ(tiny.front(), 15);
    EXPECT_EQ(tiny[10], 5);
    EXPECT_EQ(tiny.back(), 1);
    EXPECT_TRUE(ShareRows(0, 1).empty());
}

TEST(PriceTableDates, EvenlySpacedColumnsWithBothEnds) {
    struct Case {
        int daysLeft;
        std::vector<int> days;
    };
    // Up to 7 days left, each day has a column. Beyond that there are eight, at i × days / 7
    // rounded to the nearest day: for 180 days, 180 / 7 = 25.7 gives 26 and 360 / 7 = 51.4 gives
    // 51. On the last day one column remains, after it none.
    const Case cases[] = {
        {-1, {}},
        {0, {0}},
        {3, {0, 1, 2, 3}},
        {6, {0, 1, 2, 3, 4, 5, 6}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {180, {0, 26, 51, 77, 103, 129, 154, 180}},
        {730, {0, 104, 209, 313, 417, 521, 626, 730}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateColumnDays(c.daysLeft), c.days) << c.daysLeft << " days left";
    }
}

TEST(PriceTableDates, ColumnsRunFromTheValuationDateToTheLastDay) {
    const CWarrant call = WorkedCall();
    const PriceTable table = DateTable(call, 20);
    ASSERT_EQ(table.columns.size(), 8u);
    EXPECT_EQ(table.columns.front().date, call.m_Today);
    EXPECT_EQ(table.columns.back().date, call.m_Expiry);  // 180 whole days
    // Adding 77 × 86400 seconds matches 77 calendar days only while no clock change lies between;
    // the Berlin test below covers the other case.
    EXPECT_EQ(table.columns[3].date, call.m_Today + CTimeSpan(77 * 86400));
    for (const PriceTableColumn& c : table.columns) {
        EXPECT_EQ(c.volatility, call.m_Volatility);
    }
    EXPECT_EQ(table.currentColumn, 0);
}

// In Berlin summer time ends on 2026-10-25 (a day of 25 hours) and starts on 2026-03-29 (one of
// 23): the columns are calendar days, each at its local midnight, the last one the expiry, and
// each valued as the main window's forecast for its date.
TEST(PriceTableDates, ColumnsAreCalendarDaysAcrossAChangeOfSummerTime) {
    // Has to come before the first LocalMidnight call, since the dates below are meant as Berlin
    // midnights.
    const test_support::InTimeZone berlin("Europe/Berlin");
    struct Case {
        LocalDate today, expiry;
        const char* lastLabel;
    };
    // Both spans are 61 calendar days. Adding 61 × 86400 seconds to the first start would end at
    // 23:00 on 30 November, and to the second at 01:00 on 1 May, so the label catches one error
    // and the comparison with the expiry both.
    const Case cases[] = {
        {{2026, 10, 1}, {2026, 12, 1}, "2026/12/01"},
        {{2026, 3, 1}, {2026, 5, 1}, "2026/05/01"},
    };
    for (const Case& c : cases) {
        CWarrant w = MakeWarrant({.kind = 0, .strike = 1100, .priceL = 4.5, .priceH = 5.5});
        w.m_Today = CTime(*LocalMidnight(c.today.year, c.today.month, c.today.day));
        w.m_Expiry = CTime(*LocalMidnight(c.expiry.year, c.expiry.month, c.expiry.day));
        // Evaluated only now, because the dates set above replace the fixture's and the results
        // depend on them.
        w = Evaluated(w);
        const PriceTable table = DateTable(w, 20);
        ASSERT_EQ(table.columns.size(), 8u) << c.lastLabel;
        EXPECT_EQ(TableDateText(table.columns.back().date), c.lastLabel);
        EXPECT_EQ(table.columns.back().date, w.m_Expiry) << c.lastLabel;
        for (int col = 0; col < static_cast<int>(table.columns.size()); ++col) {
            const PriceTableColumn& column = table.columns[col];
            // Taking the column's date to its calendar day and back to that day's midnight exposes
            // a column that is off by an hour.
            const LocalDate day = *LocalDateOf(column.date.GetTime());
            const CTime midnight(*LocalMidnight(day.year, day.month, day.day));
            EXPECT_EQ(column.date, midnight) << TableDateText(column.date);
            EXPECT_EQ(LocalDaysBetween(w.m_Today.GetTime(), column.date.GetTime()), column.days);
            CWarrant forecast = w;
            forecast.m_ForecastMode = kGivenStockPrice;
            forecast.m_ForecastStockPrice = table.stockPrices[table.currentRow];
            forecast.m_ForecastDate = midnight;
            ASSERT_EQ(forecast.Evaluate(), 1);
            EXPECT_EQ(table.At(table.currentRow, col).value, forecast.m_ForecastPrice)
                << TableDateText(column.date);
        }
    }
}

TEST(PriceTableCells, EveryCellIsTheClosedFormValueAndItsChange) {
    for (const CWarrant& w : {WorkedCall(), WorkedPut()}) {
        // Thirty days on lies within both lives, 180 days for the call and 90 for the put. The
        // last column of the date table, at expiry, is what takes ClosedFormValue into its branch
        // for no days left.
        const CTime date = w.m_Today + CTimeSpan(30 * 86400);
        for (const PriceTable& table : {VolatilityTable(w, 20, date), DateTable(w, 20)}) {
            for (int r = 0; r < static_cast<int>(table.stockPrices.size()); ++r) {
                for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
                    const PriceTableColumn& col = table.columns[c];
                    const double expected =
                        ClosedFormValue(w, col.volatility, table.stockPrices[r], col.date);
                    // The absolute part of the tolerance matters for cells worth almost nothing,
                    // where the relative part shrinks to zero.
                    EXPECT_NEAR(table.At(r, c).value, expected, 1e-9 + 1e-9 * expected)
                        << "kind " << static_cast<int>(w.m_Kind) << " row " << r << " column " << c;
                    // The change is measured from the mid quote, in percent: a value of 5.5
                    // against a mid of 5 is +10.
                    EXPECT_NEAR(table.At(r, c).change, (expected / w.m_MidPrice - 1) * 100, 1e-6);
                }
            }
        }
    }
}

TEST(PriceTableCells, TheWorkedExampleAtThirtyPercent) {
    CWarrant call = WorkedCall();
    // Set after evaluation and not evaluated again, so the table has to take its centre column
    // from this field and not from the volatility that fits the quotes.
    call.m_Volatility = 30.0;  // the valuation model's worked example: about 4.52908
    const PriceTable table = VolatilityTable(call, 20, call.m_Today);
    // The tolerance is half a unit in the last digit of 4.52908.
    EXPECT_NEAR(table.At(table.currentRow, table.currentColumn).value, 4.52908, 5e-6);
    EXPECT_EQ(table.columns[0].volatility, 24.0);
    EXPECT_EQ(table.columns[4].volatility, 36.0);
}

TEST(PriceTableCells, CallMinusPutIsTheForwardAtEveryCell) {
    const CWarrant call = WorkedCall();
    CWarrant put = call;  // the same inputs and volatility, the other kind
    put.m_Kind = WarrantKind::Put;
    // 179 leaves one day to expiry, so T stays above 0 and the parity formula needs no special
    // case.
    for (int daysOn : {0, 45, 179}) {
        const CTime date = call.m_Today + CTimeSpan(std::int64_t{daysOn} * 86400);
        const PriceTable calls = VolatilityTable(call, 20, date);
        const PriceTable puts = VolatilityTable(put, 20, date);
        const double T = (180.0 - daysOn) / 365;
        for (int r = 0; r < static_cast<int>(calls.stockPrices.size()); ++r) {
            const double S = calls.stockPrices[r];
            // Put-call parity: the volatility cancels out, so one figure serves the whole row. The
            // numbers repeat the fixture's ratio 0.1, dividend 1 %, interest 0.1 % and strike
            // 1100, and must change with them. On day 0 at a share price of 1000 the difference is
            // about -10.44.
            const double forward = 0.1 * (S * std::exp(-0.01 * T) - 1100 * std::exp(-0.001 * T));
            for (int c = 0; c < static_cast<int>(calls.columns.size()); ++c) {
                EXPECT_NEAR(calls.At(r, c).value - puts.At(r, c).value, forward, 1e-9)
                    << "day " << daysOn << " share price " << S << " column " << c;
            }
        }
    }
}

TEST(PriceTableCells, EqualToTheMainWindowsForecastForTheSameDateAndSharePrice) {
    for (const CWarrant& w : {WorkedCall(), WorkedPut()}) {
        // The extra hour makes this no whole number of days, so the table and the forecast must
        // treat the part of a day alike.
        const CTime date = w.m_Today + CTimeSpan(10 * 86400 + 3600);
        const PriceTable byVolatility = VolatilityTable(w, 20, date);
        const PriceTable byDate = DateTable(w, 20);
        for (int r = 0; r < static_cast<int>(byVolatility.stockPrices.size()); ++r) {
            CWarrant forecast = w;
            forecast.m_ForecastMode = kGivenStockPrice;
            forecast.m_ForecastStockPrice = byVolatility.stockPrices[r];
            forecast.m_ForecastDate = date;
            ASSERT_EQ(forecast.Evaluate(), 1);
            const PriceTableCell& cell = byVolatility.At(r, byVolatility.currentColumn);
            // Compared exactly, without a tolerance: a table that did the same sum in another
            // order of operations could already fail here.
            EXPECT_EQ(cell.value, forecast.m_ForecastPrice) << r;
            EXPECT_EQ(cell.change, forecast.m_ForecastChange) << r;

            // Only the date changes, so the forecast must be evaluated again before its price is
            // read. Row r fits this table too, as both were built with the same share price and
            // step.
            forecast.m_ForecastDate = byDate.columns[5].date;
            ASSERT_EQ(forecast.Evaluate(), 1);
            EXPECT_EQ(byDate.At(r, 5).value, forecast.m_ForecastPrice) << r;
        }
    }
}

TEST(PriceTableMarks, CurrentRowColumnAndBreakEven) {
    const CWarrant call = WorkedCall();  // break-even 1150
    const PriceTable calls = VolatilityTable(call, 20, call.m_Today);
    EXPECT_EQ(calls.currentRow, 10);
    EXPECT_EQ(calls.currentColumn, 2);
    EXPECT_EQ(calls.stockPrices[calls.breakEvenRow], 1160);
    // The current cell on the valuation date is the mid quote.
    EXPECT_NEAR(calls.At(10, 2).value, 5.0, 1e-6);

    const CWarrant put = WorkedPut();  // break-even 885
    const PriceTable puts = DateTable(put, 20);
    EXPECT_EQ(puts.stockPrices[puts.breakEvenRow], 880);

    struct Case {
        double breakEven;
        int kind;
        int row;  // in the rows 1200 … 800 of ShareRows(1000, 20)
    };
    // A call takes the lowest row at or above its break-even, a put the highest row at or below:
    // 1150 gives 1160, row 2, and 885 gives 880, row 16. A break-even outside the rows, or NaN,
    // gives -1 and not the nearest edge.
    const Case cases[] = {
        {1150, 0, 2}, {1160, 0, 2}, {1200, 0, 0},  {1201, 0, -1}, {799, 0, -1},
        {885, 1, 16}, {800, 1, 20}, {1000, 1, 10}, {NAN, 0, -1},  {NAN, 1, -1},
    };
    const std::vector<double> rows = ShareRows(1000, 20);
    for (const Case& c : cases) {
        EXPECT_EQ(BreakEvenRow(rows, c.breakEven, KindOfNumber(c.kind)), c.row)
            << "break-even " << c.breakEven << " kind " << c.kind;
    }
}

TEST(PriceTableDates, AnExpiredWarrantHasNoDateColumns) {
    CWarrant expired = MakeWarrant(
        {.kind = 1, .strike = 1100, .daysToExpiry = -10, .priceL = 9.5, .priceH = 10.5});
    // Evaluation still succeeds after expiry: the mid quote 10 equals the exercise value (1100 -
    // 1000) × 0.1.
    ASSERT_EQ(expired.Evaluate(), 1);
    ASSERT_EQ(expired.m_DaysLeft, -10);
    const PriceTable table = DateTable(expired, 20);
    EXPECT_TRUE(table.columns.empty());
    EXPECT_TRUE(table.cells.empty());
    // -1 stands for no current column, so it has to be checked before it is used as an index.
    EXPECT_EQ(table.currentColumn, -1);
}

TEST(PriceTableDates, TheTableDateStartsAtTheForecastDateWhenItIsInTheLife) {
    CWarrant w =
        MakeWarrant({.kind = 0, .strike = 1100, .daysToExpiry = 180, .priceL = 4.5, .priceH = 5.5});
    struct Case {
        std::int64_t forecastDays;
        std::int64_t startDays;
    };
    // Both ends of the life count as inside, 0 and 180 days. One day outside either end, the table
    // starts at the valuation date and not at the nearer end: 181 gives 0, not 180.
    const Case cases[] = {{30, 30}, {0, 0}, {180, 180}, {-1, 0}, {181, 0}};
    for (const Case& c : cases) {
        w.m_ForecastDate = w.m_Today + CTimeSpan(c.forecastDays * 86400);
        EXPECT_EQ(InitialTableDate(w), w.m_Today + CTimeSpan(c.startDays * 86400))
            << c.forecastDays;
    }
}
