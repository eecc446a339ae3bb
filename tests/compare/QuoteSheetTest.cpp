// Quotes as a broker's page, a spreadsheet or this program's own copy gives them: the text read
// into cells (tab, comma, quotes, UTF-8 with and without its mark, CP932, UTF-16LE), the
// columns guessed from a header's words or from the cells, each row matched to a warrant by
// code, else by exact name, and what each row changes; rows that match nothing, match two
// warrants, or name a warrant another row names too change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InTimeZone.h"
#include "LocalCalendar.h"
#include "QuoteMatch.h"
#include "SheetReading.h"
#include "TextCodec.h"
#include "WarrantFixture.h"

namespace {

using F = QuoteField;
using pricing_test::kToday;
using pricing_test::MakeWarrant;

// Midnight UTC of 2024-01-18, the same day that ReadDay gives for its one date. The plans below
// list Today as changed when a row moves to it, so it has to differ from kToday, the day each book
// record starts with.
constexpr CTime kPasteDay{1705276800 + 3 * 86400};

// Each record starts with the quotes 9 and 10. A pasted 買値 of 9 is therefore no change, while 2500
// is one; the tests rely on this to tell a read value from a changed one. An empty code leaves the
// name as the one way to match.
CWarrant Coded(const char* name, const char* code) {
    CWarrant w = MakeWarrant({.kind = 0, .strike = 1000, .priceL = 9, .priceH = 10});
    w.m_Name = name;
    w.m_Code = code;
    w.m_Today = kToday;
    return w;
}

// The order counts, since tests compare bookIndex with it. The last two records share a name and
// have no code, so a row naming them cannot be settled.
std::vector<CWarrant> Book() {
    return {Coded("ソニー コール", "1234"), Coded("トヨタ コール", "A5678"),
            Coded("任天堂 コール", ""), Coded("同名", ""), Coded("同名", "")};
}

// "2024/01/18" and nothing else, as a stand-in for the pickers' rule.
std::optional<CTime> ReadDay(std::string_view cell) {
    // One exact spelling is a date and all other text is none. Numbers and codes thus never pass
    // for a date while the columns are guessed, and 来週 is a cell that cannot be read.
    if (cell == "2024/01/18") {
        return kPasteDay;
    }
    return std::nullopt;
}

// Runs the whole path from raw bytes to plan: decode, split into cells, guess the columns, match
// the rows. The default book is a temporary that ends with the calling statement, so the tests
// look at the records the plan itself holds. OwnCsvPlan below is the same path with the words of
// the program's own CSV.
QuotePlan Plan(const std::string& text, const std::vector<CWarrant>& book = Book()) {
    const QuoteCells cells = ReadSheetText(DecodeSheetBytes(text));
    const QuoteLayout layout = GuessQuoteLayout(cells, book, ReadDay);
    return PlanQuotes(cells, layout, book, {.today = kPasteDay, .readDate = ReadDay, .ownCsv = {}});
}

}  // namespace

