// The numbers of the price table: a warrant's value per warrant over rows of share prices
// against columns of volatilities (at one date) or of dates (at the implied volatility), each
// value with its change against the mid quote. Every value is the engine's ValueAt on a copy
// whose valuation date is the column's date, so a cell equals the main window's forecast for
// that date and share price. Pure computation, no Qt; the window only shows it.
#pragma once

#include <optional>
#include <vector>

#include "CTime.h"
#include "Warrant.h"

// Rows of a table: 10 above and 10 below the current share price.
inline constexpr int kRowsAroundCurrent = 10;
// Volatility columns: the implied volatility times these factors.
inline constexpr double kVolatilityFactors[] = {0.8, 0.9, 1.0, 1.1, 1.2};
// Date columns: this many gaps between the valuation date and the last day, when there are
// at least that many days.
inline constexpr int kDateGaps = 7;

// The share-price step a reader takes in at a glance: the largest of 1, 2, 5, 10, 20, 50 …
// not above 2.5 % of the share price; at least 1, at most 1e9.
double RoundShareStep(double stockPrice);
// The round step next to `step` in the 1-2-5 sequence: up for direction > 0, else down (never
// below 1, never above 1e9). A step between two round ones goes to the round one next to it
// in that direction.
double NextRoundStep(double step, int direction);

// Share prices from high to low: the current one in the middle, and up to 10 multiples of the
// step on each side of it (the nearest ones strictly above and below). Prices at or below 0
// are left out, so a tiny share price has fewer rows below.
std::vector<double> ShareRows(double stockPrice, double step);

// Day offsets of the date columns from the valuation date for `daysLeft` whole days: every day
// when there are fewer than kDateGaps, else kDateGaps + 1 evenly spaced ones (rounded to whole
// days), always 0 and daysLeft. None when daysLeft is negative (expired).
std::vector<int> DateColumnDays(int daysLeft);

struct PriceTableColumn {
    double volatility = 0.0;  // percent per year
    CTime date;               // valuation instant of the column
    int days = 0;             // days after the valuation date (calendar days in the date table)
};

struct PriceTableCell {
    double value = 0.0;   // per warrant
    double change = 0.0;  // percent against the mid quote
};

// The user's position in the warrant, for the table's cells in yen.
struct TablePosition {
    double quantity = 0.0;   // warrants held
    double costPrice = 0.0;  // yen paid per warrant
    double bidPerMid = 1.0;  // the quotes' bid / mid: a model value's estimated bid
};
// What the position gains (or loses, below 0) in yen at a cell's value per warrant, sold at
// the estimated bid: (value × bid / mid − cost) × quantity. At the current share price,
// volatility and date the value is the mid, so the gain is the one selling now brings.
inline double PositionGain(double value, const TablePosition& position) {
    return (value * position.bidPerMid - position.costPrice) * position.quantity;
}
// The position the record holds, when it holds both a quantity and a cost.
std::optional<TablePosition> PositionOf(const CWarrant& warrant);

struct PriceTable {
    std::vector<double> stockPrices;  // rows, high to low
    std::vector<PriceTableColumn> columns;
    std::vector<PriceTableCell> cells;  // row by row
    int currentRow = -1;                // the row of the current share price
    int currentColumn = -1;             // the current volatility, or the valuation date
    // The expiry break-even (BreakEvenRow; -1 when outside the rows): it holds in a column
    // valued at expiry only (AtExpiry).
    int breakEvenRow = -1;
    int daysLeft = 0;  // whole days from the valuation date to expiry
    // Per column: the row where the change crosses zero, the one at or above 0 next to a loss
    // (the boundary between gain and loss colours); -1 when the column does not cross.
    std::vector<int> zeroChangeRows;

    // Whether the column is valued at expiry, where the expiry break-even holds.
    bool AtExpiry(int column) const { return columns[column].days == daysLeft; }
    // Whether any column is.
    bool HasExpiryColumn() const;

    const PriceTableCell& At(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * columns.size() + column];
    }
};

// The row of a column's change crossing zero (see PriceTable::zeroChangeRows).
int ZeroChangeRow(const PriceTable& table, int column);

// The row at which the share price reaches the break-even price: for a call the lowest row at
// or above it, for a put the highest row at or below it. -1 when the break-even price lies
// outside the rows (or is not a number).
int BreakEvenRow(const std::vector<double>& stockPricesHighToLow, double breakEven,
                 WarrantKind kind);

// evaluated: a copy after a successful CWarrant::Evaluate (its m_Volatility, m_MidPrice,
// m_BreakEven and m_DaysLeft are used). step: the share-price step.
// The share price against the five volatilities, valued at `date`.
PriceTable VolatilityTable(const CWarrant& evaluated, double step, CTime date);
// The share price against the date columns, at the implied volatility: calendar days of the
// local calendar, each at the valuation date's time of day (local midnight for a stored
// warrant). No columns (and no cells) when the warrant has expired.
PriceTable DateTable(const CWarrant& evaluated, double step);

// Where the volatility table's date starts: the forecast date when it lies between the
// valuation date and the expiry (both included), else the valuation date.
CTime InitialTableDate(const CWarrant& warrant);
