/*
 * Lays a table of text cells over a book of warrants and works out what would change, without
 * touching the book. GuessQuoteLayout first gives the columns their fields, and PlanQuotes then
 * takes that layout and the same cells. It builds one BookLookup, sends the data rows through
 * PlanRow, and passes unmatched rows to ReadNewWarrant when the header shows the window's own CSV.
 * Repeats can only be known once the last row is read, so they are marked in passes after the row
 * loop. Callers take the outcome from Changes and NewWarrants, which filter on the match state
 * those passes leave behind.
 */
#include "QuoteMatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "LocalCalendar.h"
#include "NameFold.h"
#include "PositionRule.h"
#include "TrimBlanks.h"
#include "TypedNumber.h"
#include "WarrantCode.h"

namespace {

using F = QuoteField;

// Header words, folded (half width, lower case), without their unit in brackets.
const std::pair<std::string_view, QuoteField> kHeaderWords[] = {
    {"コード", F::Code},
    {"銘柄コード", F::Code},
    {"証券コード", F::Code},
    {"code", F::Code},
    {"名称", F::Name},
    {"銘柄名", F::Name},
    {"銘柄", F::Name},
    {"銘柄名称", F::Name},
    {"name", F::Name},
    {"買値", F::PriceL},
    {"買気配", F::PriceL},
    {"買気配値", F::PriceL},
    {"買い気配", F::PriceL},
    {"bid", F::PriceL},
    {"売値", F::PriceH},
    {"売気配", F::PriceH},
    {"売気配値", F::PriceH},
    {"売り気配", F::PriceH},
    {"ask", F::PriceH},
    {"原資産価値", F::StockPrice},
    {"原資産価格", F::StockPrice},
    {"原資産", F::StockPrice},
    {"株価", F::StockPrice},
    {"原資産株価", F::StockPrice},
    {"計算日", F::Today},
    {"日付", F::Today},
    {"基準日", F::Today},
    {"date", F::Today},
};

std::string_view Trimmed(std::string_view cell) {
    return TrimBlanks(cell, Blanks::Typed);
}

// The header's word without blanks and without a unit in brackets at its end ("買値[円]").
std::string HeaderWord(std::string_view cell) {
    // Blanks go before the bracket test, so "買値 [円]" and "買値[円]" both come out as "買値".
    // FindOwnColumns puts the CSV's header words through this same function, so a unit on either
    // side does not matter.
    std::string folded = FoldForSearch(Trimmed(cell));
    std::erase(folded, ' ');
    if (!folded.empty() && (folded.back() == ']' || folded.back() == ')')) {
        const std::size_t open = folded.find_last_of("[(");
        // A cell that is nothing but a bracketed text has its bracket at position 0 and is kept
        // whole; cutting there would leave an empty word.
        if (open != std::string::npos && open > 0) {
            folded.resize(open);
        }
    }
    return folded;
}

// Rows may have different lengths, so a column past the end of a short row reads as an empty cell.
// The row index must be valid. The view points into `cells`, which has to outlive it.
std::string_view CellAt(const QuoteCells& cells, std::size_t row, std::size_t column) {
    const auto& line = cells[row];
    return column < line.size() ? std::string_view(line[column]) : std::string_view();
}

std::size_t WidthOf(const QuoteCells& cells) {
    std::size_t width = 0;
    for (const auto& row : cells) {
        width = std::max(width, row.size());
    }
    return width;
}

// The book's warrants by folded code and by name, built once for a whole paste.
class BookLookup {
  public:
    explicit BookLookup(std::span<const CWarrant> book) {
        for (std::size_t i = 0; i < book.size(); ++i) {
            // Warrants without a code stay out of the code index, so a blank code can never find
            // them. The stored numbers are positions in the span given here, so the plan's
            // bookIndex holds only for a book in that same order.
            if (!book[i].m_Code.empty()) {
                m_ByCode.emplace(FoldCode(book[i].m_Code), static_cast<int>(i));
            }
            m_ByName.emplace(book[i].m_Name, static_cast<int>(i));
        }
    }
    std::vector<int> WithCode(std::string_view code) const {
        return Found(m_ByCode, FoldCode(code));
    }
    // Names are compared exactly, without the folding that codes get: a name in another width or
    // case does not match.
    std::vector<int> Named(std::string_view name) const { return Found(m_ByName, name); }

