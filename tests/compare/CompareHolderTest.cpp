// 銘柄比較 as a holder reads it: the names never cover a figure, the main window's undo works
// from here and names its edits, one scenario moves the whole book, and the columns stay as
// the user left them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>

#include "CompareWindowFixture.h"
#include "ContextMenu.h"
#include "DateTimeCtrl.h"
#include "DisplayRounding.h"

namespace compare_test {
namespace {

// Bid 9 / ask 10: トヨタ held, 1,000 at 8 yen.
class CompareHolder : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book = ThreeWarrants();
        book[2].m_Quantity = 1000;
        book[2].m_CostPrice = 8;
        return book;
    }
    QTableView* Names() const {
        return Window()->findChild<QTableView*>(QStringLiteral("compareNames"));
    }
    QHeaderView* Header() const { return View()->horizontalHeader(); }
    int Column(C c) const { return static_cast<int>(c); }
};

// Wherever the table is scrolled sideways, every column in sight starts at or right of the
// table's left edge (no figure is cut at its start, "-24.749" read as "24.749"), and the names
// lie beside the table, never over it.
TEST_F(CompareHolder, TheNamesNeverCoverAFigure) {
    Window()->resize(700, 400);
    LetEventsRun();
    QScrollBar* bar = View()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the table must scroll sideways for the test to mean anything";
    const QRect table(View()->viewport()->mapToGlobal(QPoint(0, 0)), View()->viewport()->size());
    const QRect names(Names()->mapToGlobal(QPoint(0, 0)), Names()->size());
    EXPECT_FALSE(table.intersects(names));
    EXPECT_GT(names.width(), 0);
    for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
        bar->setValue(value);
        LetEventsRun();
        for (int c = 0; c < Model()->columnCount(); ++c) {
            if (Header()->isSectionHidden(c)) {
                continue;
            }
            const int left = View()->columnViewportPosition(c);
            const int right = left + View()->columnWidth(c);
            if (right > 0 && left < View()->viewport()->width()) {
                EXPECT_GE(left, 0) << "column " << c << " cut at its start, scrolled to " << value;
            }
        }
    }
    // The rows of the names line up with the table's at the last row too.
    View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
    LetEventsRun();
    EXPECT_EQ(Names()->verticalScrollBar()->value(), View()->verticalScrollBar()->value());
    EXPECT_EQ(Names()->rowViewportPosition(0), View()->rowViewportPosition(0));
}

// The names' pane is as tall as the table beside it, whatever size the window is given (a
// window manager's frame resizes it after it is shown): every row shown has its name.
TEST_F(CompareHolder, EveryRowShownHasItsNameAfterTheWindowIsResized) {
    for (const QSize size : {QSize(700, 240), QSize(900, 500)}) {
        Window()->resize(size);
        LetEventsRun();
        EXPECT_EQ(Names()->height(),
                  View()->viewport()->height() + View()->horizontalHeader()->height())
            << size.width() << "x" << size.height();
        const int last = Model()->rowCount() - 1;
        EXPECT_EQ(Names()->visualRect(Model()->index(last, 0)).bottom(),
                  View()->visualRect(Model()->index(last, 1)).bottom());
        EXPECT_TRUE(
            Names()->viewport()->rect().contains(Names()->visualRect(Model()->index(last, 0))))
            << "the last row's name is cut off";
    }
}

TEST_F(CompareHolder, ThePositionColumnsStandNextToTheNamesWhenTheBookHoldsOne) {
    EXPECT_EQ(Header()->visualIndex(Column(C::Kind)) + 1,
              Header()->visualIndex(Column(C::Quantity)));
    EXPECT_LT(Header()->visualIndex(Column(C::ScenarioGain)),
              Header()->visualIndex(Column(C::StockPrice)));
    // A new filter refills the model: a moved and a hidden column stay as they were left.
    Header()->moveSection(Header()->visualIndex(Column(C::Vega)), 2);
    View()->setColumnHidden(Column(C::Spread), true);
    auto* filter = Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"));
    filter->setText(QStringLiteral("トヨタ"));
    filter->setText(QString());
    EXPECT_EQ(Header()->visualIndex(Column(C::Vega)), 2);
    EXPECT_TRUE(Header()->isSectionHidden(Column(C::Spread)));
    EXPECT_TRUE(Header()->isSectionHidden(Column(C::Name))) << "the names stand beside the table";
}

