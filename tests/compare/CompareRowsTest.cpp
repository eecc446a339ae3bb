// The comparison window's numbers: every column against the engine's Evaluate of the same
// record, the rows of warrants that cannot be evaluated, the position in yen, the order with
// empty cells last both ways, the filter, the totals, and the incremental update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "CompareRows.h"
#include "DisplayRounding.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::MakeWarrant;
using pricing_test::WarrantInputs;
using C = CompareColumn;

// Only the name is set on top of the fixture's warrant. ShownNames returns these names, so a test
// that checks an order needs names it can tell apart.
CWarrant Named(const char* name, const WarrantInputs& inputs) {
    CWarrant w = MakeWarrant(inputs);
    w.m_Name = name;
    return w;
}

// Works on a copy, so one base warrant can be held in several ways within a test. An empty cost
// means the purchase price is not known: the market value can still be shown, but no gain.
CWarrant Held(CWarrant w, double quantity, std::optional<double> cost) {
    w.m_Quantity = quantity;
    w.m_CostPrice = cost;
    return w;
}

// A put quoted under its discounted intrinsic value (10 yen per warrant): no volatility fits.
CWarrant UnderIntrinsicPut(const char* name = "安すぎるプット") {
    // Bid and ask are both 1, so the quotes themselves are valid and the evaluation fails with
    // NoVolatility, not with QuotesNotPositive as it does for quotes of 0.
    return Named(name, {.kind = 1, .strike = 1100, .priceL = 1, .priceH = 1});
}

// An empty result stands for an empty cell, which is not the same as a figure of 0. Check
// has_value() before dereferencing.
std::optional<double> At(const CompareRow& row, C c) {
    return row.Figure(c);
}

// Shown() holds indexes into Rows(), with the filter and the sort applied. Reading the names
// through it checks what is listed and in which order.
std::vector<std::string> ShownNames(const CompareRows& rows) {
    std::vector<std::string> names;
    for (int i : rows.Shown()) {
        names.push_back(rows.Rows()[static_cast<std::size_t>(i)].stored.m_Name);
    }
    return names;
}

}  // namespace