  private:
    template <class Map, class Key>
    static std::vector<int> Found(const Map& map, const Key& key) {
        std::vector<int> found;
        const auto [first, last] = map.equal_range(std::string(key));
        for (auto it = first; it != last; ++it) {
            found.push_back(it->second);
        }
        // An unordered_multimap gives equal keys in no promised order; sorting returns the indices
        // in book order.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::unordered_multimap<std::string, int> m_ByCode;
    std::unordered_multimap<std::string, int> m_ByName;
};

// What the cells of one column are, for a paste without a header.
struct ColumnLook {
    int filled = 0;
    int codes = 0;    // cells that are a warrant's code
    int names = 0;    // cells that are a warrant's name
    int numbers = 0;  // cells that read as a number
    int dates = 0;    // cells that read as a date and are no number
};

// Counts what the filled cells of one column could be. The counts overlap: a code made of digits
// adds to both `codes` and `numbers`, and GuessFromCells settles which one wins. Only numbers and
// dates exclude each other.
ColumnLook LookAt(const QuoteCells& cells, std::size_t column, const BookLookup& book,
                  const QuoteDateReader& readDate) {
    ColumnLook look;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const std::string_view cell = Trimmed(CellAt(cells, r, column));
        if (cell.empty()) {
            continue;
        }
        ++look.filled;
        const bool isNumber = ReadQuoteNumber(cell).has_value();
        look.codes += book.WithCode(cell).empty() ? 0 : 1;
        look.names += book.Named(cell).empty() ? 0 : 1;
        look.numbers += isNumber ? 1 : 0;
        // A cell that reads as a number is never offered as a date, so digits alone that could be
        // either count as a number. With no date reader set, no cell counts as a date.
        look.dates += !isNumber && readDate && readDate(cell) ? 1 : 0;
    }
    return look;
}

// Goes through the columns from left to right and gives each the first field whose test it passes.
// The order of the tests matters: codes come before numbers, or a column of numeric codes would be
// taken for a price.
QuoteLayout GuessFromCells(const QuoteCells& cells, const BookLookup& book,
                           const QuoteDateReader& readDate) {
    QuoteLayout layout;
    layout.columns.assign(WidthOf(cells), F::None);
    // Half of the filled cells is enough, so that warrants not yet in the book do not hide the
    // column: with 5 filled cells, 3 hits pass (6 >= 5) and 2 do not (4 >= 5). An empty column
    // never passes.
    const auto mostly = [](int hits, int filled) { return filled > 0 && hits * 2 >= filled; };
    const F numberFields[] = {F::PriceL, F::PriceH, F::StockPrice};
    // Number columns are told apart by position alone: the first is PriceL, the second PriceH, the
    // third StockPrice. A fourth stays None. Unlike codes and names, one filled cell that is no
    // number rules the column out.
    std::size_t nextNumber = 0;
    bool code = false, name = false, date = false;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const ColumnLook look = LookAt(cells, c, book, readDate);
        F& field = layout.columns[c];
        if (!code && mostly(look.codes, look.filled)) {
            field = F::Code;
            code = true;
        } else if (!name && mostly(look.names, look.filled)) {
            field = F::Name;
            name = true;
        } else if (look.filled > 0 && look.numbers == look.filled &&
                   nextNumber < std::size(numberFields)) {
            field = numberFields[nextNumber++];
        } else if (!date && look.filled > 0 && look.dates == look.filled) {
            field = F::Today;
            date = true;
        }
    }
    return layout;
}

