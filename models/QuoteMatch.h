// Quotes pasted or read from a file, laid against the book: which column holds which field
// (guessed from a header row's words, or from the cells), which warrant each row is (by code,
// else by its exact name), and what each matched row changes. Nothing is stored here; the
// plan's records are what a store would take. No Qt.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CTime.h"
#include "CompareRows.h"
#include "Warrant.h"

// A field a pasted column can fill.
enum class QuoteField { None, Code, Name, PriceL, PriceH, StockPrice, Today };
inline constexpr QuoteField kQuoteFields[] = {QuoteField::Code,       QuoteField::Name,
                                              QuoteField::PriceL,     QuoteField::PriceH,
                                              QuoteField::StockPrice, QuoteField::Today};

using QuoteCells = std::vector<std::vector<std::string>>;

struct QuoteLayout {
    std::vector<QuoteField> columns;  // one per column of the widest row
    bool header = false;              // the first row names the columns and is no quote
};

// The field a header cell names ("銘柄コード", "買気配", "Bid", full or half width), or None.
QuoteField FieldOfHeaderWord(std::string_view cell);

// Reads a 計算日 cell as the date pickers read a typed date; nothing when it names no day.
using QuoteDateReader = std::function<std::optional<CTime>(std::string_view cell)>;

// The columns' fields: from the first row when it names any, else from the cells (a column of
// the book's codes or names, then the columns of numbers as 買値, 売値, 原資産価値, a column of
// dates as 計算日). A field is given to one column only.
QuoteLayout GuessQuoteLayout(const QuoteCells& cells, std::span<const CWarrant> book,
                             const QuoteDateReader& readDate);

enum class QuoteMatch {
    Matched,    // one warrant, and no other row names it
    Unmatched,  // no warrant has the code or the name
    Ambiguous,  // more than one warrant has it
    Repeated,   // another row names the same warrant: neither is applied
};

// An unmatched row of the window's own CSV read as a new warrant: the figures the CSV holds.
// The rest of the record comes from elsewhere (NewWarrantOver).
struct NewWarrant {
    CString name;
    CString code;
    WarrantKind kind = WarrantKind::Call;
    double stockPrice = 0;
    double strikePrice = 0;
    double priceL = 0;
    double priceH = 0;
    // The CSV holds days left, not the date: the expiry is that many calendar days after the
    // 計算日 (the day the rows are read).
    CTime expiry;
    CTime today;
    std::optional<double> quantity;
    std::optional<double> costPrice;
    bool operator==(const NewWarrant&) const = default;
};

// The record of a new warrant: `from` (what 追加 would store) with the CSV's figures over it.
CWarrant NewWarrantOver(const NewWarrant& figures, CWarrant from);

// Why an unmatched row is no new warrant.
enum class NewWarrantFault {
    NotRead,  // the table is not the window's own CSV (no 種別, 行使価格, 残り日数 columns)
    TotalRow,    // the CSV's 合計 row
    Missing,     // the cell of `faultColumn` is empty or its column is not there
    Unreadable,  // the cell of `faultColumn` holds no value a warrant can take
};

// The words the window's own CSV writes, so that its unmatched rows can be read as new
// warrants: the headers of the columns a new warrant needs beyond the quote fields (種別,
// 行使価格, 残り日数, and 数量, 取得単価 when there), the kind words, the 合計 row's label.
// Empty headers: unmatched rows are not read.
struct OwnCsvWords {
    std::vector<std::pair<CompareColumn, std::string>> headers;
    std::string call;
    std::string put;
    std::string total;
};

struct PastedRow {
    int cellRow = 0;  // the row of QuoteCells
    QuoteMatch match = QuoteMatch::Unmatched;
    int bookIndex = -1;               // the warrant, when matched
    std::vector<QuoteField> changed;  // the fields whose values differ
    std::vector<QuoteField> skipped;  // the cells that hold no value the field takes
    CWarrant updated;                 // the warrant with the row's values over it
    // An unmatched row that can be added as a new warrant; else why not.
    std::optional<NewWarrant> newWarrant;
    NewWarrantFault newFault = NewWarrantFault::NotRead;
    CompareColumn faultColumn = CompareColumn::Name;
};

struct QuotePlan {
    std::vector<PastedRow> rows;
    // The rows matched with a change, in row order.
    std::vector<const PastedRow*> Changes() const;
    // The unmatched rows that can be added as new warrants, in row order.
    std::vector<const PastedRow*> NewWarrants() const;
};

struct QuoteContext {
    CTime today;  // 計算日 of a row whose quotes change, when no column gives one (a midnight)
    QuoteDateReader readDate;
    OwnCsvWords ownCsv;
};

QuotePlan PlanQuotes(const QuoteCells& cells, const QuoteLayout& layout,
                     std::span<const CWarrant> book, const QuoteContext& context);

// How many days left a new warrant may have (a hundred years).
inline constexpr int kLongestDaysLeft = 36525;

// A quote cell read as the fields read a number (full width, "2,500", a trailing 円); nothing
// for a text that is none, or for a negative price.
std::optional<double> ReadQuoteNumber(std::string_view cell);
