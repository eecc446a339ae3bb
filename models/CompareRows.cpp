/*
 * Builds the comparison rows from warrant records and keeps them sorted, filtered and totalled.
 * EvaluateRow runs the engine on a copy of a record and fills the row's figures, from which the
 * scenario columns can later be redone without evaluating again. CompareRows holds the rows in
 * book order, and a separate list of indices gives the rows shown. Every change to rows, filter,
 * order or scenario ends in Arrange, which rebuilds that list.
 */
#include "CompareRows.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "DisplayRounding.h"
#include "NameFold.h"
#include "RealText.h"
#include "Valuation.h"

namespace {

using C = CompareColumn;

// Ties each typed-in column to its record field. The variant tells numbers from text:
// PutPositionFigures copies the numbers into figures, while TextFieldOf finds the text field for
// sorting.
const EditedColumn kEditedColumns[] = {
    {C::Quantity, &CWarrant::m_Quantity},
    {C::CostPrice, &CWarrant::m_CostPrice},
    {C::Code, &CWarrant::m_Code},
};

// The figures of the engine, as the main window shows them; per-share theta and vega are
// turned into per-warrant figures before they are rounded.
void PutEvaluatedFigures(const CWarrant& e, CompareRow& row) {
    auto& f = row.figures;
    const auto put = [&f](C c, double value) { f[static_cast<std::size_t>(c)] = value; };
    put(C::Volatility, RoundForDisplay(e.m_Volatility));
    put(C::EffectiveGearing, RoundForDisplay(e.m_EffectiveGearing));
    put(C::Gearing, RoundForDisplay(e.m_Gearing));
    // Delta is held as a fraction and shown in percent: 0.45 becomes 45.
    put(C::Delta, RoundForDisplay(100.0 * e.m_Delta));
    put(C::Theta, RoundForDisplay(e.m_Theta * e.m_Ratio));
    put(C::Vega, RoundForDisplay(e.m_Vega * e.m_Ratio));
    put(C::Premium, RoundForDisplay(e.m_Premium));
    put(C::BreakEven, RoundForDisplay(e.m_BreakEven));
}

// A holding's value and gain at a model value per warrant, sold at its estimated bid.
void PutHoldingAt(double modelValue, const CWarrant& e, C valueColumn, C gainColumn,
                  CompareRow& row) {
    // The quantity must be set, as it is read without a check; both callers return early when it
    // is empty. With an estimated bid of 12, a cost of 10 and 1000 warrants, the value is 12000
    // and the gain 2000. Without a cost the gain cell is left as it was.
    const double quantity = *e.m_Quantity;
    const double bid = e.EstimatedBid(modelValue);
    row.figures[static_cast<std::size_t>(valueColumn)] = RoundForDisplay(bid * quantity);
    if (e.m_CostPrice) {
        row.figures[static_cast<std::size_t>(gainColumn)] =
            RoundForDisplay((bid - *e.m_CostPrice) * quantity);
    }
}

// The position in yen. What needs only the quotes and the position is there whatever the
// evaluation gave; what needs theta or the forecast only when it succeeded.
void PutPositionFigures(const CWarrant& e, bool evaluated, CompareRow& row) {
    auto& f = row.figures;
    const auto put = [&f](C c, double value) { f[static_cast<std::size_t>(c)] = value; };
    // The cells typed into show the stored values.
    for (const EditedColumn& edited : kEditedColumns) {
        // get_if gives null for the code's text field, which has no number to put. The numbers go
        // in unrounded, so the cell holds exactly what the record does.
        const auto* number = std::get_if<std::optional<double> CWarrant::*>(&edited.field);
        if (number != nullptr && (e.**number).has_value()) {
            put(edited.column, *(e.**number));
        }
    }
    if (!e.m_Quantity) {
        return;
    }
    const double quantity = *e.m_Quantity;
    put(C::MarketValue, RoundForDisplay(e.m_PriceL * quantity));
    if (e.m_CostPrice) {
        put(C::Gain, RoundForDisplay((e.m_PriceL - *e.m_CostPrice) * quantity));
        // A cost of zero has a gain in yen but no percentage, since it would divide by zero. A bid
        // of 12 against a cost of 10 gives 20.
        if (*e.m_CostPrice > 0) {
            put(C::GainPercent, RoundTo((e.m_PriceL / *e.m_CostPrice - 1) * 100, 2));
        }
    }
    if (!evaluated) {
        return;
    }
    put(C::TimeDecay, RoundForDisplay(e.m_Theta * e.m_Ratio * quantity));
    // The choice is made on row.stored, so EvaluateRow must fill that before coming here; the
    // forecast price itself is read from the evaluated copy.
    if (ForecastGiven(row.stored)) {
        PutHoldingAt(e.m_ForecastPrice, e, C::ForecastValue, C::ForecastGain, row);
    }
}

// Every column: the name the settings file knows it by (kept when columns are added or
// moved in a later version), and how its figures are written. Yen amounts in whole yen; prices
// to two decimals (shares to one); the engine's figures to the three decimals of the main
// window's rounding.
struct ColumnRow {
    C column;
    const char* key;
    ColumnFormat format;
};
const ColumnRow kColumns[] = {
    {C::Name, "Name", {}},
    {C::Kind, "Kind", {}},
    {C::StockPrice, "StockPrice", {1, false}},
    {C::StrikePrice, "StrikePrice", {1, false}},
    {C::DaysLeft, "DaysLeft", {0, false}},
    {C::PriceL, "PriceL", {2, false}},
    {C::PriceH, "PriceH", {2, false}},
    {C::Spread, "Spread", {2, false}},
    {C::Volatility, "Volatility", {3, false}},
    {C::EffectiveGearing, "EffectiveGearing", {3, false}},
    {C::Gearing, "Gearing", {3, false}},
    {C::Delta, "Delta", {3, false}},
    {C::Theta, "Theta", {3, false}},
    {C::Vega, "Vega", {3, false}},
    {C::Premium, "Premium", {3, false}},
    {C::BreakEven, "BreakEven", {3, false}},
    {C::Quantity, "Quantity", {0, false}},
    {C::CostPrice, "CostPrice", {2, false}},
    {C::MarketValue, "MarketValue", {0, true}},
    {C::Gain, "Gain", {0, true}},
    {C::GainPercent, "GainPercent", {2, false}},
    {C::TimeDecay, "TimeDecay", {0, true}},
    {C::ForecastValue, "ForecastValue", {0, true}},
    {C::ForecastGain, "ForecastGain", {0, true}},
    {C::ScenarioValue, "ScenarioValue", {0, true}},
    {C::ScenarioGain, "ScenarioGain", {0, true}},
    {C::IvPosition, "IvPosition", {0, false}},
    {C::Code, "Code", {}},
};
// This checks the number of rows, not that each column appears once. A column listed twice in
// place of another would pass, and RowOf would then give the missing one the first row's key and
// format.
static_assert(std::size(kColumns) == kCompareColumnCount, "a row for every column");

const ColumnRow& RowOf(C column) {
    for (const ColumnRow& row : kColumns) {
        if (row.column == column) {
            return row;
        }
    }
    return kColumns[0];
}

// The order of two rows by one column, empty cells after every value in both directions.
// Returns <0, 0, >0.
int CompareBy(const CompareRow& a, const CompareRow& b, C column, bool ascending) {
    // The direction multiplies only comparisons between two values. The empty-cell results below
    // are returned without it, which keeps empty cells last when descending.
    const int direction = ascending ? 1 : -1;
    if (column == C::Name) {
        return direction * a.foldedName.compare(b.foldedName);
    }
    if (column == C::Kind) {
        // Subtracting the two kinds gives the sign directly; rows of one kind compare equal and
        // stay in book order.
        return direction * (static_cast<int>(a.stored.m_Kind) - static_cast<int>(b.stored.m_Kind));
    }
    if (CString CWarrant::*text = TextFieldOf(column)) {
        const CString& x = a.stored.*text;
        const CString& y = b.stored.*text;
        if (x.empty() || y.empty()) {
            return (x.empty() ? 1 : 0) - (y.empty() ? 1 : 0);  // empty last, whichever way
        }
        return direction * x.compare(y);
    }
    const std::optional<double>& x = a.Figure(column);
    const std::optional<double>& y = b.Figure(column);
    if (!x || !y) {
        // With x empty and y set this is 1 - 0 = 1, so a goes after b; with both empty it is 0.
        return (x ? 0 : 1) - (y ? 0 : 1);  // empty last, whichever way
    }
    if (*x < *y) {
        return -direction;
    }
    return *y < *x ? direction : 0;
}

}  // namespace