// The warrants a row names: by its code, else by its exact name.
std::vector<int> CandidatesOf(std::string_view code, std::string_view name,
                              const BookLookup& book) {
    std::vector<int> found;
    if (!FoldCode(code).empty()) {
        found = book.WithCode(code);
    }
    // The name is tried only when the code is blank or unknown to the book. A code that several
    // warrants share is not narrowed down by the name; the row ends up Ambiguous.
    if (found.empty() && !Trimmed(name).empty()) {
        found = book.Named(Trimmed(name));
    }
    return found;
}

// Gives the record's member for a price field, so that PutCell and Differs handle the three prices
// in one branch. Null means the field is no price and the caller must deal with it itself.
double CWarrant::*NumberFieldOf(QuoteField field) {
    switch (field) {
        case F::PriceL:
            return &CWarrant::m_PriceL;
        case F::PriceH:
            return &CWarrant::m_PriceH;
        case F::StockPrice:
            return &CWarrant::m_StockPrice;
        default:
            return nullptr;
    }
}

// Puts one cell's value over the row's record; false when the cell holds none the field takes.
bool PutCell(QuoteField field, std::string_view cell, const QuoteContext& context, CWarrant& w) {
    // A cell that cannot be read leaves the record's value as it was. PlanRow then lists the field
    // as skipped and still applies the row's other cells.
    if (double CWarrant::*number = NumberFieldOf(field)) {
        const std::optional<double> value = ReadQuoteNumber(cell);
        if (value) {
            w.*number = *value;
        }
        return value.has_value();
    }
    if (field == F::Today) {
        // Calling an empty std::function throws, so a context without a date reader is caught here
        // and the cell counts as unreadable.
        const std::optional<CTime> day = context.readDate ? context.readDate(cell) : std::nullopt;
        if (day) {
            w.m_Today = *day;
        }
        return day.has_value();
    }
    if (field == F::Code) {
        const std::optional<std::string> code = ReadWarrantCode(cell);
        // A code that names the warrant in another width or case keeps the one stored.
        if (code && FoldCode(*code) != FoldCode(w.m_Code)) {
            w.m_Code = *code;
        }
        return code.has_value();
    }
    return true;  // the name only finds the warrant
}

// Compares exactly, which works because the updated record starts as a copy of the old one: a
// field no cell wrote is equal. Name and None never differ, so a name is never reported as
// changed.
bool Differs(QuoteField field, const CWarrant& a, const CWarrant& b) {
    if (double CWarrant::*number = NumberFieldOf(field)) {
        return a.*number != b.*number;
    }
    switch (field) {
        case F::Today:
            return a.m_Today != b.m_Today;
        case F::Code:
            return a.m_Code != b.m_Code;
        default:
            return false;
    }
}

// Works in two passes over the columns: the first collects the code and name needed to find the
// warrant, the second writes the cells over a copy of its record. The code or name may stand in
// any column, so nothing can be written before the first pass ends.
PastedRow PlanRow(const QuoteCells& cells, std::size_t r, const QuoteLayout& layout,
                  std::span<const CWarrant> book, const BookLookup& lookup,
                  const QuoteContext& context) {
    PastedRow row;
    row.cellRow = static_cast<int>(r);
    std::string_view code, name;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        if (layout.columns[c] == F::Code) {
            code = CellAt(cells, r, c);
        } else if (layout.columns[c] == F::Name) {
            name = CellAt(cells, r, c);
        }
    }
    const std::vector<int> found = CandidatesOf(code, name, lookup);
    // Without exactly one candidate there is no record to change: bookIndex stays -1 and `updated`
    // stays a default record, so `match` must be looked at before either is used.
    if (found.size() != 1) {
        row.match = found.empty() ? QuoteMatch::Unmatched : QuoteMatch::Ambiguous;
        return row;
    }
    row.match = QuoteMatch::Matched;
    row.bookIndex = found.front();
    const CWarrant& before = book[static_cast<std::size_t>(row.bookIndex)];
    row.updated = before;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const QuoteField field = layout.columns[c];
        const std::string_view cell = Trimmed(CellAt(cells, r, c));
        if (field == F::None || cell.empty()) {
            continue;  // an empty cell keeps the value
        }
        if (!PutCell(field, cell, context, row.updated)) {
            row.skipped.push_back(field);
        }
    }
    // New quotes without a day of their own are today's; a row that changes no quote (a code
    // filled in, the window's own CSV read back unedited) keeps its day.
    const bool dated =
        std::find(layout.columns.begin(), layout.columns.end(), F::Today) != layout.columns.end();
    const bool quoted = Differs(F::PriceL, before, row.updated) ||
                        Differs(F::PriceH, before, row.updated) ||
                        Differs(F::StockPrice, before, row.updated);
    if (!dated && quoted) {
        row.updated.m_Today = context.today;
    }
    // Runs after the day is set, so a day filled in from the context is listed too: a PriceL going
    // from 10 to 12 with no day column gives PriceL and, if the stored day is another one, Today.
    // A cell that repeats the stored value is no change.
    for (QuoteField field : kQuoteFields) {
        if (Differs(field, before, row.updated)) {
            row.changed.push_back(field);
        }
    }
    return row;
}

