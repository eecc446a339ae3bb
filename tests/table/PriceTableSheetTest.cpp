// The price table as text: labels, the copied tab-separated text and the CSV bytes of a small
// table, and the guard that keeps a name from running as a spreadsheet formula.
#include <gtest/gtest.h>

#include <cmath>

#include "CommaLocale.h"
#include "LocalCalendar.h"
#include "PriceTableSheet.h"

namespace {

// Two share prices against two volatilities on 19 January 2027, the expiry; the lower row is
// the current share price, the upper one the break-even row.
PriceTable SmallTable() {
    PriceTable table;
    const CTime day(*LocalMidnight(2027, 1, 19) + 10 * 3600);
    table.stockPrices = {1020, 1000};
    table.columns = {{31.8, day, 30}, {25.44, day, 30}};
    table.cells = {{6.123, 22.46}, {5.0, 0.0}, {5.0, 0.0}, {3.9, -22.0}};
    table.currentRow = 1;
    table.currentColumn = 0;
    table.breakEvenRow = 0;
    table.daysLeft = 30;
    return table;
}

const char* const kName = "=HYPERLINK(\"http://x\",1)";

}  // namespace

TEST(PriceTableSheet, NumbersAsTheMainWindowRoundsThem) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {8.70801, "8.71"},   {0.125, "0.13"},  {-1.2345, "-1.23"},
        {1.005, "1.00"},     {-0.004, "0.00"}, {74.1602, "74.16"},
        {1e6, "1000000.00"}, {NAN, "nan"},     {INFINITY, "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableNumberText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(TablePriceText(1000), "1000");
    EXPECT_EQ(TablePriceText(1013.5), "1013.5");
    EXPECT_EQ(TablePriceText(1013.456), "1013.46");
}

TEST(PriceTableSheet, LabelsCarryTheMarks) {
    const PriceTable table = SmallTable();
    EXPECT_EQ(ColumnLabel(table, PriceTableKind::Volatility, 0), "31.80% 現在");
    EXPECT_EQ(ColumnLabel(table, PriceTableKind::Volatility, 1), "25.44%");
    EXPECT_EQ(ColumnLabel(table, PriceTableKind::Date, 0), "2027/01/19 計算日");
    EXPECT_EQ(ColumnLabel(table, PriceTableKind::Date, 1), "2027/01/19");
    EXPECT_EQ(RowMarks(table, 0), "損益分岐");
    EXPECT_EQ(RowMarks(table, 1), "現在");
    PriceTable both = table;
    both.breakEvenRow = 1;
    EXPECT_EQ(RowMarks(both, 1), "現在・損益分岐");
    EXPECT_EQ(RowMarks(both, 0), "");
    // The expiry break-even is no mark of a table without an expiry column.
    PriceTable earlier = table;
    earlier.daysLeft = 60;
    EXPECT_EQ(RowMarks(earlier, 0), "");
}

TEST(PriceTableSheet, CopiedTextIsTabSeparated) {
    const std::string text =
        SheetAsTabText(BuildSheet(SmallTable(), PriceTableKind::Volatility, kName));
    EXPECT_EQ(text,
              "'=HYPERLINK(\"http://x\",1)\t株価×ボラティリティ\t評価日 2027/01/19\n"
              "株価\t31.80% 現在 価格\t31.80% 現在 騰落率[%]\t25.44% 価格\t25.44% 騰落率[%]\t印\n"
              "1020\t6.12\t22.46\t5.00\t0.00\t損益分岐\n"
              "1000\t5.00\t0.00\t3.90\t-22.00\t現在\n");
}

TEST(PriceTableSheet, CsvBytesAreUtf8WithABomAndCrLf) {
    PriceTable table = SmallTable();
    table.columns[0].volatility = table.columns[1].volatility = 31.8;
    table.currentColumn = 0;
    const std::string csv = SheetAsCsv(BuildSheet(table, PriceTableKind::Date, kName));
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "\"'=HYPERLINK(\"\"http://x\"\",1)\",株価×日付,ボラティリティ 31.80%\r\n"
              "株価,2027/01/19 計算日 価格,2027/01/19 計算日 騰落率[%],"
              "2027/01/19 価格,2027/01/19 騰落率[%],印\r\n"
              "1020,6.12,22.46,5.00,0.00,損益分岐\r\n"
              "1000,5.00,0.00,3.90,-22.00,現在\r\n");
}

TEST(PriceTableSheet, ANameWithTabsOrLineBreaksStaysInItsCell) {
    PriceSheet sheet = {{"A\tB\nC", "x"}};
    EXPECT_EQ(SheetAsTabText(sheet), "A B C\tx\n");
    EXPECT_EQ(SheetAsCsv(sheet), "\xEF\xBB\xBF\"A\tB\nC\",x\r\n");
}

struct GuardCase {
    const char* cell;
    const char* written;
};

const GuardCase kGuardCases[] = {
    {"=1+1", "'=1+1"},
    {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"-x", "'-x"},
    {"\tx", "'\tx"},
    {"-22.00", "-22.00"},
    {"+5", "+5"},
    {"サンプル", "サンプル"},
    {"", ""},
    {"a=b", "a=b"},
    {"-97.49", "-97.49"},
    {"-1e-05", "-1e-05"},
    {"-0x10", "'-0x10"},  // what a spreadsheet does not read as a number
    {"-97,49", "'-97,49"},
};

TEST(PriceTableSheet, FormulaLikeTextIsGuardedNumbersAreNot) {
    for (const GuardCase& c : kGuardCases) {
        EXPECT_EQ(GuardAgainstFormula(c.cell), c.written) << c.cell;
    }
}

// Under a decimal-comma locale (LC_ALL=de_DE.UTF-8) a negative change is still a number, copied
// and saved as one, not as text.
TEST(PriceTableSheet, TheGuardTellsNumbersAlikeUnderADecimalCommaLocale) {
    const test_support::CommaLocale comma;
    ASSERT_TRUE(comma.IsActive()) << "no locale with a decimal comma";
    for (const GuardCase& c : kGuardCases) {
        EXPECT_EQ(GuardAgainstFormula(c.cell), c.written) << c.cell;
    }
    const PriceSheet sheet = {{"-97.49", "-22.00"}};
    EXPECT_EQ(SheetAsCsv(sheet), "\xEF\xBB\xBF-97.49,-22.00\r\n");
    EXPECT_EQ(SheetAsTabText(sheet), "-97.49\t-22.00\n");
}
