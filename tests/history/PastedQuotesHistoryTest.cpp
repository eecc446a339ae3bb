// Pasted quotes reach the history as a store does: 適用 records every changed and every added
// warrant's day after the book's save, a second paste the same day replaces the rows, a damaged
// or locked history never stops the paste's store or save and is told once, a save that failed
// records nothing, and 銘柄比較 is told once for the whole paste.
#include <sqlite3.h>

#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "LocalCalendar.h"
#include "QuotesHistory.h"
#include "QuotesPasteFixture.h"

using namespace compare_test;

namespace {

class PastedQuotesHistory : public QuotesPaste {
  protected:
    // Valued today and expiring in half a year, so that the quotes pasted today solve.
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book = QuotesPaste::Book();
        for (CWarrant& w : book) {
            w.m_Today = TodayMidnight();
            w.m_ForecastDate = w.m_Today;
            w.m_Expiry = CTime(*LocalDaysLater(w.m_Today.GetTime(), 180));
        }
        return book;
    }
    // The window's opening stores the warrant shown (its field loses the focus) and so makes
    // the history: it is closed and taken away, so that each test starts with no history at
    // all (the next store makes it again).
    void SetUp() override {
        QuotesPaste::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        if (QuotesHistory* open = m_Main->History()) {
            open->Close();  // Windows removes no file that is open
        }
        for (const char* end : {"", "-wal", "-shm"}) {
            std::filesystem::remove(HistoryPath() + end);
        }
        ASSERT_EQ(m_Main->History(), nullptr);
        ASSERT_EQ(m_Messages, QStringList());
    }
    std::string HistoryPath() const {
        return m_Dir.filePath(QString::fromLatin1(kHistoryFileName)).toStdString();
    }
    std::vector<QuoteRow> RowsOf(const CWarrant& w) const {
        EXPECT_TRUE(std::filesystem::exists(HistoryPath()));
        QuotesHistory history;
        EXPECT_TRUE(history.Open(HistoryPath(), false).ok());
        return history.Rows(IdentityOf(w));
    }
    // Pasted with Ctrl+V and applied.
    void PasteAndApply(const QString& text) {
        Window()->activateWindow();  // the user comes back to 銘柄比較 for the next paste
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        PasteWithCtrlV(text);
        ASSERT_NE(Preview(), nullptr);
        Press(QStringLiteral("適用"));
        ASSERT_EQ(Preview(), nullptr);
    }
    long HistoryBoxes() const {
        return m_Messages.filter(QString::fromLatin1(kHistoryFileName)).size();
    }
    static double SolvedVolatility(CWarrant w) {
        EXPECT_EQ(EvaluateForShow(w), EvaluationFailure::None);
        return w.m_Volatility;
    }
    // The day's row the history should hold for the warrant as the book holds it now.
    static QuoteRow ExpectedRow(const CWarrant& w) {
        QuoteRow row;
        row.day = LocalDayNumber(w.m_Today);
        row.bid = w.m_PriceL;
        row.ask = w.m_PriceH;
        row.stockPrice = w.m_StockPrice;
        row.volatility = SolvedVolatility(w);
        return row;
    }
    // The book as its file holds it.
    std::unique_ptr<CWarrantBook> Saved() const {
        auto saved = std::make_unique<CWarrantBook>();
        EXPECT_TRUE(saved->Load().ok);
        return saved;
    }
};

QString Quotes(double sonyBid, double toyotaAsk) {
    return QStringLiteral(
               "銘柄名\t買気配\t売気配\t株価\n"
               "ソニー コール\t%1\t5.5\t1000\n"
               "トヨタ コール\t9\t%2\t1,050円\n")
        .arg(sonyBid)
        .arg(toyotaAsk);
}

int TodayNumber() {
    return LocalDayNumber(CTime::GetCurrentTime());
}

}  // namespace