std::optional<std::size_t> ColumnOf(const QuoteLayout& layout, QuoteField field) {
    const auto at = std::find(layout.columns.begin(), layout.columns.end(), field);
    return at == layout.columns.end()
               ? std::nullopt
               : std::optional<std::size_t>(std::size_t(at - layout.columns.begin()));
}

// Where the window's own CSV has the columns a new warrant needs beyond the quote fields.
struct OwnColumns {
    std::optional<std::size_t> kind, strike, daysLeft, quantity, cost;
};

// Nothing when the table is not the own CSV: no header, or no 種別, 行使価格 or 残り日数.
std::optional<OwnColumns> FindOwnColumns(const QuoteCells& cells, const QuoteLayout& layout,
                                         const OwnCsvWords& words) {
    if (!layout.header || words.headers.empty() || cells.empty()) {
        return std::nullopt;
    }
    OwnColumns own;
    // Returns the address of the slot for a column, or null for a column that needs none, so other
    // entries in `words.headers` are passed over.
    const auto slotOf = [&](CompareColumn column) -> std::optional<std::size_t>* {
        switch (column) {
            case CompareColumn::Kind:
                return &own.kind;
            case CompareColumn::StrikePrice:
                return &own.strike;
            case CompareColumn::DaysLeft:
                return &own.daysLeft;
            case CompareColumn::Quantity:
                return &own.quantity;
            case CompareColumn::CostPrice:
                return &own.cost;
            default:
                return nullptr;
        }
    };
    for (std::size_t c = 0; c < cells.front().size(); ++c) {
        const std::string word = HeaderWord(cells.front()[c]);
        for (const auto& [column, header] : words.headers) {
            std::optional<std::size_t>* slot = slotOf(column);
            // The first column with a given word keeps the slot; a later one with the same word is
            // ignored.
            if (slot != nullptr && !*slot && word == HeaderWord(header)) {
                *slot = c;
            }
        }
    }
    // Quantity and cost may be absent, since a new warrant can do without a position.
    if (!own.kind || !own.strike || !own.daysLeft) {
        return std::nullopt;
    }
    return own;
}

// The CSV writer's 合計 row: its label, or its label with the forecast count in brackets.
bool IsTotalRow(std::string_view name, const std::string& total) {
    // Without the test for an empty label, a context that sets no label would turn every row with
    // an empty name into a total row.
    return !total.empty() && (name == total || name.starts_with(total + "（"));
}