// Two independent paths are compared. The engine evaluates one copy of the warrant, EvaluateRow
// works from the stored record, and the row must equal the engine's figures after display
// rounding.
TEST(CompareRows, EveryColumnAsTheMainWindowShowsTheEvaluation) {
    struct Case {
        const char* note;
        WarrantInputs inputs;
    };
    const Case cases[] = {
        {"the worked call, out of the money", {.kind = 0, .priceL = 4.5, .priceH = 5.5}},
        {"a call in the money", {.kind = 0, .strike = 900, .priceL = 13, .priceH = 14}},
        {"a call with a week left",
         {.kind = 0, .strike = 1000, .daysToExpiry = 7, .priceL = 1.5, .priceH = 1.7}},
        {"the worked put",
         {.kind = 1, .strike = 900, .daysToExpiry = 90, .priceL = 1.4, .priceH = 1.6}},
        {"a put in the money, one share per warrant",
         {.kind = 1, .strike = 1200, .ratio = 1, .priceL = 230, .priceH = 236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // A quantity and a cost other than zero are needed here, because the yen and percent
        // columns would otherwise be empty and the has_value() check below would fail.
        CWarrant stored = Held(Named("w", c.inputs), 3000, 4.0);
        // Without a given forecast the forecast columns stay empty, so a share price change of 10
        // is set to fill them.
        stored.m_ForecastMode = kGivenStockChange;
        stored.m_ForecastStockChange = 10;
        // Evaluate writes its results into the warrant it is called on, so it runs on a copy and
        // EvaluateRow gets the record with its inputs only.
        CWarrant e = stored;
        ASSERT_EQ(e.Evaluate(), 1);
        const CompareRow row = EvaluateRow(stored);
        EXPECT_EQ(row.failure, EvaluationFailure::None);
        // The position figures use the bid, since that is what a sale brings. For the first case,
        // 4.5 × 3000 = 13,500 is the market value, (4.5 - 4) × 3000 = 1,500 the gain and (4.5 / 4
        // - 1) × 100 = 12.5 the percent.
        const struct {
            C column;
            double expected;
        } columns[] = {
            {C::StockPrice, stored.m_StockPrice},
            {C::StrikePrice, stored.m_StrikePrice},
            {C::DaysLeft, TruncateToWholeDays(e.m_DaysLeft)},
            {C::PriceL, stored.m_PriceL},
            {C::PriceH, stored.m_PriceH},
            {C::Spread, RoundTo(e.m_Spread, 2)},
            {C::Volatility, RoundForDisplay(e.m_Volatility)},
            {C::EffectiveGearing, RoundForDisplay(e.m_EffectiveGearing)},
            {C::Gearing, RoundForDisplay(e.m_Gearing)},
            {C::Delta, RoundForDisplay(100 * e.m_Delta)},
            // per warrant: the engine's figures are per share
            {C::Theta, RoundForDisplay(e.m_Theta * e.m_Ratio)},
            {C::Vega, RoundForDisplay(e.m_Vega * e.m_Ratio)},
            {C::Premium, RoundForDisplay(e.m_Premium)},
            {C::BreakEven, RoundForDisplay(e.m_BreakEven)},
            {C::Quantity, 3000},
            {C::CostPrice, 4},
            {C::MarketValue, RoundForDisplay(stored.m_PriceL * 3000)},
            {C::Gain, RoundForDisplay((stored.m_PriceL - 4) * 3000)},
            {C::GainPercent, RoundTo((stored.m_PriceL / 4 - 1) * 100, 2)},
            {C::TimeDecay, RoundForDisplay(e.m_Theta * e.m_Ratio * 3000)},
            // sold at the estimated bid: the model value with the dealer's spread
            {C::ForecastValue,
             RoundForDisplay(e.m_ForecastPrice * stored.m_PriceL / e.m_MidPrice * 3000)},
            {C::ForecastGain,
             RoundForDisplay((e.m_ForecastPrice * stored.m_PriceL / e.m_MidPrice - 4) * 3000)},
        };
        for (const auto& col : columns) {
            // The ASSERT ends the test before an empty optional is dereferenced on the next line.
            // The number printed is the column's enum value.
            ASSERT_TRUE(At(row, col.column).has_value()) << static_cast<int>(col.column);
            EXPECT_DOUBLE_EQ(*At(row, col.column), col.expected) << static_cast<int>(col.column);
        }
    }
}

// Whether a forecast counts as given depends on the mode together with its inputs. The check is
// made on ForecastGiven itself and on the two forecast cells, which must agree with it.
TEST(CompareRows, ForecastOnlyWhereOneWasGiven) {
    // Bid 12, ask 13, 1,000 held at 10 yen: 評価損益 +2,000.
    const CWarrant base =
        Held(Named("w", {.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13}), 1000, 10.0);
    struct Case {
        const char* note;
        // Applied to a fresh copy of base, so the cases do not build on each other.
        std::function<void(CWarrant&)> forecast;
        bool given;
    };
    const Case cases[] = {
        {"no mode checked", [](CWarrant& w) { w.m_ForecastMode = -1; }, false},
        {"a mode number no button has", [](CWarrant& w) { w.m_ForecastMode = 7; }, false},
        {"as a load prepares it: today, at the current share price",
         [](CWarrant& w) {
             // All three settings together make this "no forecast": the share price mode, today's
             // date and the current share price. A zero change in the kGivenStockChange mode does
             // count as given, as a later case shows.
             w.m_ForecastMode = kGivenStockPrice;
             w.m_ForecastDate = w.m_Today;
             w.m_ForecastStockPrice = w.m_StockPrice;
         },
         false},
        {"a share price given",
         [](CWarrant& w) {
             w.m_ForecastMode = kGivenStockPrice;
             w.m_ForecastStockPrice = 1100;
         },
         true},
        {"no change of the share, a later date",
         [](CWarrant& w) {
             w.m_ForecastMode = kGivenStockChange;
             w.m_ForecastStockChange = 0;
             w.m_ForecastDate = pricing_test::DaysAfter(w.m_Today, 30);
         },
         true},
        {"a warrant price given", [](CWarrant& w) { w.m_ForecastMode = kGivenWarrantPrice; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CWarrant w = base;
        c.forecast(w);
        EXPECT_EQ(ForecastGiven(w), c.given);
        const CompareRow row = EvaluateRow(w);
        EXPECT_EQ(At(row, C::ForecastValue).has_value(), c.given);
        // The gain cell also needs a cost. The base has one, so an empty cell here can only come
        // from the missing forecast.
        EXPECT_EQ(At(row, C::ForecastGain).has_value(), c.given);
    }
}

TEST(CompareRows, ANoChangeForecastShowsNoGain) {
    // Today, the share unchanged: the forecast is the model value at the implied volatility,
    // the mid; sold at the estimated bid it brings what selling now brings.
    for (const WarrantInputs& inputs :
         {WarrantInputs{.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13},
          WarrantInputs{
              .kind = 1, .strike = 900, .daysToExpiry = 90, .priceL = 1.4, .priceH = 1.6}}) {
        // For the call the mid is 12.5, so the forecast sold at the bid is 12.5 × 12 / 12.5 = 12.
        // That gives a value of 30,000 and a gain of (12 - 10) × 2500 = 5,000, the same as selling
        // now.
        CWarrant w = Held(Named("w", inputs), 2500, 10.0);
        // The change mode is used on purpose. Today's date with the unchanged share price in the
        // share price mode would count as no forecast, and the cells would be empty.
        w.m_ForecastMode = kGivenStockChange;
        w.m_ForecastStockChange = 0;
        const CompareRow row = EvaluateRow(w);
        ASSERT_TRUE(At(row, C::ForecastGain).has_value());
        // The forecast goes through a fitted volatility and back to a price, so the two gains may
        // differ in the last digits. The text shown must still be identical, which the last check
        // of the loop covers.
        EXPECT_NEAR(*At(row, C::ForecastGain), *At(row, C::Gain), 1e-6);
        EXPECT_NEAR(*At(row, C::ForecastValue), *At(row, C::MarketValue), 1e-6);
        EXPECT_EQ(FigureText(C::ForecastGain, *At(row, C::ForecastGain), FigureUse::Screen),
                  FigureText(C::Gain, *At(row, C::Gain), FigureUse::Screen));
    }
}

// The scenario applies one share price change in percent and one date to all the rows at once,
// apart from the forecast stored in a warrant. Only a row with a quantity and a volatility gets
// scenario figures.
TEST(CompareRows, TheScenarioValuesEveryHoldingAtTheShiftedShareAndDate) {
    const CWarrant call =
        Held(Named("コール", {.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13}), 1000, 10.0);
    const CWarrant put =
        Held(Named("プット",
                   {.kind = 1, .strike = 900, .daysToExpiry = 90, .priceL = 1.4, .priceH = 1.6}),
             2000, 2.0);
    const CWarrant unheld = Named("保有なし", {.kind = 0, .priceL = 4.5, .priceH = 5.5});
    CompareRows rows;
    // The checks below go by position: 0 is the call, 1 the put, 2 the warrant without a quantity
    // and 3 the put without a volatility.
    rows.Sync(std::vector<CWarrant>{call, put, unheld, Held(UnderIntrinsicPut(), 100, 1.0)});
    for (const CompareRow& row : rows.Rows()) {
        EXPECT_FALSE(At(row, C::ScenarioValue).has_value()) << "none until one is given";
    }
    const CTime in30Days = pricing_test::DaysAfter(pricing_test::kToday, 30);
    // -5.0 is a percentage, so the share price is multiplied by 0.95 in the expected value. The
    // rows are already synced, and setting the scenario must fill them without another Sync.
    rows.SetScenario(CompareScenario{-5.0, in30Days});
    for (std::size_t i : {0u, 1u}) {
        const CWarrant& w = rows.Rows()[i].stored;
        // The stored warrant carries no results, so a copy is evaluated to get the volatility and
        // the mid price needed below.
        CWarrant e = w;
        ASSERT_EQ(e.Evaluate(), 1);
        // The engine at the shifted share price and date, then sold at bid / mid.
        const double value =
            WarrantValue(e.m_Volatility, w.m_StockPrice * 0.95, w.m_Kind, w.m_StrikePrice,
                         w.m_Ratio, w.m_InterestRate, w.m_Dividend, w.m_Expiry, in30Days);
        // The dealer's spread is kept as a ratio of bid to mid. For the call this is 12 / 12.5 =
        // 0.96, so a model value of 10 would sell for 9.6.
        const double bid = value * w.m_PriceL / e.m_MidPrice;
        EXPECT_DOUBLE_EQ(*At(rows.Rows()[i], C::ScenarioValue),
                         RoundForDisplay(bid * *w.m_Quantity));
        EXPECT_DOUBLE_EQ(*At(rows.Rows()[i], C::ScenarioGain),
                         RoundForDisplay((bid - *w.m_CostPrice) * *w.m_Quantity));
    }
    // A fall: the call loses, the put gains.
    EXPECT_LT(*At(rows.Rows()[0], C::ScenarioGain), *At(rows.Rows()[0], C::Gain));
    EXPECT_GT(*At(rows.Rows()[1], C::ScenarioGain), *At(rows.Rows()[1], C::Gain));
    EXPECT_FALSE(At(rows.Rows()[2], C::ScenarioValue).has_value()) << "nothing held";
    EXPECT_FALSE(At(rows.Rows()[3], C::ScenarioValue).has_value()) << "no volatility";
    // The total adds the cells as they are shown, already rounded, and rounds the sum. The two
    // rows without a scenario value add nothing.
    const CompareTotals totals = rows.Totals();
    EXPECT_DOUBLE_EQ(*totals.Figure(C::ScenarioGain),
                     RoundForDisplay(*At(rows.Rows()[0], C::ScenarioGain) +
                                     *At(rows.Rows()[1], C::ScenarioGain)));

    // A date past the expiry is the expiry; a warrant added later takes the scenario too.
    rows.SetScenario(CompareScenario{0.0, pricing_test::DaysAfter(pricing_test::kToday, 5000)});
    // With no shift and a date far beyond the expiry, no time value is left. The expected figure
    // is therefore the put's intrinsic value at today's share price, sold at the estimated bid.
    const CompareRow& atExpiry = rows.Rows()[1];
    EXPECT_DOUBLE_EQ(
        *At(atExpiry, C::ScenarioValue),
        RoundForDisplay(put.EstimatedBid(put.IntrinsicValue(put.m_StockPrice)) * 2000));
    // The last row is replaced by a new holding and SetScenario is not called again, so Sync
    // itself must apply the current scenario to rows it evaluates.
    rows.Sync(std::vector<CWarrant>{call, put, unheld, Held(call, 10, 1.0)});
    EXPECT_TRUE(At(rows.Rows()[3], C::ScenarioValue).has_value());
    // Passing nullopt takes the scenario away and its cells become empty again, not 0.
    rows.SetScenario(std::nullopt);
    EXPECT_FALSE(At(rows.Rows()[0], C::ScenarioValue).has_value());
}

// The decimals depend on the column, not on the value, so 2 and 2.18 both get three decimals as a
// gearing. The sheet text differs from the screen text only by leaving out the thousands
// separators.
TEST(CompareRows, EachColumnWritesOneNumberOfDecimals) {
    struct Case {
        C column;
        double value;
        const char* screen;
        const char* sheet;
    };
    // Edge cases to keep: -0.4 yen gives "0" without a minus sign, and -999.5 gives "-999", so a
    // half is rounded upwards and not away from zero. Quantity has no separators even on the
    // screen.
    const Case cases[] = {
        {C::MarketValue, 30269.71, "30,270", "30270"},
        {C::Gain, -1500.4, "-1,500", "-1500"},
        {C::Gain, -0.4, "0", "0"},
        {C::ForecastValue, 1234567890, "1,234,567,890", "1234567890"},
        {C::TimeDecay, -999.5, "-999", "-999"},
        {C::Gearing, 2, "2.000", "2.000"},
        {C::Gearing, 2.18, "2.180", "2.180"},
        {C::Gearing, 50, "50.000", "50.000"},
        {C::Spread, 7.6923, "7.69", "7.69"},
        {C::Quantity, 2500, "2500", "2500"},
        {C::DaysLeft, 180, "180", "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(FigureText(c.column, c.value, FigureUse::Screen), c.screen);
        EXPECT_EQ(FigureText(c.column, c.value, FigureUse::Sheet), c.sheet);
    }
}

// A failed fit must not blank the whole row. What follows from the inputs alone stays, and what
// comes from the engine is empty.
TEST(CompareRows, NoVolatilityShowsInputsAndNoFigureOfTheEngine) {
    const CompareRow row = EvaluateRow(Held(UnderIntrinsicPut(), 1000, 2.0));
    EXPECT_EQ(row.failure, EvaluationFailure::NoVolatility);
    // These need only the quotes, the dates and the position. The bid is 1 and the cost 2, so the
    // gain percent is (1 / 2 - 1) × 100 = -50.
    for (C c : {C::StockPrice, C::StrikePrice, C::PriceL, C::PriceH, C::DaysLeft, C::Spread,
                C::Quantity, C::CostPrice, C::MarketValue, C::Gain, C::GainPercent}) {
        EXPECT_TRUE(At(row, c).has_value()) << static_cast<int>(c);
    }
    // Gearing, premium and break-even are empty too, although they could be worked out without a
    // volatility: a failed evaluation shows none of the engine's figures.
    for (C c : {C::Volatility, C::EffectiveGearing, C::Gearing, C::Delta, C::Theta, C::Vega,
                C::Premium, C::BreakEven, C::TimeDecay, C::ForecastValue, C::ForecastGain}) {
        EXPECT_FALSE(At(row, c).has_value()) << static_cast<int>(c);
    }
    EXPECT_EQ(*At(row, C::MarketValue), 1000);  // selling now still brings the bid
    EXPECT_EQ(*At(row, C::Gain), -1000);
}

// Stricter than a missing volatility: here the spread is empty as well, even in the cases where
// the quotes 4.5 and 5.5 are usable.
TEST(CompareRows, InputsNoValuationCanUseGiveNoFigureAndNoSpread) {
    struct Case {
        WarrantInputs inputs;
        EvaluationFailure failure;
    };
    // One input is set to 0 in each case (both quotes in the first), so the failure reported must
    // name exactly that input.
    const Case cases[] = {
        {{.priceL = 0, .priceH = 0}, EvaluationFailure::QuotesNotPositive},
        {{.stock = 0, .priceL = 4.5, .priceH = 5.5}, EvaluationFailure::StockPriceNotPositive},
        {{.strike = 0, .priceL = 4.5, .priceH = 5.5}, EvaluationFailure::StrikeNotPositive},
        {{.ratio = 0, .priceL = 4.5, .priceH = 5.5}, EvaluationFailure::RatioNotPositive},
    };
    for (const Case& c : cases) {
        const CompareRow row = EvaluateRow(Named("評価できない", c.inputs));
        EXPECT_EQ(row.failure, c.failure);
        EXPECT_FALSE(At(row, C::Spread).has_value());
        EXPECT_FALSE(At(row, C::Volatility).has_value());
        EXPECT_FALSE(At(row, C::Gearing).has_value());
        // The share price is still shown as it was entered. In the second case it must be present
        // with the value 0, not empty.
        EXPECT_EQ(*At(row, C::StockPrice), c.inputs.stock);
    }
}

TEST(CompareRows, PositionInYen) {
    // Bid 12, ask 13: 2,500 warrants bought at 10 yen.
    CWarrant w = Named("ソニー コール", {.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13});
    // In this mode the forecast price is taken as typed, so the expected yen figures can be worked
    // out by hand without the model.
    w.m_ForecastMode = kGivenWarrantPrice;
    // The digits beyond the second decimal matter. From the rounded 15.00 the value would be 14.4
    // × 2500 = 36,000, while the exact price gives 14.40384 × 2500 = 36,009.6.
    w.m_ForecastPrice = 15.004;  // shown as 15.00
    CWarrant e = w;
    ASSERT_EQ(e.Evaluate(), 1);
    struct Case {
        const char* note;
        std::optional<double> quantity, cost;
        std::optional<double> market, gain, gainPercent, forecastValue, forecastGain;
    };
    // In the second case the cost is 16 × 2500 = 40,000, so the gain is 30,000 - 40,000 = -10,000,
    // or -25 percent, and the forecast gain 36,009.6 - 40,000 = -3,990.4. With a cost of 0 the
    // percent would divide by zero, so that cell is empty.
    const Case cases[] = {
        // the forecast sold at its estimated bid, 15.004 × 12 / 12.5 = 14.40384
        {"quantity and cost", 2500, 10.0, 30000, 5000, 20, 36009.6, 11009.6},
        {"a loss", 2500, 16.0, 30000, -10000, -25, 36009.6, -3990.4},
        {"no cost: what it brings, no gain", 2500, {}, 30000, {}, {}, 36009.6, {}},
        {"given away: no percent of nothing", 100, 0.0, 1200, 1200, {}, 1440.384, 1440.384},
        {"no quantity: nothing in yen", {}, 10.0, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CWarrant held = w;
        held.m_Quantity = c.quantity;
        held.m_CostPrice = c.cost;
        const CompareRow row = EvaluateRow(held);
        // Comparing optionals checks presence and value together: an expected empty cell fails if
        // the row has any figure, 0 included.
        EXPECT_EQ(At(row, C::Quantity), c.quantity);
        EXPECT_EQ(At(row, C::CostPrice), c.cost);
        EXPECT_EQ(At(row, C::MarketValue), c.market);
        EXPECT_EQ(At(row, C::Gain), c.gain);
        EXPECT_EQ(At(row, C::GainPercent), c.gainPercent);
        for (const auto& [column, expected] :
             {std::pair{C::ForecastValue, c.forecastValue}, {C::ForecastGain, c.forecastGain}}) {
            // EXPECT_NEAR cannot compare empty optionals, so presence is checked first and the
            // values only where one is expected.
            ASSERT_EQ(At(row, column).has_value(), expected.has_value());
            if (expected) {
                EXPECT_NEAR(*At(row, column), *expected, 1e-6);
            }
        }
        // Time decay needs a quantity but no cost, so it is also expected in the case that has no
        // gain.
        if (c.quantity) {
            // theta per share × shares per warrant × warrants held: a loss a day
            EXPECT_DOUBLE_EQ(*At(row, C::TimeDecay),
                             RoundForDisplay(e.m_Theta * e.m_Ratio * *c.quantity));
            EXPECT_LT(*At(row, C::TimeDecay), 0);
        } else {
            EXPECT_FALSE(At(row, C::TimeDecay).has_value());
        }
    }
}

namespace {

// Four warrants on one share with different effective gearings, one that cannot be evaluated,
// and two with the same figures (a tie).
std::vector<CWarrant> SortingBook() {
    // The letters at the start of the names give the book order, which makes ties easy to read in
    // the expected lists. SortsPositionsWithTheUnheldLast picks its warrants by index, so a change
    // of order here breaks that test.
    return {
        Named("A 深いOTMコール", {.kind = 0, .strike = 1300, .priceL = 0.5, .priceH = 0.6}),
        UnderIntrinsicPut("B 失敗"),
        Named("C ATMコール", {.kind = 0, .strike = 1000, .priceL = 9, .priceH = 10}),
        Named("D 同じ1", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6}),
        Named("E ITMコール", {.kind = 0, .strike = 800, .priceL = 21, .priceH = 22}),
        Named("F 同じ2", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6}),
    };
}

}  // namespace

TEST(CompareRows, SortsNumbersWithEmptyCellsLastBothWaysAndTiesInBookOrder) {
    CompareRows rows;
    rows.Sync(SortingBook());
    // Only for warrants that evaluate: it dereferences the figure, and "B 失敗" has none. An unknown
    // name gives NaN, which fails any of the comparisons below instead of passing by accident.
    const auto gearing = [&](const std::string& name) {
        for (const CompareRow& r : rows.Rows()) {
            if (r.stored.m_Name == name) {
                return *r.Figure(C::EffectiveGearing);
            }
        }
        return std::nan("");
    };
    // Calls: the deeper out of the money, the higher the effective gearing; puts negative.
    ASSERT_GT(gearing("A 深いOTMコール"), gearing("C ATMコール"));
    ASSERT_GT(gearing("C ATMコール"), gearing("E ITMコール"));
    ASSERT_LT(gearing("D 同じ1"), 0);

    EXPECT_EQ(ShownNames(rows),
              (std::vector<std::string>{"A 深いOTMコール", "B 失敗", "C ATMコール", "D 同じ1",
                                        "E ITMコール", "F 同じ2"}));
    rows.SortBy(C::EffectiveGearing, true);
    EXPECT_EQ(ShownNames(rows),
              (std::vector<std::string>{"D 同じ1", "F 同じ2", "E ITMコール", "C ATMコール",
                                        "A 深いOTMコール", "B 失敗"}));
    // Descending is not the ascending list reversed. The figures turn round, but the tied D and F
    // stay in book order and the empty B stays last.
    rows.SortBy(C::EffectiveGearing, false);
    EXPECT_EQ(ShownNames(rows),
              (std::vector<std::string>{"A 深いOTMコール", "C ATMコール", "E ITMコール", "D 同じ1",
                                        "F 同じ2", "B 失敗"}));
    // B has no figures but does have a kind, so here it sorts among the puts and is not moved to
    // the end.
    rows.SortBy(C::Kind, false);  // puts first, each kind in book order
    EXPECT_EQ(ShownNames(rows),
              (std::vector<std::string>{"B 失敗", "D 同じ1", "F 同じ2", "A 深いOTMコール",
                                        "C ATMコール", "E ITMコール"}));
    // Clearing the sort column brings back the book order. B led the list just before, so A at the
    // front shows that the sort is really gone.
    rows.SortBy(std::nullopt, true);
    EXPECT_EQ(ShownNames(rows).front(), "A 深いOTMコール");
}

TEST(CompareRows, SortsPositionsWithTheUnheldLast) {
    // C has a bid of 9 against a cost of 8, and E a bid of 21 against 25, which gives one gain and
    // one loss. The other rows have no quantity and so an empty gain.
    std::vector<CWarrant> book = SortingBook();
    book[2] = Held(book[2], 1000, 8.0);  // C: gain +1000
    book[4] = Held(book[4], 100, 25.0);  // E: gain -400
    CompareRows rows;
    rows.Sync(book);
    for (bool ascending : {true, false}) {
        rows.SortBy(C::Gain, ascending);
        const std::vector<std::string> names = ShownNames(rows);
        EXPECT_EQ(names[0], ascending ? "E ITMコール" : "C ATMコール");
        EXPECT_EQ(names[1], ascending ? "C ATMコール" : "E ITMコール");
        // the rest without a position, in book order
        EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
                  (std::vector<std::string>{"A 深いOTMコール", "B 失敗", "D 同じ1", "F 同じ2"}));
    }
}

// The full-width "Ａ" and the plain "a" fold to the same text and therefore tie. They stay in book
// order in both directions, while "b" and "c" change places around them.
TEST(CompareRows, SortsNamesFoldedAsTheyAreSearched) {
    CompareRows rows;
    rows.Sync(
        std::vector<CWarrant>{Named("b", {}), Named("Ａ", {}), Named("c", {}), Named("a", {})});
    rows.SortBy(C::Name, true);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"Ａ", "a", "b", "c"}));
    rows.SortBy(C::Name, false);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"c", "b", "Ａ", "a"}));
}

