/*
 * Builds two grids of warrant values, one over volatilities and one over dates. VolatilityTable
 * and DateTable both start from RowsOf, which sets the share-price rows and the break-even row,
 * and then add their own columns. FillCells must follow, because it sizes the cells from rows and
 * columns, and MarkZeroChanges comes last because it reads those cells. A row or column index of
 * -1 means there is none.
 */
#include "PriceTable.h"

#include <algorithm>
#include <cmath>

#include "LocalCalendar.h"
#include "Valuation.h"

namespace {

// Beyond this a step means nothing for a share price; it also keeps the loops finite.
constexpr double kLargestStep = 1e9;

// The 1-2-5 sequence around `value`: the largest round step not above it (at least 1).
double RoundStepAtOrBelow(double value) {
    // For 70 the passes leave 5, then 50, and the decade 100 ends the loop. A value below 1 never
    // enters it and keeps the step 1.
    const double limit = std::min(value, kLargestStep);
    double step = 1.0;
    for (double decade = 1.0; decade <= limit; decade *= 10.0) {
        for (double mantissa : {1.0, 2.0, 5.0}) {
            if (decade * mantissa <= limit) {
                step = decade * mantissa;
            }
        }
    }
    return step;
}

double RoundStepAbove(double value) {
    for (double decade = 1.0; decade < kLargestStep; decade *= 10.0) {
        for (double mantissa : {1.0, 2.0, 5.0}) {
            // The strict comparison moves on from a step that is already round: 50 passes over 10,
            // 20 and 50 and returns 100.
            if (decade * mantissa > value) {
                return decade * mantissa;
            }
        }
    }
    return kLargestStep;
}

PriceTableCell CellOf(const CWarrant& atDate, double volatility, double stockPrice,
                      double midPrice) {
    const double value = atDate.ValueAt(volatility, stockPrice);
    // A value of 150 against a mid of 100 gives a change of 50.
    return {value, (value / midPrice - 1) * 100};
}

// Fills the cells row by row; each column is valued on a copy dated as the column.
void FillCells(const CWarrant& evaluated, PriceTable& table) {
    table.cells.assign(table.stockPrices.size() * table.columns.size(), {});
    CWarrant atDate = evaluated;
    // Columns form the outer loop so that the copy is dated once for each, although the cells are
    // stored by row.
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        atDate.m_Today = table.columns[c].date;
        for (std::size_t r = 0; r < table.stockPrices.size(); ++r) {
            // The index must agree with PriceTable::At: with 5 columns, row 2 and column 3 is cell
            // 13.
            table.cells[r * table.columns.size() + c] = CellOf(
                atDate, table.columns[c].volatility, table.stockPrices[r], evaluated.m_MidPrice);
        }
    }
}

int WholeDays(const CWarrant& evaluated) {
    const double days = std::trunc(evaluated.m_DaysLeft);
    // The range test keeps the cast within int and fails for not-a-number, which then counts as
    // expired. Truncation turns -0.5 into 0, so less than a full day past expiry is not negative.
    return days >= -1e9 && days <= 1e9 ? static_cast<int>(days) : -1;
}

PriceTable RowsOf(const CWarrant& evaluated, double step) {
    PriceTable table;
    table.stockPrices = ShareRows(evaluated.m_StockPrice, step);
    for (std::size_t r = 0; r < table.stockPrices.size(); ++r) {
        // Exact comparison finds the row because ShareRows stores the current price unchanged.
        if (table.stockPrices[r] == evaluated.m_StockPrice) {
            table.currentRow = static_cast<int>(r);
        }
    }
    table.breakEvenRow = BreakEvenRow(table.stockPrices, evaluated.m_BreakEven, evaluated.m_Kind);
    table.daysLeft = WholeDays(evaluated);
    return table;
}

void MarkZeroChanges(PriceTable& table) {
    table.zeroChangeRows.clear();
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
        table.zeroChangeRows.push_back(ZeroChangeRow(table, c));
    }
}

// The date columns count calendar days, as the labels and the main window's date pickers do:
// across a change of summer time a day is not 86,400 s. -1 once the warrant has expired.
int CalendarDaysLeft(const CWarrant& evaluated) {
    if (WholeDays(evaluated) < 0) {
        return -1;
    }
    // A calendar lookup that fails also gives -1, for which DateColumnDays returns no columns.
    return LocalDaysBetween(evaluated.m_Today.GetTime(), evaluated.m_Expiry.GetTime()).value_or(-1);
}

}  // namespace

double RoundShareStep(double stockPrice) {
    // The negated test catches not-a-number as well as zero and negatives.
    if (!(stockPrice > 0)) {
        return 1.0;
    }
    // A price of 1000 gives 25, which falls to the round step 20.
    return RoundStepAtOrBelow(stockPrice * 0.025);
}

double NextRoundStep(double step, int direction) {
    if (direction > 0) {
        return RoundStepAbove(step);
    }
    const double below = RoundStepAtOrBelow(step);
    if (below < step) {
        return below;
    }
    // The step was already round, so the search restarts just under it: 20 becomes the next double
    // below 20, which yields 10.
    return below <= 1.0 ? 1.0 : RoundStepAtOrBelow(std::nextafter(below, 0.0));
}