// Reads an unmatched row of the own CSV as a new warrant, or says why it is none.
void ReadNewWarrant(const QuoteCells& cells, std::size_t r, const QuoteLayout& layout,
                    const OwnColumns& own, const QuoteContext& context, PastedRow& row) {
    using C = CompareColumn;
    // A column that is not there reads like an empty cell, so both end as Missing for a required
    // figure and as "not given" for an optional one.
    const auto cellAt = [&](std::optional<std::size_t> column) {
        return column ? Trimmed(CellAt(cells, r, *column)) : std::string_view();
    };
    // The first fault ends the reading, so a row reports one fault at most. The half-filled `w` is
    // dropped and `newWarrant` stays empty.
    const auto fail = [&](NewWarrantFault fault, C column) {
        row.newFault = fault;
        row.faultColumn = column;
    };
    const std::string_view nameCell = cellAt(ColumnOf(layout, F::Name));
    // Tested before the figures, or the total row would be reported for the first figure it lacks.
    // MarkRepeatedNewRows also relies on this fault to leave such rows out.
    if (IsTotalRow(nameCell, context.ownCsv.total)) {
        return fail(NewWarrantFault::TotalRow, C::Name);
    }
    NewWarrant w;
    w.today = context.today;
    // A name or code with a line break or a tab would split the settings file's line.
    const std::optional<std::string> name = ReadWarrantCode(nameCell);
    if (!name || name->empty()) {
        return fail(name ? NewWarrantFault::Missing : NewWarrantFault::Unreadable, C::Name);
    }
    w.name = *name;
    const std::string kind = FoldForSearch(cellAt(own.kind));
    if (kind.empty()) {
        return fail(NewWarrantFault::Missing, C::Kind);
    }
    // Both sides are folded, so the kind word may differ in width or case. Any third word is
    // refused here, which lets the next choice treat "not call" as put.
    if (kind != FoldForSearch(context.ownCsv.call) && kind != FoldForSearch(context.ownCsv.put)) {
        return fail(NewWarrantFault::Unreadable, C::Kind);
    }
    w.kind = kind == FoldForSearch(context.ownCsv.call) ? WarrantKind::Call : WarrantKind::Put;
    struct Figure {
        C column;
        std::optional<std::size_t> at;
        double NewWarrant::*member;
        bool positive;  // a share price or strike of 0 values nothing
    };
    const Figure figures[] = {
        {C::StockPrice, ColumnOf(layout, F::StockPrice), &NewWarrant::stockPrice, true},
        {C::StrikePrice, own.strike, &NewWarrant::strikePrice, true},
        {C::PriceL, ColumnOf(layout, F::PriceL), &NewWarrant::priceL, false},
        {C::PriceH, ColumnOf(layout, F::PriceH), &NewWarrant::priceH, false},
    };
    for (const Figure& figure : figures) {
        const std::string_view cell = cellAt(figure.at);
        const std::optional<double> value = ReadQuoteNumber(cell);
        // ReadQuoteNumber has already refused negatives, so `positive` only decides about 0: a
        // PriceL of 0 is taken, a strike of 0 is Unreadable.
        if (cell.empty() || !value || (figure.positive && *value <= 0)) {
            return fail(cell.empty() ? NewWarrantFault::Missing : NewWarrantFault::Unreadable,
                        figure.column);
        }
        w.*figure.member = *value;
    }
    const std::string_view daysCell = cellAt(own.daysLeft);
    const std::optional<double> days = ReadQuoteNumber(daysCell);
    // The days must be whole and at most kLongestDaysLeft: 30 gives the day 30 days after
    // `context.today`, while 12.5 and 40000 are refused. The limit is tested before the cast
    // because converting a double that does not fit an int is undefined.
    const std::optional<std::int64_t> expiry =
        days && *days == std::floor(*days) && *days <= kLongestDaysLeft
            ? LocalDaysLater(context.today.GetTime(), static_cast<int>(*days))
            : std::nullopt;
    if (!expiry) {
        return fail(daysCell.empty() ? NewWarrantFault::Missing : NewWarrantFault::Unreadable,
                    C::DaysLeft);
    }
    w.expiry = CTime(*expiry);
    const std::pair<C, std::optional<std::size_t>> positions[] = {{C::Quantity, own.quantity},
                                                                  {C::CostPrice, own.cost}};
    for (const auto& [column, at] : positions) {
        const std::string_view cell = cellAt(at);
        if (cell.empty()) {
            continue;  // no position
        }
        const std::optional<double> value = ReadQuoteNumber(cell);
        const PositionVerdict verdict =
            value ? JudgePosition(column, *value) : PositionVerdict::OutOfRange;
        // Three outcomes: OutOfRange, or a cell that is no number, rejects the whole row; Store
        // keeps the value; any other verdict leaves the figure unset without a fault.
        if (verdict == PositionVerdict::OutOfRange) {
            return fail(NewWarrantFault::Unreadable, column);
        }
        if (verdict == PositionVerdict::Store) {
            (column == C::Quantity ? w.quantity : w.costPrice) = *value;
        }
    }
    // The code is optional: without a code column the new warrant simply has none. A code that
    // cannot be read still rejects the row.
    if (const std::optional<std::size_t> at = ColumnOf(layout, F::Code)) {
        const std::optional<std::string> code = ReadWarrantCode(cellAt(at));
        if (!code) {
            return fail(NewWarrantFault::Unreadable, C::Code);
        }
        w.code = *code;
    }
    // Success does not touch `newFault`, which still says NotRead. Readers of the row must
    // therefore test `newWarrant` first and look at the fault only when it is empty.
    row.newWarrant = std::move(w);
}

