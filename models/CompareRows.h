// The numbers of the comparison window (銘柄比較): one row per warrant of the book with the
// figures a buyer compares (gearing, premium, spread, volatility, days left …) and the user's
// position in yen, the rows shown under a name and kind filter in a chosen order, and the
// totals of the rows shown. Each row's figures are the engine's Evaluate of the warrant as
// stored, rounded as the main window rounds them. No Qt; the window only shows it.
//
// Staying in step with the book: Sync takes the book's records after any change and evaluates
// only the records that are not already among the rows (a stored edit, an added warrant);
// rows of records that only moved are kept.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "EvaluationFailure.h"
#include "Warrant.h"

enum class CompareColumn {
    Name,
    Kind,
    StockPrice,
    StrikePrice,
    DaysLeft,
    PriceL,
    PriceH,
    Spread,      // percent
    Volatility,  // percent per year
    EffectiveGearing,
    Gearing,
    Delta,          // percent
    Theta,          // yen per day, per warrant
    Vega,           // per volatility point, per warrant
    Premium,        // percent
    BreakEven,      // per share
    Quantity,       // warrants held
    CostPrice,      // yen per warrant
    MarketValue,    // yen: bid × quantity
    Gain,           // yen: (bid − cost) × quantity
    GainPercent,    // percent against the cost
    TimeDecay,      // yen per day: theta per warrant × quantity
    ForecastValue,  // yen: the forecast's estimated bid × quantity
    ForecastGain,   // yen: (the forecast's estimated bid − cost) × quantity
    ScenarioValue,  // yen: the scenario's estimated bid × quantity
    ScenarioGain,   // yen: (the scenario's estimated bid − cost) × quantity
    IvPosition,     // percent: today's volatility among its past year's (IV位置)
    Code,           // the exchange's code, a text
};
inline constexpr int kCompareColumnCount = static_cast<int>(CompareColumn::Code) + 1;

// The columns the 合計 row sums.
inline constexpr CompareColumn kTotalledColumns[] = {
    CompareColumn::MarketValue,   CompareColumn::Gain,         CompareColumn::TimeDecay,
    CompareColumn::ForecastValue, CompareColumn::ForecastGain, CompareColumn::ScenarioValue,
    CompareColumn::ScenarioGain};

// How a column's figures are written: every row with the same number of decimals, so that the
// points line up; yen amounts in whole yen, grouped by thousands on the screen.
struct ColumnFormat {
    int decimals = 3;
    bool yen = false;
};
ColumnFormat FormatOf(CompareColumn column);
// The name the settings file knows a column by ("Quantity"), and the column of a name.
const char* ColumnKey(CompareColumn column);
std::optional<CompareColumn> ColumnOfKey(std::string_view key);
// The figure as the cell shows it ("30,270", "2.180"), or as the clipboard and a CSV file take
// it (no digit grouping: "30270").
enum class FigureUse { Screen, Sheet };
std::string FigureText(CompareColumn column, double value, FigureUse use);

// Whether the record's forecast was given by the user. A loaded record holds the forecast its
// load prepares (mode "share price", the valuation date, the current share price): that values
// the warrant as it stands, which is no forecast at all, so it is not taken as one.
bool ForecastGiven(const CWarrant& stored);

// One change for the whole book: every warrant valued at its own share price moved by
// `stockChange` percent, at `date` (each warrant's valuation date when not given; a date
// outside a warrant's valuation date and expiry is held to them).
struct CompareScenario {
    double stockChange = 0.0;  // percent
    std::optional<CTime> date;
    bool operator==(const CompareScenario&) const = default;
};

// The columns typed into, each with the record field it edits: the book's keys that 銘柄比較
// owns. A number field's cell is a figure of the row; a text field's cell shows, sorts and
// filters by the record's text.
using EditedField = std::variant<std::optional<double> CWarrant::*, CString CWarrant::*>;
struct EditedColumn {
    CompareColumn column;
    EditedField field;
};
std::span<const EditedColumn> EditedColumns();
// The column's row of EditedColumns; null for a column not typed into.
const EditedColumn* EditedColumnOf(CompareColumn column);
// The text column's field; null for a number column or one not typed into.
CString CWarrant::*TextFieldOf(CompareColumn column);