std::span<const EditedColumn> EditedColumns() {
    return kEditedColumns;
}

const EditedColumn* EditedColumnOf(CompareColumn column) {
    for (const EditedColumn& edited : kEditedColumns) {
        if (edited.column == column) {
            return &edited;
        }
    }
    return nullptr;
}

CString CWarrant::*TextFieldOf(CompareColumn column) {
    const EditedColumn* edited = EditedColumnOf(column);
    // A number column such as Quantity is in the table but holds the other variant type, so it
    // gives null just as an unlisted column does.
    const auto* text = edited ? std::get_if<CString CWarrant::*>(&edited->field) : nullptr;
    return text ? *text : nullptr;
}

ColumnFormat FormatOf(CompareColumn column) {
    return RowOf(column).format;
}

const char* ColumnKey(CompareColumn column) {
    return RowOf(column).key;
}

std::optional<CompareColumn> ColumnOfKey(std::string_view key) {
    for (const ColumnRow& row : kColumns) {
        // The match is exact, including case: "quantity" does not find "Quantity".
        if (key == row.key) {
            return row.column;
        }
    }
    return std::nullopt;
}

std::string FigureText(CompareColumn column, double value, FigureUse use) {
    const ColumnFormat format = FormatOf(column);
    if (format.yen) {
        return FormatYen(value, use == FigureUse::Screen);
    }
    const double rounded = RoundTo(value, format.decimals);
    // Rounding a small negative such as -0.004 to two decimals can give negative zero. It compares
    // equal to 0, so it is replaced by plain 0.0 and no stray minus sign is written.
    return FormatRealFixed(rounded == 0 ? 0.0 : rounded, format.decimals);
}