// Two unmatched rows with one name or one code would be two new warrants of one: neither is.
void MarkRepeatedNewRows(QuotePlan& plan, const QuoteCells& cells, const QuoteLayout& layout) {
    const std::optional<std::size_t> nameAt = ColumnOf(layout, F::Name);
    const std::optional<std::size_t> codeAt = ColumnOf(layout, F::Code);
    // A name and a code never meet as one key.
    using Key = std::pair<F, std::string>;
    // A row has up to two keys, shaped as the lookup shapes them: the name trimmed but exact, the
    // code folded. Blank ones give no key, so rows without a code do not count as repeats of each
    // other.
    const auto keysOf = [&](const PastedRow& row) {
        const auto r = static_cast<std::size_t>(row.cellRow);
        std::vector<Key> keys;
        if (nameAt && !Trimmed(CellAt(cells, r, *nameAt)).empty()) {
            keys.emplace_back(F::Name, std::string(Trimmed(CellAt(cells, r, *nameAt))));
        }
        if (codeAt && !FoldCode(CellAt(cells, r, *codeAt)).empty()) {
            keys.emplace_back(F::Code, FoldCode(CellAt(cells, r, *codeAt)));
        }
        return keys;
    };
    std::map<Key, int> rowsOf;
    for (const PastedRow& row : plan.rows) {
        // Rows that failed to read are counted as well: a faulty row named X also stops a good row
        // named X.
        if (row.match == QuoteMatch::Unmatched && row.newFault != NewWarrantFault::TotalRow) {
            for (const Key& key : keysOf(row)) {
                ++rowsOf[key];
            }
        }
    }
    for (PastedRow& row : plan.rows) {
        if (row.match != QuoteMatch::Unmatched || row.newFault == NewWarrantFault::TotalRow) {
            continue;
        }
        for (const Key& key : keysOf(row)) {
            // One shared key is enough. For the rows (X, 1), (X, 2) and (Y, 2), name X and code 2
            // both count 2, so all three are Repeated. Counting is finished by now, so changing
            // `match` here cannot affect the rows that follow.
            if (rowsOf[key] > 1) {
                row.match = QuoteMatch::Repeated;
                row.newWarrant.reset();
            }
        }
    }
}

}  // namespace

// Members not set here keep what `from` holds. Quantity and cost are assigned even when unset, so
// a position in `from` does not carry over. The mid price is worked out, as the figures hold none:
// 10 and 12 give 11.
CWarrant NewWarrantOver(const NewWarrant& figures, CWarrant from) {
    from.m_Name = figures.name;
    from.m_Code = figures.code;
    from.m_Kind = figures.kind;
    from.m_StockPrice = figures.stockPrice;
    from.m_StrikePrice = figures.strikePrice;
    from.m_PriceL = figures.priceL;
    from.m_PriceH = figures.priceH;
    from.m_MidPrice = (figures.priceH + figures.priceL) * 0.5;
    from.m_Expiry = figures.expiry;
    from.m_Today = figures.today;
    from.m_Quantity = figures.quantity;
    from.m_CostPrice = figures.costPrice;
    return from;
}