TEST_F(CompareHolder, CtrlZAndCtrlShiftZUndoAndRedoTheEditsHereAndTheMenuNamesThem) {
    TypeIntoCell(RowOf("トヨタ コール"), C::Quantity, QStringLiteral("2500"));
    ASSERT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 1000.0);
    EXPECT_EQ(Cell(RowOf("トヨタ コール"), C::Quantity), QStringLiteral("1000"));
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
    // The filter's own typing is taken back first, as in any field.
    auto* filter = Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"));
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("x"));
    QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
    // The table's menu names what it undoes and redoes; choosing them does it.
    const QStringList entries = ChooseFromContextMenu(View()->viewport(), QPoint(20, 20), 1);
    ASSERT_EQ(entries.size(), 4);  // and the row's "履歴" after a separator
    EXPECT_EQ(entries[0], QStringLiteral("元に戻す: 数量「トヨタ コール」\tCtrl+Z"));
    EXPECT_EQ(entries[1], QStringLiteral("やり直し\tCtrl+Shift+Z"));
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 1000.0);
    // Nothing left to undo: the first Down reaches やり直し.
    const QStringList after = ChooseFromContextMenu(View()->viewport(), QPoint(20, 20), 1);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[1], QStringLiteral("やり直し: 数量「トヨタ コール」\tCtrl+Shift+Z"));
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
}

// One change for the whole book: each holding valued at its own share price moved by the
// change, at the date chosen, sold at the estimated bid; empty until one is given.
TEST_F(CompareHolder, TheScenarioMovesEveryHoldingAndTheTotal) {
    const int toyota = RowOf("トヨタ コール");
    const int total = Model()->rowCount() - 1;
    EXPECT_TRUE(Cell(toyota, C::ScenarioValue).isEmpty());
    auto* change = Window()->findChild<QLineEdit*>(QStringLiteral("compareScenarioChange"));
    ASSERT_NE(change, nullptr);
    change->setFocus();
    QTest::keyClicks(change, QStringLiteral("10"));
    QTest::keyClick(change, Qt::Key_Return);
    const CWarrant& w = m_Main->m_Book.m_Warrant[2];
    CWarrant e = w;
    ASSERT_EQ(e.Evaluate(), 1);
    const double bid = w.EstimatedBid(e.ValueAt(e.m_Volatility, w.m_StockPrice * 1.1));
    EXPECT_EQ(Cell(toyota, C::ScenarioValue).toStdString(),
              FigureText(C::ScenarioValue, RoundForDisplay(bid * 1000), FigureUse::Screen));
    EXPECT_EQ(Cell(toyota, C::ScenarioGain).toStdString(),
              FigureText(C::ScenarioGain, RoundForDisplay((bid - 8) * 1000), FigureUse::Screen));
    EXPECT_EQ(Cell(total, C::ScenarioGain), Cell(toyota, C::ScenarioGain));
    EXPECT_TRUE(Cell(RowOf("ソニー コール"), C::ScenarioValue).isEmpty()) << "nothing held";

    // A date: 60 days on.
    auto* dateGiven = Window()->findChild<QCheckBox*>(QStringLiteral("compareScenarioDateGiven"));
    auto* date = Window()->findChild<DateTimeCtrl*>(QStringLiteral("compareScenarioDate"));
    ASSERT_NE(dateGiven, nullptr);
    ASSERT_NE(date, nullptr);
    dateGiven->click();
    date->SetTime(date->GetTime().addDays(60));
    CWarrant later = e;
    later.m_Today = CTime(date->GetTime().toSecsSinceEpoch());
    const double laterBid = w.EstimatedBid(later.ValueAt(e.m_Volatility, w.m_StockPrice * 1.1));
    EXPECT_EQ(Cell(toyota, C::ScenarioValue).toStdString(),
              FigureText(C::ScenarioValue, RoundForDisplay(laterBid * 1000), FigureUse::Screen));
    EXPECT_LT(laterBid, bid) << "time takes its value";

    // Nothing given: empty again. A text that is no number changes nothing.
    dateGiven->click();
    change->setFocus();
    change->selectAll();
    QTest::keyClicks(change, QStringLiteral("abc"));
    QTest::keyClick(change, Qt::Key_Return);
    EXPECT_EQ(m_Messages, QStringList{QStringLiteral("株価変化[%]: 数値を入力してください。")});
    EXPECT_FALSE(Cell(toyota, C::ScenarioValue).isEmpty());
    change->clear();
    QTest::keyClick(change, Qt::Key_Return);
    EXPECT_TRUE(Cell(toyota, C::ScenarioValue).isEmpty());
}

}  // namespace
}  // namespace compare_test