bool ForecastGiven(const CWarrant& stored) {
    if (stored.m_ForecastMode < 0 || stored.m_ForecastMode >= kForecastModeCount) {
        return false;
    }
    // All three must match for the forecast to count as the loaded one; changing just the date or
    // just the share price makes it the user's.
    const bool asLoaded = stored.m_ForecastMode == kGivenStockPrice &&
                          stored.m_ForecastDate == stored.m_Today &&
                          stored.m_ForecastStockPrice == stored.m_StockPrice;
    return !asLoaded;
}

void PutScenarioFigures(const std::optional<CompareScenario>& scenario, CompareRow& row) {
    // Cleared first, so that removing the scenario or having no position leaves no figures from an
    // earlier scenario.
    row.figures[static_cast<std::size_t>(C::ScenarioValue)].reset();
    row.figures[static_cast<std::size_t>(C::ScenarioGain)].reset();
    const CWarrant& w = row.stored;
    if (!scenario || !w.m_Quantity || row.failure != EvaluationFailure::None) {
        return;
    }
    CWarrant atDate = w;
    if (scenario->date) {
        // The upper bound is never below the valuation date, even for a warrant already past its
        // expiry; std::clamp needs its bounds in order. Such a warrant is valued at its own
        // valuation date.
        atDate.m_Today = std::clamp(*scenario->date, w.m_Today, std::max(w.m_Today, w.m_Expiry));
    }
    // A change of 5 takes a share price of 2000 to 2100. The volatility stays the one solved from
    // today's quotes, so row.volatility must be set before this is called.
    const double stockPrice = w.m_StockPrice * (1 + scenario->stockChange * 0.01);
    const double value = atDate.ValueAt(row.volatility, stockPrice);
    PutHoldingAt(value, w, C::ScenarioValue, C::ScenarioGain, row);
}