// In "2,500\t1" the tab is the separator, so the comma stays inside the number. A leading
// apostrophe is dropped before "=1+2" and "-x", where it guards a formula, but kept before "abc",
// where it is part of the text. A line of nothing but a comma counts as blank.
TEST(SheetReading, FormatsAsSpreadsheetsAndPagesGiveThem) {
    const std::string cp932Name = *EncodeCp932("ソニー");
    const struct {
        const char* what;
        std::string bytes;
        QuoteCells cells;
    } cases[] = {
        {"tabs", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"commas, LF", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"tabs win over commas", "2,500\t1\n", {{"2,500", "1"}}},
        {"quoted", "\"2,500\",\"say \"\"hi\"\"\"\n", {{"2,500", "say \"hi\""}}},
        {"a break inside quotes", "\"a\r\nb\",c\r\n", {{"a\r\nb", "c"}}},
        {"blank lines dropped, empty cells kept", "a,,b\n\n,\n\r\nc\n", {{"a", "", "b"}, {"c"}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF名称,買値\r\n", {{"名称", "買値"}}},
        {"UTF-8", "名称\t買値\n", {{"名称", "買値"}}},
        {"CP932", cp932Name + ",1\r\n", {{"ソニー", "1"}}},
        {"UTF-16LE", std::string("\xFF\xFE", 2) + EncodeUtf16Le("名称\t1\n"), {{"名称", "1"}}},
        {"a guarded formula is text again", "'=1+2,'-x,'abc\n", {{"=1+2", "-x", "'abc"}}},
        {"old Mac line ends", "a\rb\r", {{"a"}, {"b"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadSheetText(DecodeSheetBytes(c.bytes)), c.cells) << c.what;
    }
}

// The cells are those most easily lost on the way: a formula, a negative number, a cell with
// comma, quotes and line break, and an apostrophe that belongs to the text. The row with the line
// break goes through the CSV form only, the first two through the tab form as well.
TEST(SheetReading, TheProgramsOwnCsvReadsBackCellForCell) {
    const PriceSheet sheet = {
        {"名称", "買値", "銘柄コード"}, {"=SUM(A1)", "2500", "-12"}, {"a,\"b\"\nc", "", "'x"}};
    EXPECT_EQ(ReadSheetText(DecodeSheetBytes(SheetAsCsv(sheet))), sheet);
    EXPECT_EQ(ReadSheetText(DecodeSheetBytes(SheetAsTabText({sheet[0], sheet[1]}))),
              (PriceSheet{sheet[0], sheet[1]}));
}

// Width, case, outer spaces and a unit in brackets make no difference. The word must still match
// as a whole: 損益分岐株価 ends in 株価 and yet is no stock price.
TEST(QuoteLayout, HeaderWordsFullAndHalfWidth) {
    const struct {
        const char* word;
        QuoteField field;
    } cases[] = {
        {"銘柄コード", F::Code},
        {"ｺｰﾄﾞ", F::Code},
        {"Code", F::Code},
        {"名称", F::Name},
        {"銘柄名", F::Name},
        {"買値", F::PriceL},
        {"買気配", F::PriceL},
        {"ＢＩＤ", F::PriceL},
        {"売値[円]", F::PriceH},
        {" Ask ", F::PriceH},
        {"原資産価値", F::StockPrice},
        {"株価（円）", F::StockPrice},
        {"計算日", F::Today},
        {"行使価格", F::None},
        {"損益分岐株価", F::None},
        {"買値　", F::PriceL},
        {"", F::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldOfHeaderWord(c.word), c.field) << c.word;
    }
}

TEST(QuoteLayout, WithoutAHeaderCodesNamesThenNumbersInOrder) {
    // The first column holds codes of the book, so it is Code although 1234 is also a number. "x"
    // and "y" are no names in the book, which leaves that column without a field. The number
    // columns left are then taken from left to right as 買値, 売値 and 原資産価値.
    const QuoteCells cells = {{"1234", "x", "9.5", "10", "1,050", "2024/01/18"},
                              {"A5678", "y", "4", "5", "980", "2024/01/18"}};
    const QuoteLayout layout = GuessQuoteLayout(cells, Book(), ReadDay);
    EXPECT_FALSE(layout.header);
    EXPECT_EQ(layout.columns,
              (std::vector<F>{F::Code, F::None, F::PriceL, F::PriceH, F::StockPrice, F::Today}));
    // With names the book knows, the first column is Name, and the single number column becomes
    // 買値.
    const QuoteCells named = {{"ソニー コール", "9.5"}, {"トヨタ コール", "4"}};
    EXPECT_EQ(GuessQuoteLayout(named, Book(), ReadDay).columns,
              (std::vector<F>{F::Name, F::PriceL}));
}

TEST(QuotePlan, MatchesByCodeElseByExactNameAndReadsNumbersAsTheFieldsDo) {
    const QuotePlan plan = Plan(
        "コード,名称,買値,売値,原資産価値\n"
        "１２３４,別の名前,\"2,500\",２６００円,1050\n"  // by code, the name ignored
        "a5678,,9,10.5,\n"                               // by code, folded; an empty cell kept
        ",任天堂 コール,-,12,abc\n"                      // by name; "-" and "abc" skipped
        "9999,トヨタ コール,1,1,1\n"                     // an unknown code: by name, repeated
        ",同名,1,2,3\n"                                  // two warrants of this name
        ",無い名前,1,2,3\n");
    // The header is not counted, and rows that change nothing stay in the plan so that they can be
    // shown.
    ASSERT_EQ(plan.rows.size(), 6u);
    const PastedRow& sony = plan.rows[0];
    EXPECT_EQ(sony.match, QuoteMatch::Matched);
    EXPECT_EQ(sony.bookIndex, 0);
    EXPECT_EQ(sony.updated.m_PriceL, 2500.0);
    EXPECT_EQ(sony.updated.m_PriceH, 2600.0);
    EXPECT_EQ(sony.updated.m_StockPrice, 1050.0);
    EXPECT_EQ(sony.updated.m_Today, kPasteDay);  // new quotes, no 計算日: the day of the paste
    EXPECT_EQ(sony.updated.m_Name, "ソニー コール");
    // Only fields whose value differs from the book are listed. The code and the name are absent:
    // the code is the same once folded, and a name in a row matched by code is not taken over.
    EXPECT_EQ(sony.changed, (std::vector<F>{F::PriceL, F::PriceH, F::StockPrice, F::Today}));
    const PastedRow& toyota = plan.rows[1];
    // Row 1 reaches トヨタ コール by its code and row 3 by its name. Neither is preferred, so both are
    // dropped, even though the quotes of row 1 can be read.
    EXPECT_EQ(toyota.match, QuoteMatch::Repeated);  // row 4 names it too
    EXPECT_TRUE(toyota.changed.empty());
    EXPECT_EQ(plan.rows[3].match, QuoteMatch::Repeated);
    const PastedRow& nintendo = plan.rows[2];
    EXPECT_EQ(nintendo.match, QuoteMatch::Matched);
    EXPECT_EQ(nintendo.updated.m_PriceL, 9.0);  // "-" is no number: kept
    EXPECT_EQ(nintendo.updated.m_PriceH, 12.0);
    // A cell that holds text but no number is reported here, unlike the empty cell, and does not
    // stop the rest of the row: 売値 still goes from 10 to 12.
    EXPECT_EQ(nintendo.skipped, (std::vector<F>{F::PriceL, F::StockPrice}));
    EXPECT_EQ(plan.rows[4].match, QuoteMatch::Ambiguous);
    EXPECT_EQ(plan.rows[5].match, QuoteMatch::Unmatched);
    ASSERT_EQ(plan.Changes().size(), 2u);
    // Changes() points into plan.rows, so the pointers are good only as long as the plan lives.
    EXPECT_EQ(plan.Changes()[0], &plan.rows[0]);
    EXPECT_EQ(plan.Changes()[1], &plan.rows[2]);
}

// Both rows quote 9, which the book already holds, so the date is the only thing that can change.
TEST(QuotePlan, ADateColumnIsReadAndABadDateIsSkipped) {
    const QuotePlan plan = Plan(
        "名称\t買値\t計算日\nソニー コール\t9\t2024/01/18\n"
        "トヨタ コール\t9\t来週\n");
    EXPECT_EQ(plan.rows[0].updated.m_Today, kPasteDay);
    EXPECT_EQ(plan.rows[0].changed, std::vector<F>{F::Today});
    EXPECT_EQ(plan.rows[1].updated.m_Today, kToday);  // kept, not the day of the paste
    EXPECT_EQ(plan.rows[1].skipped, std::vector<F>{F::Today});
    EXPECT_TRUE(plan.rows[1].changed.empty());
}

// The code is not in the book, so the row is found by its name and the new code is stored. The
// apostrophe before "=" is removed on reading, so the code does not keep it.
TEST(QuotePlan, ACodeNamedRowFillsTheCodeAndAFormulaLikeCodeIsText) {
    const QuotePlan plan = Plan("\xEF\xBB\xBF名称,銘柄コード\r\n任天堂 コール,'=1+2\r\n");
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0].updated.m_Code, "=1+2");
    EXPECT_EQ(plan.rows[0].changed, std::vector<F>{F::Code});  // no new quote: the day kept
}

// ---- unmatched rows of the window's own CSV as new warrants --------------------------------

namespace {

// These are the columns that FieldOfHeaderWord does not cover; 行使価格, for one, gives None there.
// The words for call, put and total are compared with the cells of the rows.
const OwnCsvWords kOwnCsv = {.headers = {{CompareColumn::Kind, "種別"},
                                         {CompareColumn::StrikePrice, "行使価格"},
                                         {CompareColumn::DaysLeft, "残り日数"},
                                         {CompareColumn::Quantity, "数量"},
                                         {CompareColumn::CostPrice, "取得単価"}},
                             .call = "コール",
                             .put = "プット",
                             .total = "合計"};

// The days left in a row are counted from today, so a test can choose the day that expiries start
// from.
QuotePlan OwnCsvPlan(const std::string& text, CTime today = kPasteDay) {
    const QuoteCells cells = ReadSheetText(DecodeSheetBytes(text));
    const QuoteLayout layout = GuessQuoteLayout(cells, Book(), ReadDay);
    return PlanQuotes(cells, layout, Book(),
                      {.today = today, .readDate = ReadDay, .ownCsv = kOwnCsv});
}

// Ten columns, so each row put under this header needs nine commas to keep its cells in place.
const std::string kOwnHeader =
    "名称,種別,原資産価値,行使価格,残り日数,買値,売値,数量,取得単価,銘柄コード\n";

}  // namespace

TEST(NewWarrantRows, AWholeRowOfTheOwnCsvIsANewWarrantWithItsFigures) {
    const QuotePlan plan = OwnCsvPlan(kOwnHeader +
                                      "新顔 コール,コール,\"1,000\",1100,30,4.5,5,1000,4.2,N1\n"
                                      "新顔 プット,ﾌﾟｯﾄ,1000,900,0,1.5,1.6,,,\n"
                                      "ソニー コール,プット,1,2,3,4.5,5.5,,,1234\n");
    ASSERT_EQ(plan.NewWarrants().size(), 2u);
    const NewWarrant& call = *plan.rows[0].newWarrant;
    EXPECT_EQ(call.name, "新顔 コール");
    EXPECT_EQ(call.kind, WarrantKind::Call);
    EXPECT_EQ(call.stockPrice, 1000.0);
    EXPECT_EQ(call.strikePrice, 1100.0);
    EXPECT_EQ(call.priceL, 4.5);
    EXPECT_EQ(call.priceH, 5.0);
    EXPECT_EQ(call.quantity, 1000.0);
    EXPECT_EQ(call.costPrice, 4.2);
    EXPECT_EQ(call.code, "N1");
    EXPECT_EQ(call.today, kPasteDay);
    // The expiry is derived: 30 days left, counted in calendar days from the day of the paste.
    EXPECT_EQ(call.expiry, CTime(*LocalDaysLater(kPasteDay.GetTime(), 30)));
    const NewWarrant& put = *plan.rows[1].newWarrant;
    EXPECT_EQ(put.kind, WarrantKind::Put);  // the kind word in half width
    EXPECT_EQ(put.expiry, kPasteDay);       // expires on the day it is read
    // An empty optional cell gives no value, not a zero, and is no fault.
    EXPECT_FALSE(put.quantity.has_value());
    EXPECT_FALSE(put.costPrice.has_value());
    // A matched row never takes the kind, the strike or the days of the CSV.
    EXPECT_EQ(plan.rows[2].match, QuoteMatch::Matched);
    // The row says プット with strike 2, but the record matched by code 1234 stays a call with strike
    // 1000.
    EXPECT_EQ(plan.rows[2].updated.m_Kind, WarrantKind::Call);
    EXPECT_EQ(plan.rows[2].updated.m_StrikePrice, 1000.0);
    EXPECT_FALSE(plan.rows[2].newWarrant.has_value());

    // The record: the CSV's figures over what 追加 gives; the rest of `from` kept.
    CWarrant from = MakeWarrant({.kind = 1, .strike = 1, .priceL = 1, .priceH = 1});
    // The ratio has no column in the CSV, so it must come through from this record. The name set
    // next must be replaced.
    from.m_Ratio = 0.1;
    from.m_Name = "メイン画面の名前";
    const CWarrant record = NewWarrantOver(call, from);
    EXPECT_EQ(record.m_Name, "新顔 コール");
    EXPECT_EQ(record.m_Kind, WarrantKind::Call);
    EXPECT_EQ(record.m_StrikePrice, 1100.0);
    // The mid price is not in the CSV either, but it follows the new quotes: (4.5 + 5) / 2 = 4.75,
    // not the 1 of `from`.
    EXPECT_EQ(record.m_MidPrice, 4.75);
    EXPECT_EQ(record.m_Expiry, call.expiry);
    EXPECT_EQ(record.m_Today, kPasteDay);
    EXPECT_EQ(record.m_Ratio, 0.1);
    EXPECT_EQ(record.m_Quantity, 1000.0);
    EXPECT_EQ(record.m_Code, "N1");
}

TEST(NewWarrantRows, ARowThatCannotBeAWarrantSaysWhy) {
    using C = CompareColumn;
    using Fault = NewWarrantFault;
    // Apart from the 合計 rows, each row is whole but for one cell, so the reported column is
    // certain. An empty required cell is Missing, one with an unusable value Unreadable. 合計 is
    // recognised before the other cells count: the first row lacks nearly all of them and the
    // second has them filled, yet both are TotalRow.
    const struct {
        const char* row;
        Fault fault;
        C column;
    } cases[] = {
        {"合計,,,,,,,1000,,", Fault::TotalRow, C::Name},
        {"合計（予測 2銘柄）,コール,1,1,1,1,1,,,", Fault::TotalRow, C::Name},
        {",コール,1000,1100,30,4,5,,,", Fault::Missing, C::Name},
        {"\"改行\n入り\",コール,1000,1100,30,4,5,,,", Fault::Unreadable, C::Name},
        {"種別なし,,1000,1100,30,4,5,,,", Fault::Missing, C::Kind},
        {"別の種別,ワラント,1000,1100,30,4,5,,,", Fault::Unreadable, C::Kind},
        {"株価ゼロ,コール,0,1100,30,4,5,,,", Fault::Unreadable, C::StockPrice},
        {"行使価格なし,コール,1000,,30,4,5,,,", Fault::Missing, C::StrikePrice},
        {"負の行使価格,コール,1000,-5,30,4,5,,,", Fault::Unreadable, C::StrikePrice},
        {"端数の日,コール,1000,1100,30.5,4,5,,,", Fault::Unreadable, C::DaysLeft},
        {"遠すぎる日,コール,1000,1100,99999,4,5,,,", Fault::Unreadable, C::DaysLeft},
        {"過ぎた日,コール,1000,1100,-1,4,5,,,", Fault::Unreadable, C::DaysLeft},
        {"売値なし,コール,1000,1100,30,4,,,,", Fault::Missing, C::PriceH},
        {"端数の数量,コール,1000,1100,30,4,5,1.5,,", Fault::Unreadable, C::Quantity},
        {"大きな単価,コール,1000,1100,30,4,5,,1e12,", Fault::Unreadable, C::CostPrice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QuotePlan plan = OwnCsvPlan(kOwnHeader + c.row + "\n");
        ASSERT_EQ(plan.rows.size(), 1u);
        EXPECT_EQ(plan.rows[0].match, QuoteMatch::Unmatched);
        EXPECT_FALSE(plan.rows[0].newWarrant.has_value());
        EXPECT_EQ(plan.rows[0].newFault, c.fault);
        EXPECT_EQ(plan.rows[0].faultColumn, c.column);
    }
}

// One shared key is enough: the first pair differs in code and kind but shares a name, the second
// differs in name but shares a code, as ｚ９ folds to Z9. A missing code is no key, so the fifth row
// stands alone. The two 合計 rows keep their own fault.
TEST(NewWarrantRows, TwoRowsOfOneNameOrOneCodeAreRepeatsNotTwoWarrants) {
    const QuotePlan plan = OwnCsvPlan(kOwnHeader +
                                      "同じ名前,コール,1000,1100,30,4,5,,,X1\n"
                                      "同じ名前,プット,1000,900,30,4,5,,,X2\n"
                                      "別名A,コール,1000,1100,30,4,5,,,Z9\n"
                                      "別名B,コール,1000,1100,30,4,5,,,ｚ９\n"
                                      "一つだけ,コール,1000,1100,30,4,5,,,\n"
                                      "合計,,,,,,,,,\n"
                                      "合計,,,,,,,,,\n");
    ASSERT_EQ(plan.rows.size(), 7u);
    for (int r : {0, 1, 2, 3}) {
        EXPECT_EQ(plan.rows[r].match, QuoteMatch::Repeated) << r;
        EXPECT_FALSE(plan.rows[r].newWarrant.has_value()) << r;
    }
    ASSERT_EQ(plan.NewWarrants().size(), 1u);
    EXPECT_EQ(plan.NewWarrants()[0], &plan.rows[4]);
    EXPECT_EQ(plan.rows[5].newFault, NewWarrantFault::TotalRow);
}

TEST(NewWarrantRows, OnlyTheOwnCsvsRowsAreRead) {
    // A broker's quotes (no 種別, 行使価格 or 残り日数), a paste without a header.
    for (const char* text :
         {"銘柄名,買値,売値\n新顔 コール,4,5\n", "新顔 コール\tコール\t1000\n"}) {
        SCOPED_TRACE(text);
        const QuotePlan plan = OwnCsvPlan(text);
        ASSERT_FALSE(plan.rows.empty());
        // The last row is the data row whether or not the text has a header.
        EXPECT_EQ(plan.rows.back().match, QuoteMatch::Unmatched);
        EXPECT_EQ(plan.rows.back().newFault, NewWarrantFault::NotRead);
        EXPECT_TRUE(plan.NewWarrants().empty());
    }
}

TEST(NewWarrantRows, TheExpiryIsTheCalendarDayAcrossSummerTime) {
    const test_support::InTimeZone zone("America/New_York");
    // Comes after the zone is set and before the first LocalMidnight, so that the dates below are
    // worked out in New York time.
    RefreshLocalTimeZone();
    // 2024-03-09: the clocks go forward on the 10th, so 2 days are 47 hours.
    const CTime today(*LocalMidnight(2024, 3, 9));
    const QuotePlan plan = OwnCsvPlan(kOwnHeader + "新顔,コール,1000,1100,2,4,5,,,\n", today);
    ASSERT_EQ(plan.NewWarrants().size(), 1u);
    EXPECT_EQ(plan.rows[0].newWarrant->expiry, CTime(*LocalMidnight(2024, 3, 11)));
    // From the 9th to the 10th is 24 hours, from the 10th to the 11th only 23. Adding 2 * 86400
    // seconds instead would give 01:00 on the 11th, which is not the midnight an expiry has to be.
    EXPECT_EQ(plan.rows[0].newWarrant->expiry.GetTime() - today.GetTime(), 47 * 3600);
}