QuoteField FieldOfHeaderWord(std::string_view cell) {
    const std::string word = HeaderWord(cell);
    // The whole word must be equal, so "銘柄" and "銘柄コード" do not get in each other's way and the
    // table's order is free.
    for (const auto& [text, field] : kHeaderWords) {
        if (word == text) {
            return field;
        }
    }
    return F::None;
}

QuoteLayout GuessQuoteLayout(const QuoteCells& cells, std::span<const CWarrant> book,
                             const QuoteDateReader& readDate) {
    if (cells.empty()) {
        return {};
    }
    QuoteLayout layout;
    layout.columns.assign(WidthOf(cells), F::None);
    // The first row may be shorter than the widest one; the columns beyond it stay None.
    for (std::size_t c = 0; c < cells.front().size(); ++c) {
        const F field = FieldOfHeaderWord(cells.front()[c]);
        // When two headers mean the same field, the leftmost gets it: with "買値" and "買気配" side by
        // side, the second column stays None.
        const bool taken =
            std::find(layout.columns.begin(), layout.columns.end(), field) != layout.columns.end();
        if (field != F::None && !taken) {
            layout.columns[c] = field;
            layout.header = true;
        }
    }
    // A single known word makes the first row a header. The cells are then not looked at, so
    // columns with unknown headers stay unused.
    if (layout.header) {
        return layout;
    }
    return GuessFromCells(cells, BookLookup(book), readDate);
}

QuotePlan PlanQuotes(const QuoteCells& cells, const QuoteLayout& layout,
                     std::span<const CWarrant> book, const QuoteContext& context) {
    QuotePlan plan;
    const BookLookup lookup(book);
    const std::optional<OwnColumns> own = FindOwnColumns(cells, layout, context.ownCsv);
    std::map<int, int> rowsOf;  // how many rows name each warrant
    for (std::size_t r = layout.header ? 1 : 0; r < cells.size(); ++r) {
        PastedRow row = PlanRow(cells, r, layout, book, lookup, context);
        if (row.match == QuoteMatch::Matched) {
            ++rowsOf[row.bookIndex];
        } else if (row.match == QuoteMatch::Unmatched && own) {
            ReadNewWarrant(cells, r, layout, *own, context, row);
        }
        plan.rows.push_back(std::move(row));
    }
    // This pass handles unmatched rows and the loop below matched ones, so neither sees what the
    // other marks.
    MarkRepeatedNewRows(plan, cells, layout);
    for (PastedRow& row : plan.rows) {
        if (row.match == QuoteMatch::Matched && rowsOf[row.bookIndex] > 1) {
            row.match = QuoteMatch::Repeated;
            // Clearing `changed` drops the changes this row would have made. `updated` still holds
            // them, so it must not be stored for a Repeated row.
            row.changed.clear();
        }
    }
    return plan;
}

// The pointers lead into `rows`: they hold only while the plan lives and its rows are neither
// added to nor removed.
std::vector<const PastedRow*> QuotePlan::Changes() const {
    std::vector<const PastedRow*> changes;
    for (const PastedRow& row : rows) {
        if (row.match == QuoteMatch::Matched && !row.changed.empty()) {
            changes.push_back(&row);
        }
    }
    return changes;
}

std::vector<const PastedRow*> QuotePlan::NewWarrants() const {
    std::vector<const PastedRow*> added;
    for (const PastedRow& row : rows) {
        if (row.match == QuoteMatch::Unmatched && row.newWarrant) {
            added.push_back(&row);
        }
    }
    return added;
}

// Guessing columns, reading cells and reading new warrants all go through here, so they agree on
// what a number is. One negative cell is thus enough to keep a column from being guessed as a
// price. Zero is accepted.
std::optional<double> ReadQuoteNumber(std::string_view cell) {
    const std::optional<double> value =
        ParseNumber(FoldNumberWidth(cell), /*acceptNonFinite=*/false, NumberUnit::Yen);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return value;
}