CompareRow EvaluateRow(const CWarrant& stored, const std::optional<CompareScenario>& scenario) {
    CompareRow row;
    row.stored = stored;
    row.foldedName = FoldForSearch(stored.m_Name);
    row.foldedCode = FoldForSearch(stored.m_Code);
    // Evaluation changes the record it is given, so it works on a copy. row.stored must stay equal
    // to the book's record, because Sync compares the two to decide whether the row can be kept.
    CWarrant e = stored;
    row.failure = EvaluateForShow(e);
    const bool evaluated = row.failure == EvaluationFailure::None;
    auto& f = row.figures;
    const auto put = [&f](C c, double value) { f[static_cast<std::size_t>(c)] = value; };
    put(C::StockPrice, stored.m_StockPrice);
    put(C::StrikePrice, stored.m_StrikePrice);
    put(C::PriceL, stored.m_PriceL);
    put(C::PriceH, stored.m_PriceH);
    put(C::DaysLeft, TruncateToWholeDays(
                         static_cast<double>(WholeDaysToExpiry(stored.m_Expiry, stored.m_Today))));
    if (evaluated) {
        PutEvaluatedFigures(e, row);
        row.volatility = e.m_Volatility;
    }
    // The spread needs only the quotes: shown when the evaluation got that far, as the main
    // window does.
    if (SpreadEvaluated(row.failure)) {
        put(C::Spread, RoundTo(e.m_Spread, 2));
    }
    PutPositionFigures(e, evaluated, row);
    // Comes last because it needs the stored record, the failure and the volatility set above. The
    // IvPosition column is not filled here; CompareRows does that, as it holds the source.
    PutScenarioFigures(scenario, row);
    return row;
}

int CompareRows::Sync(std::span<const CWarrant> warrants) {
    std::vector<CompareRow> old = std::move(m_Rows);
    std::vector<bool> taken(old.size(), false);
    // Rows of records that moved far, by name, built only when a record is not found next to
    // its old place. The rows stay in `old` until every record is matched.
    std::unordered_multimap<std::string_view, std::size_t> byName;
    bool byNameBuilt = false;

    const auto take = [&](std::size_t j, const CWarrant& w) {
        // An old row is claimed only when the whole record is equal, and only once, so two
        // identical records in the book each get a row of their own.
        if (j < old.size() && !taken[j] && old[j].stored == w) {
            taken[j] = true;
            return true;
        }
        return false;
    };
    const auto findOld = [&](std::size_t i, const CWarrant& w) -> std::optional<std::size_t> {
        // Same place, or one off (a warrant added, deleted or moved by one before it).
        for (std::size_t j : {i, i + 1, i - 1}) {
            // For i = 0, i - 1 wraps round to the largest size_t, which take rejects by its size
            // test.
            if (take(j, w)) {
                return j;
            }
        }
        if (!byNameBuilt) {
            for (std::size_t j = 0; j < old.size(); ++j) {
                // Rows already claimed are indexed too; take turns them down later. The keys are
                // views into the names held in old, so no row may be moved out while the index is
                // in use.
                byName.emplace(old[j].stored.m_Name, j);
            }
            byNameBuilt = true;
        }
        const auto [first, last] = byName.equal_range(w.m_Name);
        // Several warrants may share a name, so each candidate is still compared in full by take.
        for (auto it = first; it != last; ++it) {
            if (take(it->second, w)) {
                return it->second;
            }
        }
        return std::nullopt;
    };
    // Matching finishes for all records before any row is moved. Moving a row out earlier would
    // empty the records that later searches compare with.
    std::vector<std::optional<std::size_t>> source(warrants.size());
    for (std::size_t i = 0; i < warrants.size(); ++i) {
        source[i] = findOld(i, warrants[i]);
    }
    int evaluated = 0;
    m_Rows.clear();
    m_Rows.reserve(warrants.size());
    for (std::size_t i = 0; i < warrants.size(); ++i) {
        if (source[i]) {
            m_Rows.push_back(std::move(old[*source[i]]));
        } else {
            // New rows are evaluated under the current scenario. Kept rows already carry it,
            // because SetScenario updates every row when it changes.
            m_Rows.push_back(EvaluateRow(warrants[i], m_Scenario));
            PutVolatilityPosition(m_Rows.back());
            ++evaluated;
        }
    }
    // Needed even when nothing was evaluated: m_Shown holds positions in m_Rows, and these change
    // when records move or are deleted.
    Arrange();
    return evaluated;
}

void CompareRows::SetVolatilityPositionSource(VolatilityPositionSource source) {
    m_VolatilityPosition = std::move(source);
}

void CompareRows::PutVolatilityPosition(CompareRow& row) const {
    auto& figure = row.figures[static_cast<std::size_t>(C::IvPosition)];
    // Reset first, so a row whose source is gone or gives no answer shows an empty cell instead of
    // its former percentage.
    figure.reset();
    if (m_VolatilityPosition && row.failure == EvaluationFailure::None) {
        if (const std::optional<double> p = m_VolatilityPosition(row.stored, row.volatility)) {
            // Kept as a whole percentage, so 66.7 is stored as 67 and rows that round alike sort
            // as equals.
            figure = RoundTo(*p, 0);
        }
    }
}