TEST_F(PastedQuotesHistory, EachChangedWarrantGetsTheDayAndASecondPasteReplacesIt) {
    const CWarrant unchanged = At(1);
    for (const double bid : {4.6, 4.7}) {
        SCOPED_TRACE(bid);
        PasteAndApply(Quotes(bid, 10.5));
        ASSERT_EQ(At(0).m_PriceL, bid);
        for (int i : {0, 2}) {
            const std::vector<QuoteRow> rows = RowsOf(At(i));
            ASSERT_EQ(rows.size(), 1u) << At(i).m_Name;  // the same day twice: the later paste's
            EXPECT_EQ(rows[0], ExpectedRow(At(i))) << At(i).m_Name;
            EXPECT_EQ(rows[0].day, TodayNumber());
        }
        EXPECT_EQ(RowsOf(At(0))[0].bid, bid);
        EXPECT_EQ(RowsOf(At(2))[0].stockPrice, 1050.0);
    }
    EXPECT_TRUE(RowsOf(unchanged).empty());  // nothing pasted changed it: no store, no day
    EXPECT_EQ(HistoryBoxes(), 0);
}

// IV位置 places each pasted warrant's new volatility among its past days, and the comparison
// window hears of the whole paste once, of the book and of the history (1024 warrants would
// otherwise bring it in step 1024 times).
TEST_F(PastedQuotesHistory, CompareIsToldOnceAndShowsTheNewIvPosition) {
    PasteAndApply(Quotes(4.6, 10.5));  // today's day for both
    const double today = SolvedVolatility(At(0));
    {
        // Four earlier days of ソニー コール: three below today's next volatility, one above.
        QuotesHistory history;
        ASSERT_TRUE(history.Open(HistoryPath(), true).ok());
        const QDate date = QDate::currentDate();
        const double past[] = {today - 3, today - 2, today - 1, today + 5};
        for (int k = 0; k < 4; ++k) {
            const QDate day = date.addDays(-k - 1);
            QuoteRow row;
            row.day = day.year() * 10000 + day.month() * 100 + day.day();
            row.bid = 4;
            row.ask = 5;
            row.stockPrice = 1000;
            row.volatility = past[k];
            ASSERT_TRUE(history.Record(IdentityOf(At(0)), row).ok());
        }
    }
    QSignalSpy told(m_Main.get(), &CSimulatorDlg::HistoryRecorded);
    QSignalSpy changed(m_Main.get(), &CSimulatorDlg::BookChanged);
    PasteAndApply(Quotes(4.62, 10.75));
    EXPECT_EQ(changed.size(), 1);  // the rows brought in step once for the paste
    ASSERT_EQ(told.size(), 1);
    std::vector<int> indices = told[0][0].value<std::vector<int>>();
    std::ranges::sort(indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 2}));
    const auto position = [&](int book) {
        return Window()->Rows().Rows()[static_cast<std::size_t>(book)].Figure(
            CompareColumn::IvPosition);
    };
    ASSERT_GT(SolvedVolatility(At(0)), today - 1);
    ASSERT_LT(SolvedVolatility(At(0)), today + 5);
    ASSERT_TRUE(position(0).has_value());
    EXPECT_EQ(*position(0), 75);
    EXPECT_TRUE(Cell(RowOf(QStringLiteral("ソニー コール")), C::IvPosition).startsWith("75"));
    EXPECT_FALSE(position(2).has_value());  // today's own day does not count
}

