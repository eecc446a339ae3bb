// The history through the main window as a user drives it: each store records its day, a
// damaged or locked history never stops a store or a save and is told once, a renamed warrant
// keeps its past, F4 and 銘柄比較's row menu open the 履歴 window, and IV位置 shows the
// volatility's percentile.
#include <sqlite3.h>

#include <QClipboard>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "CommaLocale.h"
#include "CompareDlg.h"
#include "ContextMenu.h"
#include "HistoryCharts.h"
#include "HistoryDlg.h"
#include "QuotesHistory.h"
#include "SimulatorWindowFixture.h"

namespace {

class HistoryWindow : public SimulatorWindow {
  protected:
    std::string HistoryPath() const {
        return m_Folder.filePath(QString::fromLatin1(kHistoryFileName)).toStdString();
    }
    std::vector<QuoteRow> RowsOf(const CWarrant& w) {
        QuotesHistory history;
        EXPECT_TRUE(history.Open(HistoryPath(), false).ok());
        return history.Rows(IdentityOf(w));
    }
    // Days before today with these volatilities, for the first sample warrant.
    void RecordPastDays(const CWarrant& w, const std::vector<double>& volatilities) {
        QuotesHistory history;
        ASSERT_TRUE(history.Open(HistoryPath(), true).ok());
        const int today = LocalDayNumber(w.m_Today);
        const QDate date = QDate(today / 10000, today / 100 % 100, today % 100);
        for (std::size_t i = 0; i < volatilities.size(); ++i) {
            const QDate day = date.addDays(-static_cast<int>(i) - 1);
            QuoteRow row;
            row.day = day.year() * 10000 + day.month() * 100 + day.day();
            row.bid = 17 + static_cast<double>(i);
            row.ask = row.bid + 1;
            row.stockPrice = 2500;
            row.volatility = volatilities[i];
            ASSERT_TRUE(history.Record(IdentityOf(w), row).ok());
        }
    }
    std::size_t HistoryBoxes() const {
        std::size_t n = 0;
        for (const MessageBoxRequest& m : m_Messages) {
            n += m.text.contains(QString::fromLatin1(kHistoryFileName)) ? 1 : 0;
        }
        return n;
    }
    // Types the bid of the selected warrant and leaves the field: the book's file has it.
    void StoreBidAndExpectItSaved(const char* bid) {
        Type(IDC_PRICE_L, QString::fromLatin1(bid));
        Leave();
        CWarrantBook saved;
        ASSERT_TRUE(saved.Load().ok);
        EXPECT_EQ(saved.m_Warrant[0].m_PriceL, std::stod(bid));
    }
    double SolvedVolatility(CWarrant w) {
        EXPECT_EQ(EvaluateForShow(w), EvaluationFailure::None);
        return w.m_Volatility;
    }
};

}  // namespace

TEST_F(HistoryWindow, EachStoreRecordsItsDayAndTheBookKeepsItsKeys) {
    WriteSampleBook(2);
    const QByteArray before = FileBytes();
    Open();
    Type(IDC_PRICE_L, QStringLiteral("17.25"));
    Leave();
    Type(IDC_PRICE_L, QStringLiteral("17.3"));
    Leave();
    const std::vector<QuoteRow> rows = RowsOf(Slot(0));
    ASSERT_EQ(rows.size(), 1u);  // the same day twice: one row, the later store's
    EXPECT_EQ(rows[0].bid, 17.3);
    ASSERT_TRUE(rows[0].volatility.has_value());
    EXPECT_DOUBLE_EQ(*rows[0].volatility, SolvedVolatility(Slot(0)));
    // The book holds no key of the history's.
    EXPECT_EQ(FileBytes().size(), before.size());
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(HistoryWindow, ADamagedHistoryNeverStopsAStoreOrASaveAndIsToldOnce) {
    WriteSampleBook(2);
    {
        std::ofstream out(HistoryPath(), std::ios::binary);
        out << std::string(4096, 'z');
    }
    Open();
    for (const char* bid : {"17.25", "17.75", "17.5"}) {
        StoreBidAndExpectItSaved(bid);
    }
    EXPECT_EQ(HistoryBoxes(), 1u);
    ASSERT_FALSE(m_Messages.empty());
    EXPECT_TRUE(m_Messages[0].text.contains(LoadResString(IDS_HISTORY_DAMAGED)));
    std::ifstream in(HistoryPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'z'));
    // F4 still opens the window, with nothing to draw.
    QTest::keyClick(m_Window.get(), Qt::Key_F4);
    ASSERT_EQ(m_Window->Windows().historyWindows.Count(), 1);
    EXPECT_TRUE(m_Window->Windows().historyWindows.At(0)->Points().empty());
}

TEST_F(HistoryWindow, ALockedHistoryIsToldOnceAndRecordsAgainOnceFree) {
    WriteSampleBook(1);
    Open();
    Type(IDC_PRICE_L, QStringLiteral("17.25"));
    Leave();  // the history exists now
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(HistoryPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* bid : {"17.5", "17.75"}) {
        StoreBidAndExpectItSaved(bid);
    }
    EXPECT_EQ(HistoryBoxes(), 1u);
    EXPECT_TRUE(m_Messages.back().text.contains(LoadResString(IDS_HISTORY_LOCKED)));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Type(IDC_PRICE_L, QStringLiteral("17.4"));
    Leave();
    EXPECT_EQ(RowsOf(Slot(0)).at(0).bid, 17.4);
    EXPECT_EQ(HistoryBoxes(), 1u);
}