TEST(CompareRows, FilterByNameAndKindKeepsTheOrderAndSurvivesASync) {
    std::vector<CWarrant> book = {
        Named("ソニー コール 1", {.kind = 0, .strike = 1100, .priceL = 4.5, .priceH = 5.5}),
        Named("ｿﾆｰ ﾌﾟｯﾄ 2", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6}),
        Named("トヨタ コール", {.kind = 0, .strike = 1000, .priceL = 9, .priceH = 10}),
        Named("ＳＯＮＹ コール 3", {.kind = 0, .strike = 1000, .priceL = 9, .priceH = 10}),
    };
    CompareRows rows;
    rows.Sync(book);
    // Sorted once, before any filter. The later expected lists rely on this order surviving each
    // SetFilter and the Sync.
    rows.SortBy(C::StrikePrice, false);
    rows.SetFilter("ソニー", KindFilter::All);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"ソニー コール 1", "ｿﾆｰ ﾌﾟｯﾄ 2"}));
    rows.SetFilter("ｿﾆｰ", KindFilter::Puts);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"ｿﾆｰ ﾌﾟｯﾄ 2"}));
    // Lower-case half-width letters must find the upper-case full-width name, so folding covers
    // both case and width.
    rows.SetFilter("sony", KindFilter::Calls);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"ＳＯＮＹ コール 3"}));
    // An empty text matches all names and leaves only the kind to filter. The strikes are then
    // 1100, 1000 and 1000, and the two equal ones keep their book order.
    rows.SetFilter("", KindFilter::Calls);
    EXPECT_EQ(ShownNames(rows),
              (std::vector<std::string>{"ソニー コール 1", "トヨタ コール", "ＳＯＮＹ コール 3"}));
    // A new call on the share with a higher strike comes in at its place in the order.
    book.push_back(Named("ソニー コール 4", {.kind = 0, .strike = 1200, .priceL = 2, .priceH = 3}));
    // Filter and sort are applied again by Sync. The new call has a strike of 1200, above 1100, so
    // it comes first in the descending order.
    rows.Sync(book);
    EXPECT_EQ(ShownNames(rows).front(), "ソニー コール 4");
    EXPECT_EQ(rows.SortColumn(), C::StrikePrice);
}