std::vector<double> ShareRows(double stockPrice, double step) {
    if (!(stockPrice > 0) || !(step > 0) || !std::isfinite(stockPrice / step)) {
        return {};
    }
    // With price 1013 and step 20 the quotient 50.65 gives 51 above (1020) and 50 below (1000). A
    // price of exactly 1000 gives 51 and 49, so it is not repeated as a multiple.
    const double firstAbove = std::floor(stockPrice / step) + 1;
    const double firstBelow = std::ceil(stockPrice / step) - 1;
    std::vector<double> rows;
    // Counting down puts the farthest multiple first, which gives the high-to-low order the row
    // searches rely on.
    for (int k = kRowsAroundCurrent - 1; k >= 0; --k) {
        rows.push_back((firstAbove + k) * step);
    }
    rows.push_back(stockPrice);
    for (int k = 0; k < kRowsAroundCurrent; ++k) {
        const double price = (firstBelow - k) * step;
        if (price <= 0) {
            break;
        }
        rows.push_back(price);
    }
    return rows;
}

std::vector<int> DateColumnDays(int daysLeft) {
    std::vector<int> days;
    if (daysLeft < 0) {
        return days;
    }
    if (daysLeft < kDateGaps) {
        for (int d = 0; d <= daysLeft; ++d) {
            days.push_back(d);
        }
        return days;
    }
    // Ten days give 0, 1, 3, 4, 6, 7, 9, 10. With at least kDateGaps days the spacing is one day
    // or more, so no offset repeats.
    for (int i = 0; i <= kDateGaps; ++i) {
        days.push_back(
            static_cast<int>(std::lround(static_cast<double>(i) * daysLeft / kDateGaps)));
    }
    return days;
}

bool PriceTable::HasExpiryColumn() const {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (AtExpiry(c)) {
            return true;
        }
    }
    return false;
}

int ZeroChangeRow(const PriceTable& table, int column) {
    const int rows = static_cast<int>(table.stockPrices.size());
    // Stops at the first crossing from the top. Fewer than two rows leave nothing to compare, and
    // a not-a-number change satisfies neither test.
    for (int r = 0; r + 1 < rows; ++r) {
        const double upper = table.At(r, column).change;
        const double lower = table.At(r + 1, column).change;
        if (upper >= 0 && lower < 0) {
            return r;  // a call: gains above, losses below
        }
        if (upper < 0 && lower >= 0) {
            return r + 1;  // a put
        }
    }
    return -1;
}

int BreakEvenRow(const std::vector<double>& stockPricesHighToLow, double breakEven,
                 WarrantKind kind) {
    // Written as negated comparisons so that a not-a-number break-even is rejected too.
    if (stockPricesHighToLow.empty() || !(breakEven <= stockPricesHighToLow.front()) ||
        !(breakEven >= stockPricesHighToLow.back())) {
        return -1;
    }
    const int rows = static_cast<int>(stockPricesHighToLow.size());
    // With rows 1020, 1013, 1000 and a break-even of 1005, a call scans from the bottom and stops
    // at 1013, while a put scans from the top and stops at 1000.
    if (IsCall(kind)) {
        for (int r = rows - 1; r >= 0; --r) {
            if (stockPricesHighToLow[r] >= breakEven) {
                return r;
            }
        }
    } else {
        for (int r = 0; r < rows; ++r) {
            if (stockPricesHighToLow[r] <= breakEven) {
                return r;
            }
        }
    }
    return -1;
}

PriceTable VolatilityTable(const CWarrant& evaluated, double step, CTime date) {
    PriceTable table = RowsOf(evaluated, step);
    for (double factor : kVolatilityFactors) {
        const int days = static_cast<int>(WholeDaysToExpiry(date, evaluated.m_Today));
        table.columns.push_back({evaluated.m_Volatility * factor, date, days});
        // Comparing doubles exactly works here because 1.0 is a literal entry of
        // kVolatilityFactors.
        if (factor == 1.0) {
            table.currentColumn = static_cast<int>(table.columns.size()) - 1;
        }
    }
    FillCells(evaluated, table);
    MarkZeroChanges(table);
    return table;
}

PriceTable DateTable(const CWarrant& evaluated, double step) {
    PriceTable table = RowsOf(evaluated, step);
    for (int days : DateColumnDays(CalendarDaysLeft(evaluated))) {
        const std::optional<std::int64_t> date = LocalDaysLater(evaluated.m_Today.GetTime(), days);
        // A day the calendar cannot give is left out, so there may be fewer columns than offsets.
        if (date) {
            table.columns.push_back({evaluated.m_Volatility, CTime(*date), days});
        }
    }
    // DateColumnDays starts with offset 0, which is why the first column is taken as the valuation
    // date.
    table.currentColumn = table.columns.empty() ? -1 : 0;
    FillCells(evaluated, table);
    MarkZeroChanges(table);
    return table;
}

std::optional<TablePosition> PositionOf(const CWarrant& warrant) {
    if (!warrant.m_Quantity || !warrant.m_CostPrice) {
        return std::nullopt;
    }
    // The bid estimated for a value of 1 serves as the factor by which PositionGain scales a
    // cell's value.
    return TablePosition{*warrant.m_Quantity, *warrant.m_CostPrice, warrant.EstimatedBid(1.0)};
}

CTime InitialTableDate(const CWarrant& warrant) {
    const CTime forecast = warrant.m_ForecastDate;
    if (forecast >= warrant.m_Today && forecast <= warrant.m_Expiry) {
        return forecast;
    }
    return warrant.m_Today;
}