TEST_F(HistoryWindow, ARenamedWarrantKeepsItsPastButACopyKeepsItsOwn) {
    WriteSampleBook(1);
    RecordPastDays(SampleWarrant("A", 17.5, 18.5), {30, 31});
    Open();
    Type(IDC_NAME, QStringLiteral("A2"));
    Leave();
    EXPECT_EQ(RowsOf(Slot(0)).size(), 3u);  // two past days and today's
    // A copy added under the same name, then renamed: the first keeps the past.
    Click(IDC_ADD);
    ASSERT_EQ(m_Window->m_Book.m_nWarrant, 2);
    Type(IDC_NAME, QStringLiteral("A3"));
    Leave();
    EXPECT_EQ(RowsOf(Slot(0)).size(), 3u);
    EXPECT_EQ(RowsOf(Slot(1)).size(), 1u);
}

TEST_F(HistoryWindow, F4OpensTheHistoryWithThePercentileInItsTitle) {
    WriteSampleBook(1);
    const CWarrant a = SampleWarrant("A", 17.5, 18.5);
    const double today = SolvedVolatility(a);
    // Four days of the past year: two below today's volatility, two above: the 50th.
    RecordPastDays(a, {today - 2, today + 1, today - 1, today + 2});
    Open();
    QTest::keyClick(m_Window.get(), Qt::Key_F4);
    ASSERT_EQ(m_Window->Windows().historyWindows.Count(), 1);
    CHistoryDlg* window = m_Window->Windows().historyWindows.At(0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Points().size(), 4u);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("A の履歴　IV %1 %: 過去 1 年の 50 パーセンタイル")
                  .arg(QString::number(today, 'f', 1)));
    {
        // Numbers with a point whatever the process locale.
        const test_support::CommaLocale comma;
        window->OnCopy();
    }
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("計算日\t買値\t売値\t仲値")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\t20\t21\t20.5\t2500\t")))
        << lines[1].toStdString();
    ASSERT_NE(window->Charts(), nullptr);
    EXPECT_TRUE(window->Charts()
                    ->ReadoutAt(DayToChartTime(window->Points()[0].day))
                    .contains(QStringLiteral("仲値: 20.50")));
}

TEST_F(HistoryWindow, CompareShowsIvPositionAndItsRowMenuOpensTheHistory) {
    WriteSampleBook(2);
    const CWarrant a = SampleWarrant("A", 17.5, 18.5);
    const double today = SolvedVolatility(a);
    RecordPastDays(a, {today - 1, today - 2, today - 3, today + 1});  // 3 of 4 below: 75
    Open();
    QTest::keyClick(m_Window.get(), Qt::Key_F6);
    CCompareDlg* compare = m_Window->Windows().Compare();
    ASSERT_NE(compare, nullptr);
    const auto position = [&](int book) {
        return compare->Rows().Rows()[static_cast<std::size_t>(book)].Figure(
            CompareColumn::IvPosition);
    };
    ASSERT_TRUE(position(0).has_value());
    EXPECT_EQ(*position(0), 75);
    EXPECT_FALSE(position(1).has_value());  // B has no past

    // A store of B gives it a day, but no earlier one: still nothing to place it among.
    m_Window->SelectItem(1);
    Type(IDC_PRICE_L, QStringLiteral("18.6"));
    Leave();
    EXPECT_FALSE(position(1).has_value());

    auto* view = compare->findChild<QTableView*>(QStringLiteral("compareTable"));
    ASSERT_NE(view, nullptr);
    const int row = static_cast<int>(
        std::find(compare->Rows().Shown().begin(), compare->Rows().Shown().end(), 0) -
        compare->Rows().Shown().begin());
    const QRect cell = view->visualRect(view->model()->index(row, 3));
    // Down past 元に戻す (B's store can be undone; やり直し cannot) to 履歴.
    const QStringList entries = ChooseFromContextMenu(view->viewport(), cell.center(), 2);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.back(), QStringLiteral("履歴\tF4"));
    ASSERT_EQ(m_Window->Windows().historyWindows.Count(), 1);
    EXPECT_EQ(m_Window->Windows().historyWindows.At(0)->m_WarrantCopy.m_Name, "A");

    // F4 in the table: the current row's.
    const int rowB = static_cast<int>(
        std::find(compare->Rows().Shown().begin(), compare->Rows().Shown().end(), 1) -
        compare->Rows().Shown().begin());
    view->setCurrentIndex(view->model()->index(rowB, 3));
    compare->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F4);
    ASSERT_EQ(m_Window->Windows().historyWindows.Count(), 2);
    EXPECT_EQ(m_Window->Windows().historyWindows.At(1)->m_WarrantCopy.m_Name, "B");
}

TEST_F(HistoryWindow, AHistoryDeletedWhileRunningStartsAgainAtTheNextStore) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses to delete a file the program holds open (a sharing "
                    "violation): the history cannot vanish under a running program there";
#endif
    WriteSampleBook(1);
    Open();
    Type(IDC_PRICE_L, QStringLiteral("17.25"));
    Leave();
    ASSERT_TRUE(std::filesystem::remove(HistoryPath()));
    std::filesystem::remove(HistoryPath() + "-wal");
    std::filesystem::remove(HistoryPath() + "-shm");
    Type(IDC_PRICE_L, QStringLiteral("17.5"));
    Leave();
    const std::vector<QuoteRow> rows = RowsOf(Slot(0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bid, 17.5);
    EXPECT_TRUE(m_Messages.empty());
}