// Codes compare as text, so "1234" comes before "A100" and "B200". The warrant without a code is
// last both ways, like an empty figure.
TEST(CompareRows, CodesSortAsTextsWithTheUncodedLastAndTheFilterFindsThem) {
    std::vector<CWarrant> book = {Named("a", {}), Named("b", {}), Named("c", {}), Named("d", {})};
    book[0].m_Code = "B200";
    book[2].m_Code = "A100";
    book[3].m_Code = "1234";
    CompareRows rows;
    rows.Sync(book);
    rows.SortBy(C::Code, true);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"d", "c", "a", "b"}));
    rows.SortBy(C::Code, false);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"a", "c", "d", "b"}));
    rows.SetFilter("ａ1", KindFilter::All);  // folded as names are
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"c"}));
    // Found in the middle of "1234", so the filter matches any part of a code and not just its
    // start.
    rows.SetFilter("23", KindFilter::All);
    EXPECT_EQ(ShownNames(rows), (std::vector<std::string>{"d"}));
}

// Totals cover the rows that pass the filter, and a row without a figure is skipped in that
// column. If no row has one, the total is empty and not 0.
TEST(CompareRows, TotalsOverTheRowsShown) {
    CWarrant call = Named("コール", {.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13});
    CWarrant put = Named("プット", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6});
    // Market values are 12 × 2500 = 30,000, 1.4 × 10,000 = 14,000 and 1 × 1000 = 1,000. The gains
    // are 5,000, -6,000 and -1,000. The last put has no quantity and adds nothing.
    const std::vector<CWarrant> book = {Held(call, 2500, 10.0), Held(put, 10000, 2.0),
                                        Held(UnderIntrinsicPut(), 1000, 2.0), put};
    CompareRows rows;
    rows.Sync(book);
    const auto figure = [&](int i, C c) {
        return *rows.Rows()[static_cast<std::size_t>(i)].Figure(c);
    };

    CompareTotals all = rows.Totals();
    EXPECT_DOUBLE_EQ(*all.Figure(C::MarketValue), 30000 + 14000 + 1000);
    EXPECT_DOUBLE_EQ(*all.Figure(C::Gain), 5000 - 6000 - 1000);
    // the failed row has no theta: it adds nothing to the decay
    EXPECT_DOUBLE_EQ(*all.Figure(C::TimeDecay),
                     RoundForDisplay(figure(0, C::TimeDecay) + figure(1, C::TimeDecay)));
    EXPECT_DOUBLE_EQ(*all.Figure(C::ForecastGain),
                     RoundForDisplay(figure(0, C::ForecastGain) + figure(1, C::ForecastGain)));
    EXPECT_DOUBLE_EQ(*all.Figure(C::ForecastValue),
                     RoundForDisplay(figure(0, C::ForecastValue) + figure(1, C::ForecastValue)));
    EXPECT_EQ(all.forecasts, 2);
    // The percent is the total gain over the total cost: -2,000 / 47,000 gives -4.26. Averaging
    // the rows' own 20, -30 and -50 percent would give -20 instead.
    EXPECT_DOUBLE_EQ(*all.gainPercent, RoundTo(-2000.0 / (25000 + 20000 + 2000) * 100, 2));

    rows.SetFilter("", KindFilter::Calls);
    const CompareTotals calls = rows.Totals();
    EXPECT_DOUBLE_EQ(*calls.Figure(C::MarketValue), 30000);
    EXPECT_DOUBLE_EQ(*calls.gainPercent, 20);

    // A text that matches no name leaves no rows, so the totals must be empty and the percent must
    // not divide by a cost of zero.
    rows.SetFilter("見つからない", KindFilter::All);
    const CompareTotals none = rows.Totals();
    for (C c : kTotalledColumns) {
        EXPECT_FALSE(none.Figure(c).has_value());
    }
    EXPECT_FALSE(none.gainPercent.has_value());
}

