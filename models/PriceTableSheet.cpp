/*
 * Turns a finished PriceTable into text without valuing anything itself. BuildSheet lays out the
 * title, header and body rows, taking its labels from ColumnLabel and RowMarks and its figures
 * from TablePriceText and TableNumberText. The wording comes from the string table through
 * ResText. The table must already have its cells filled, since the body rows read one for every
 * share price and column.
 */
#include "PriceTableSheet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DisplayRounding.h"
#include "LocalCalendar.h"
#include "RealText.h"
#include "StringTable.h"

namespace {

std::string Text(int id) {
    return ResText(id);
}

std::string Joined(const std::string& a, const char* separator, const std::string& b) {
    // The separator appears only between two non-empty parts, so a single mark stands without it.
    if (a.empty()) {
        return b;
    }
    return b.empty() ? a : a + separator + b;
}

std::string TitleCondition(const PriceTable& table, PriceTableKind kind) {
    // Without columns there is no fixed value to name. Otherwise the first column speaks for the
    // rest: the volatility table has one date throughout, the date table one volatility.
    if (table.columns.empty()) {
        return {};
    }
    if (kind == PriceTableKind::Volatility) {
        return Text(IDS_TABLE_AT_DATE) + " " + TableDateText(table.columns.front().date);
    }
    return Text(IDS_VOLATILITY) + " " + TableNumberText(table.columns.front().volatility) + "%";
}

}  // namespace

std::string TableDateText(CTime time) {
    // A time the calendar cannot convert is printed as a default LocalDate.
    const LocalDate date = LocalDateOf(time.GetTime()).value_or(LocalDate{});
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
    return text;
}

std::string TablePriceText(double price) {
    std::string text = FormatRealFixed(price, 2);
    // Zeros are stripped only behind a decimal point, so the ones in a whole number like 1000
    // survive; the point also stops the loop. 1013.50 becomes 1013.5, and 1000.00 loses its point
    // as well.
    if (text.find('.') != std::string::npos && std::isfinite(price)) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string TableNumberText(double value) {
    if (!std::isfinite(value)) {
        return FormatRealFixed(value, 2);  // "inf", "-inf", "nan"
    }
    // Rounding before formatting settles the sign: -0.001 scales to -0.1, and adding 0.5 and
    // flooring gives 0, shown without a minus.
    const double rounded = RoundTo(value, 2);
    return FormatRealFixed(rounded == 0 ? 0.0 : rounded, 2);
}

std::string ColumnLabel(const PriceTable& table, PriceTableKind kind, int column) {
    const PriceTableColumn& c = table.columns[column];
    const bool current = column == table.currentColumn;
    if (kind == PriceTableKind::Volatility) {
        const std::string label = TableNumberText(c.volatility) + "%";
        return current ? label + " " + Text(IDS_TABLE_CURRENT) : label;
    }
    const std::string label = TableDateText(c.date);
    return current ? label + " " + Text(IDS_TABLE_VALUATION_DATE) : label;
}

std::string RowMarks(const PriceTable& table, int row) {
    // One row can carry both marks. The break-even mark also needs a column valued at expiry,
    // because that price does not apply to earlier dates.
    return Joined(row == table.currentRow ? Text(IDS_TABLE_CURRENT) : "",
                  ResText(IDS_TABLE_MARK_SEPARATOR),
                  row == table.breakEvenRow && table.HasExpiryColumn() ? Text(IDS_BREAK_EVEN) : "");
}

const char* TableTitle(PriceTableKind kind) {
    return ResText(kind == PriceTableKind::Volatility ? IDS_TABLE_BY_VOLATILITY
                                                      : IDS_TABLE_BY_DATE);
}

PriceSheet BuildSheet(const PriceTable& table, PriceTableKind kind, const std::string& name) {
    PriceSheet sheet;
    sheet.push_back({name, TableTitle(kind), TitleCondition(table, kind)});
    // Header and body must keep the same order and width: the price, two cells per column, then
    // the marks, so five columns make 12 cells.
    std::vector<std::string> header{Text(IDS_STOCK_PRICE)};
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
        const std::string label = ColumnLabel(table, kind, c);
        header.push_back(label + " " + Text(IDS_TABLE_VALUE));
        header.push_back(label + " " + Text(IDS_TABLE_CHANGE));
    }
    header.push_back(Text(IDS_TABLE_MARKS));
    sheet.push_back(header);
    for (int r = 0; r < static_cast<int>(table.stockPrices.size()); ++r) {
        std::vector<std::string> row{TablePriceText(table.stockPrices[r])};
        for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
            row.push_back(TableNumberText(table.At(r, c).value));
            row.push_back(TableNumberText(table.At(r, c).change));
        }
        row.push_back(RowMarks(table, r));
        sheet.push_back(row);
    }
    return sheet;
}