enum class KindFilter { All, Calls, Puts };

struct CompareRow {
    CWarrant stored;         // the record as the book holds it
    std::string foldedName;  // FoldForSearch of the name, for the filter and the order
    std::string foldedCode;  // FoldForSearch of the code, for the filter
    // Why the row has no figures of the engine, as the main window has it.
    EvaluationFailure failure = EvaluationFailure::None;
    // Every number column; empty where there is no figure (a failed evaluation, no position).
    // Name and Kind are read from `stored`.
    std::array<std::optional<double>, kCompareColumnCount> figures;
    // The evaluated copy's implied volatility, for the scenario (evaluated rows only).
    double volatility = 0.0;

    const std::optional<double>& Figure(CompareColumn c) const {
        return figures[static_cast<std::size_t>(c)];
    }
};

// Where a warrant's solved volatility stands in its own history, in percent (the history's
// percentile); empty without a history.
using VolatilityPositionSource =
    std::function<std::optional<double>(const CWarrant& stored, double volatility)>;

// One row's figures from a record as stored (evaluated on a copy); the scenario's columns stay
// empty without a scenario.
CompareRow EvaluateRow(const CWarrant& stored,
                       const std::optional<CompareScenario>& scenario = std::nullopt);
// The scenario's columns of an evaluated row with a position.
void PutScenarioFigures(const std::optional<CompareScenario>& scenario, CompareRow& row);

struct CompareTotals {
    // For each column of kTotalledColumns, the sum over the rows shown that have a figure;
    // empty when none has.
    std::array<std::optional<double>, kCompareColumnCount> figures;
    // The gain against the cost of the rows that have both, in percent.
    std::optional<double> gainPercent;
    // How many of the rows shown with a position have a forecast (予測あり n件).
    int forecasts = 0;

    const std::optional<double>& Figure(CompareColumn c) const {
        return figures[static_cast<std::size_t>(c)];
    }
};

class CompareRows {
  public:
    // Takes the book's records in book order. Returns how many were evaluated.
    int Sync(std::span<const CWarrant> warrants);

    // Rows in book order.
    const std::vector<CompareRow>& Rows() const { return m_Rows; }

    // The order of the rows shown: by the column's values (numbers as numbers, names folded),
    // ascending or not, empty cells last either way, equal values in book order. Without a sort
    // column, book order.
    void SortBy(std::optional<CompareColumn> column, bool ascending);
    std::optional<CompareColumn> SortColumn() const { return m_SortColumn; }
    bool SortAscending() const { return m_Ascending; }

    void SetFilter(std::string nameQuery, KindFilter kind);

    // One change for the whole book (none: the scenario's columns empty). Every row's scenario
    // figures are worked out again; the order follows when it is by a scenario column.
    void SetScenario(std::optional<CompareScenario> scenario);
    const std::optional<CompareScenario>& Scenario() const { return m_Scenario; }

    // Book positions of the rows shown, in the order shown.
    const std::vector<int>& Shown() const { return m_Shown; }
    // The 合計 row over the rows shown.
    CompareTotals Totals() const;

    // Where IV位置 comes from; asked for each row evaluated from then on.
    void SetVolatilityPositionSource(VolatilityPositionSource source);
    // The history of the warrants at these book positions has changed: their IV位置 is asked
    // again, and the rows arranged once.
    void RefreshVolatilityPositions(std::span<const int> bookIndices);

  private:
    void PutVolatilityPosition(CompareRow& row) const;
    void Arrange();
    bool Passes(const CompareRow& row) const;

    std::vector<CompareRow> m_Rows;
    std::vector<int> m_Shown;
    std::optional<CompareColumn> m_SortColumn;
    bool m_Ascending = true;
    std::string m_FoldedQuery;
    KindFilter m_Kind = KindFilter::All;
    std::optional<CompareScenario> m_Scenario;
    VolatilityPositionSource m_VolatilityPosition;
};