// The forecast totals cover fewer rows than the market value total when some warrants have no
// forecast. The forecasts count tells how many rows went into them.
TEST(CompareRows, TheForecastTotalsLeaveOutTheRowsWithoutOne) {
    CWarrant given = Held(
        Named("予測あり", {.kind = 0, .strike = 1000, .priceL = 12, .priceH = 13}), 1000, 10.0);
    given.m_ForecastMode = kGivenWarrantPrice;
    given.m_ForecastPrice = 20;
    CWarrant never =
        Held(Named("予測なし", {.kind = 0, .strike = 1000, .priceL = 8, .priceH = 9}), 16000, 2.0);
    never.m_ForecastMode = -1;
    CWarrant loaded =
        Held(Named("読み込んだまま", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6}),
             19000, 1.0);
    // Only the forecast share price is set, level with the current one; the rest stays as the
    // fixture made it. That is the state a load prepares, which does not count as a forecast.
    loaded.m_ForecastStockPrice = loaded.m_StockPrice;
    CompareRows rows;
    rows.Sync(std::vector<CWarrant>{given, never, loaded});
    const CompareTotals totals = rows.Totals();
    EXPECT_EQ(totals.forecasts, 1);
    // 20 × 12 / 12.5 = 19.2 a warrant, sold
    EXPECT_NEAR(*totals.Figure(C::ForecastValue), 19200, 1e-6);
    EXPECT_NEAR(*totals.Figure(C::ForecastGain), 9200, 1e-6);
    // The market value still includes all three rows: 12,000 + 128,000 + 26,600 = 166,600,
    // although only the first is in the forecast totals.
    EXPECT_DOUBLE_EQ(*totals.Figure(C::MarketValue), 12000 + 8 * 16000 + 1.4 * 19000);
}

