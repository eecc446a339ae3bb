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
#include <optional>
#include <span>
#include <string>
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
    Delta,              // percent
    Theta,              // yen per day, per warrant
    Vega,               // per volatility point, per warrant
    Premium,            // percent
    BreakEven,          // per share
    BreakEvenDistance,  // percent of the share price
    Quantity,           // warrants held
    CostPrice,          // yen per warrant
    MarketValue,        // yen: bid × quantity
    Gain,               // yen: (bid − cost) × quantity
    GainPercent,        // percent against the cost
    TimeDecay,          // yen per day: theta per warrant × quantity
    ForecastValue,      // yen: the forecast's warrant value × quantity
    ForecastGain,       // yen: (forecast value − cost) × quantity
};
inline constexpr int kCompareColumnCount = static_cast<int>(CompareColumn::ForecastGain) + 1;

// The columns the 合計 row sums.
inline constexpr CompareColumn kTotalledColumns[] = {CompareColumn::MarketValue,
                                                     CompareColumn::Gain, CompareColumn::TimeDecay,
                                                     CompareColumn::ForecastGain};

// The columns typed into, each with the record field it edits: the book's keys that 銘柄比較
// owns.
struct EditedColumn {
    CompareColumn column;
    std::optional<double> CWarrant::*field;
};
std::span<const EditedColumn> EditedColumns();

enum class KindFilter { All, Calls, Puts };

struct CompareRow {
    CWarrant stored;         // the record as the book holds it
    std::string foldedName;  // FoldForSearch of the name, for the filter and the order
    // Why the row has no figures of the engine, as the main window has it.
    EvaluationFailure failure = EvaluationFailure::None;
    // Every number column; empty where there is no figure (a failed evaluation, no position).
    // Name and Kind are read from `stored`.
    std::array<std::optional<double>, kCompareColumnCount> figures;

    const std::optional<double>& Figure(CompareColumn c) const {
        return figures[static_cast<std::size_t>(c)];
    }
};

// One row's figures from a record as stored (evaluated on a copy).
CompareRow EvaluateRow(const CWarrant& stored);

struct CompareTotals {
    // For each column of kTotalledColumns, the sum over the rows shown that have a figure;
    // empty when none has.
    std::array<std::optional<double>, kCompareColumnCount> figures;
    // The gain against the cost of the rows that have both, in percent.
    std::optional<double> gainPercent;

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

    // Book positions of the rows shown, in the order shown.
    const std::vector<int>& Shown() const { return m_Shown; }
    // The 合計 row over the rows shown.
    CompareTotals Totals() const;

  private:
    void Arrange();
    bool Passes(const CompareRow& row) const;

    std::vector<CompareRow> m_Rows;
    std::vector<int> m_Shown;
    std::optional<CompareColumn> m_SortColumn;
    bool m_Ascending = true;
    std::string m_FoldedQuery;
    KindFilter m_Kind = KindFilter::All;
};