// The window's own CSV with a row appended by hand and one renamed, added as new warrants: each
// gets its day with the CSV's quotes and its volatility, with the changed warrant's, at once.
TEST_F(PastedQuotesHistory, NewWarrantsFromTheCsvGetTheirDay) {
    PriceSheet sheet = SavedCsv();
    for (auto& row : sheet) {
        if (row[0] == "ソニー コール") {
            row[0] = "ソニー コール 2";
        }
        if (row[0] == "トヨタ コール") {
            row[ColumnOf(sheet, "売値")] = "10.5";
        }
    }
    sheet.push_back(SheetRow(sheet, {{"名称", "任天堂 プット"},
                                     {"種別", "プット"},
                                     {"原資産価値", "8000"},
                                     {"行使価格", "7000"},
                                     {"残り日数", "90"},
                                     {"買値", "120"},
                                     {"売値", "130"}}));
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    Tick(AddNewBox());
    QSignalSpy told(m_Main.get(), &CSimulatorDlg::HistoryRecorded);
    Press(QStringLiteral("適用"));
    ASSERT_EQ(m_Main->m_Book.m_nWarrant, 5);
    ASSERT_EQ(At(4).m_Name, "任天堂 プット");
    for (int i : {2, 3, 4}) {
        const std::vector<QuoteRow> rows = RowsOf(At(i));
        ASSERT_EQ(rows.size(), 1u) << At(i).m_Name;
        EXPECT_EQ(rows[0], ExpectedRow(At(i))) << At(i).m_Name;
    }
    EXPECT_EQ(RowsOf(At(4))[0].bid, 120.0);
    EXPECT_TRUE(RowsOf(At(0)).empty());  // not in the CSV's changes
    ASSERT_EQ(told.size(), 1);
    std::vector<int> indices = told[0][0].value<std::vector<int>>();
    std::ranges::sort(indices);
    EXPECT_EQ(indices, (std::vector<int>{2, 3, 4}));
}

// A history damaged while the program did not hold it.
class PastedQuotesDamagedHistory : public PastedQuotesHistory {
  protected:
    void SetUp() override {
        PastedQuotesHistory::SetUp();
        std::ofstream out(HistoryPath(), std::ios::binary);
        out << std::string(4096, 'z');
    }
};

TEST_F(PastedQuotesDamagedHistory, ADamagedHistoryNeverStopsThePasteAndIsToldOnce) {
    for (const double bid : {4.6, 4.7}) {
        PasteAndApply(Quotes(bid, 10.5));
        EXPECT_EQ(Saved()->m_Warrant[0].m_PriceL, bid);
        EXPECT_EQ(Saved()->m_Warrant[2].m_PriceH, 10.5);
    }
    EXPECT_EQ(HistoryBoxes(), 1);
    ASSERT_FALSE(m_Messages.isEmpty());
    EXPECT_TRUE(m_Messages[0].contains(LoadResString(IDS_HISTORY_DAMAGED)));
    std::ifstream in(HistoryPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'z'));
}

// Another program holding the history: the paste is stored and saved, told once, and nothing of
// it is in the history (one transaction: none of its rows, not some); once free, the next paste
// records again.
TEST_F(PastedQuotesHistory, ALockedHistoryNeverStopsThePasteAndRecordsAgainOnceFree) {
    PasteAndApply(Quotes(4.6, 10.5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(HistoryPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const double bid : {4.7, 4.8}) {
        PasteAndApply(Quotes(bid, 10.75));
        EXPECT_EQ(Saved()->m_Warrant[0].m_PriceL, bid);
        EXPECT_EQ(Saved()->m_Warrant[2].m_PriceH, 10.75);
    }
    EXPECT_EQ(HistoryBoxes(), 1);
    EXPECT_TRUE(m_Messages.back().contains(LoadResString(IDS_HISTORY_LOCKED)));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(RowsOf(At(0)).at(0).bid, 4.6);
    EXPECT_EQ(RowsOf(At(2)).at(0).ask, 10.5);
    PasteAndApply(Quotes(4.9, 11));
    EXPECT_EQ(RowsOf(At(0)).at(0).bid, 4.9);
    EXPECT_EQ(RowsOf(At(2)).at(0).ask, 11.0);
    EXPECT_EQ(HistoryBoxes(), 1);
}

// The book's file not written (its name taken by a folder): the history never runs ahead of it.
TEST_F(PastedQuotesHistory, APasteTheFileDidNotTakeRecordsNothing) {
    const QString settings = m_Dir.filePath("poterima.ini");
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkpath(settings));
    PasteAndApply(Quotes(4.6, 10.5));
    EXPECT_EQ(At(0).m_PriceL, 4.6);      // stored in the window
    ASSERT_FALSE(m_Messages.isEmpty());  // the failed save is told
    EXPECT_TRUE(m_Messages[0].contains(QStringLiteral("設定ファイルに保存できませんでした")));
    EXPECT_FALSE(std::filesystem::exists(HistoryPath()));
    QDir(settings).removeRecursively();
}