// Sync returns how many warrants it had to evaluate. Rows whose warrant is unchanged are reused
// even when they move, and after each step the rows must equal a fresh evaluation.
TEST(CompareRows, OnlyChangedWarrantsAreEvaluatedAgain) {
    std::vector<CWarrant> book;
    for (int i = 0; i < 40; ++i) {
        // The names repeat and only kind and strike tell the warrants apart, so rows cannot be
        // matched by name alone.
        book.push_back(
            Named(i % 2 ? "コール" : "プット",
                  {.kind = i % 2 ? 0 : 1, .strike = 800.0 + 10 * i, .priceL = 5, .priceH = 6}));
    }
    CompareRows rows;
    EXPECT_EQ(rows.Sync(book), 40);
    EXPECT_EQ(rows.Sync(book), 0);

    // Checks the result apart from the count, since a wrongly reused row could give the right
    // count with old figures. The ASSERT on the size leaves only the lambda, but it keeps the
    // index within both lists.
    const auto expectInStep = [&] {
        ASSERT_EQ(rows.Rows().size(), book.size());
        for (std::size_t i = 0; i < book.size(); ++i) {
            EXPECT_EQ(rows.Rows()[i].stored, book[i]) << i;
            EXPECT_EQ(rows.Rows()[i].figures, EvaluateRow(book[i]).figures) << i;
        }
    };
    struct Step {
        const char* note;
        std::function<void()> change;
        int evaluations;
    };
    const CWarrant before = book[7];
    // The steps run in order on the same book, so each index refers to the book as the steps
    // before left it, and reordering them changes the expected counts. An undo costs one
    // evaluation because the earlier figures are not kept. A copy costs one too, although an equal
    // row exists.
    const Step steps[] = {
        {"a store", [&] { book[7].m_PriceL = 5.5; }, 1},
        {"a position typed", [&] { book[7].m_Quantity = 1000; }, 1},
        {"an undo of both", [&] { book[7] = before; }, 1},
        {"a move up", [&] { std::swap(book[7], book[6]); }, 0},
        {"a move down at the end", [&] { std::swap(book[38], book[39]); }, 0},
        {"a delete", [&] { book.erase(book.begin() + 3); }, 0},
        {"a delete of the first", [&] { book.erase(book.begin()); }, 0},
        {"an add (a copy at the end)", [&] { book.push_back(book[10]); }, 1},
        {"an undo of a delete (back in the middle)",
         [&] { book.insert(book.begin() + 5, Named("戻った", {.priceL = 3, .priceH = 4})); }, 1},
        {"a far move", [&] { std::rotate(book.begin() + 2, book.begin() + 3, book.end()); }, 0},
        {"everything deleted", [&] { book.clear(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.note);
        step.change();
        EXPECT_EQ(rows.Sync(book), step.evaluations);
        expectInStep();
    }
}