void CompareRows::RefreshVolatilityPositions(std::span<const int> bookIndices) {
    for (const int bookIndex : bookIndices) {
        // Positions outside the rows are passed over. The indices refer to the rows as of the last
        // Sync, so after a change to the book Sync has to run first.
        if (bookIndex >= 0 && bookIndex < static_cast<int>(m_Rows.size())) {
            PutVolatilityPosition(m_Rows[static_cast<std::size_t>(bookIndex)]);
        }
    }
    Arrange();
}

void CompareRows::SortBy(std::optional<CompareColumn> column, bool ascending) {
    m_SortColumn = column;
    m_Ascending = ascending;
    Arrange();
}

void CompareRows::SetFilter(std::string nameQuery, KindFilter kind) {
    // The query is folded the same way as the names and codes in the rows, so Passes can use a
    // plain substring search.
    m_FoldedQuery = FoldForSearch(nameQuery);
    m_Kind = kind;
    Arrange();
}

void CompareRows::SetScenario(std::optional<CompareScenario> scenario) {
    m_Scenario = scenario;
    for (CompareRow& row : m_Rows) {
        // Only the scenario columns are redone, from each row's stored record and solved
        // volatility; the engine's other figures do not depend on the scenario.
        PutScenarioFigures(m_Scenario, row);
    }
    Arrange();
}

bool CompareRows::Passes(const CompareRow& row) const {
    const bool call = row.stored.IsCall();
    // The kind is tested before the text, and a row must pass both. The text may match in either
    // the name or the code, and an empty query lets every row through.
    if ((m_Kind == KindFilter::Calls && !call) || (m_Kind == KindFilter::Puts && call)) {
        return false;
    }
    return m_FoldedQuery.empty() || row.foldedName.find(m_FoldedQuery) != std::string::npos ||
           row.foldedCode.find(m_FoldedQuery) != std::string::npos;
}

void CompareRows::Arrange() {
    m_Shown.clear();
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (Passes(m_Rows[i])) {
            m_Shown.push_back(static_cast<int>(i));
        }
    }
    // The list was filled by rising index, so without a sort column it is already in book order.
    if (!m_SortColumn) {
        return;
    }
    const C column = *m_SortColumn;
    // Stable: equal values keep book order in both directions.
    std::stable_sort(m_Shown.begin(), m_Shown.end(), [&](int a, int b) {
        // Only a result below zero counts as less. Equal rows must give false both ways, as
        // std::stable_sort requires a strict order.
        return CompareBy(m_Rows[static_cast<std::size_t>(a)], m_Rows[static_cast<std::size_t>(b)],
                         column, m_Ascending) < 0;
    });
}

CompareTotals CompareRows::Totals() const {
    CompareTotals totals;
    double gain = 0;
    double cost = 0;
    bool anyCost = false;
    for (int i : m_Shown) {
        const CompareRow& row = m_Rows[static_cast<std::size_t>(i)];
        for (C column : kTotalledColumns) {
            if (const auto& figure = row.Figure(column)) {
                auto& sum = totals.figures[static_cast<std::size_t>(column)];
                // The sum starts from zero at the first figure, so a column without any figure
                // stays empty instead of showing 0.
                sum = sum.value_or(0.0) + *figure;
            }
        }
        if (row.Figure(C::ForecastValue)) {
            ++totals.forecasts;
        }
        const auto& quantity = row.stored.m_Quantity;
        const auto& price = row.stored.m_CostPrice;
        // Gain and cost are gathered from the same rows, so a holding without a cost cannot
        // distort the percentage. Gains of 2000 on a cost of 10000 and -500 on 5000 give 1500 /
        // 15000, shown as 10.
        if (quantity && price && row.Figure(C::Gain)) {
            gain += *row.Figure(C::Gain);
            cost += *price * *quantity;
            anyCost = true;
        }
    }
    if (anyCost && cost > 0) {
        totals.gainPercent = RoundTo(gain / cost * 100, 2);
    }
    for (C column : kTotalledColumns) {
        auto& sum = totals.figures[static_cast<std::size_t>(column)];
        if (sum) {
            // The row figures were rounded before adding, but adding doubles can leave a tail, as
            // 0.1 + 0.2 does, so the sum is rounded once more.
            sum = RoundForDisplay(*sum);
        }
    }
    return totals;
}
