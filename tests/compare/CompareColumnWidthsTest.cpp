// 銘柄比較's column widths kept in [Compare] Widths: a header edge dragged as the user drags it
// is kept across a close, a reopening and a restart, in device-independent pixels (the
// scale-2 run of these tests, see CMakeLists.txt); a hand-edited line is read leniently; a
// book whose columns were never resized saves byte for byte as before.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>

#include "CompareWindowFixture.h"

using namespace compare_test;

namespace {

class ColumnWidths : public CompareWindow {
  protected:
    QHeaderView* Header() const { return View()->horizontalHeader(); }
    QTableView* NamesView() const {
        return Window()->findChild<QTableView*>(QStringLiteral("compareNames"));
    }
    int Width(C column) const {
        return column == C::Name ? NamesView()->columnWidth(0)
                                 : View()->columnWidth(static_cast<int>(column));
    }
    // A press on the right edge of the column's header section, a move by `by`, a release.
    static void DragEdge(QHeaderView* header, int section, int by) {
        const int edge = header->sectionViewportPosition(section) + header->sectionSize(section);
        const QPoint from(edge - 1, header->height() / 2);
        QWidget* target = header->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(target, from + QPoint(by * step / 4, 0));
        }
        QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(by, 0));
    }
    void DragColumnEdge(C column, int by) {
        if (column == C::Name) {
            DragEdge(NamesView()->horizontalHeader(), 0, by);
        } else {
            View()->scrollTo(Model()->index(0, static_cast<int>(column)));
            DragEdge(Header(), static_cast<int>(column), by);
        }
    }
    void Reopen() {
        Window()->close();
        m_Main->OnCommand(ID_COMPARE);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    // The main window closed (the book saved) and started again over the same file.
    void Restart() {
        m_Main->close();
        m_Main.reset();
        ASSERT_NO_FATAL_FAILURE(OpenWith({}));
        m_Main->OnCommand(ID_COMPARE);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
};

}  // namespace

TEST_F(ColumnWidths, ADraggedEdgeIsKeptAcrossReopeningAndRestart) {
    const int names = Width(C::Name) + 60;
    const int bid = Width(C::PriceL) + 40;
    const int delta = Width(C::Delta) - 10;
    DragColumnEdge(C::Name, 60);
    DragColumnEdge(C::PriceL, 40);
    DragColumnEdge(C::Delta, -10);
    ASSERT_EQ(Width(C::Name), names);
    ASSERT_EQ(Width(C::PriceL), bid);
    ASSERT_EQ(NamesView()->width(), names) << "the names' view follows its column";

    Reopen();
    EXPECT_EQ(Width(C::Name), names) << "after reopening";
    EXPECT_EQ(NamesView()->width(), names);
    EXPECT_EQ(Width(C::PriceL), bid);
    EXPECT_EQ(Width(C::Delta), delta);

    Restart();
    EXPECT_EQ(Width(C::Name), names) << "after a restart";
    EXPECT_EQ(Width(C::PriceL), bid);
    EXPECT_EQ(Width(C::Delta), delta);
    CWarrantBook saved;
    saved.Load();
    EXPECT_EQ(
        saved.m_CompareWidths,
        QStringLiteral("Name:%1,PriceL:%2,Delta:%3").arg(names).arg(bid).arg(delta).toStdString());
}

TEST_F(ColumnWidths, AStoredWidthOpensAtTheSameDeviceIndependentWidth) {
    // A width of the file is in the window's own pixels, at any scale: it does not come back
    // twice as wide at scale 2.
    DragColumnEdge(C::Vega, 30);
    const int vega = Width(C::Vega);
    Restart();
    EXPECT_EQ(Width(C::Vega), vega);
    CWarrantBook saved;
    saved.Load();
    EXPECT_EQ(saved.m_CompareWidths, "Vega:" + std::to_string(vega));
}

TEST_F(ColumnWidths, AHiddenColumnKeepsItsWidthForWhenItIsShownAgain) {
    DragColumnEdge(C::Spread, 50);
    const int spread = Width(C::Spread);
    View()->setColumnHidden(static_cast<int>(C::Spread), true);
    Restart();
    ASSERT_TRUE(Header()->isSectionHidden(static_cast<int>(C::Spread)));
    View()->setColumnHidden(static_cast<int>(C::Spread), false);
    EXPECT_EQ(Width(C::Spread), spread);
}

// The names' pane stands beside the table at the width given it: however wide the line or the
// drag makes the names, the window stays within its screen and the table keeps its room.
TEST_F(ColumnWidths, NamesAsWideAsTheLineAllowsLeaveTheTableInSight) {
    const QRect screen = Window()->screen()->availableGeometry();
    const auto tableInSight = [&](const char* after) {
        LetEventsRun();
        EXPECT_LE(Window()->frameGeometry().width(), screen.width()) << after;
        EXPECT_LE(NamesView()->width(), screen.width() / 2) << after;
        EXPECT_GE(View()->viewport()->width(), Window()->width() / 3) << after;
    };
    DragColumnEdge(C::Name, screen.width());
    tableInSight("a drag");
    Window()->close();
    m_Main->m_Book.m_CompareWidths = "Name:4000";
    m_Main->OnCommand(ID_COMPARE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    tableInSight("a line of the file");
}

TEST_F(ColumnWidths, ARefilledTableKeepsTheWidthsAndGivesNone) {
    // A filter refills the model (a reset): the widths stay, and none counts as given.
    const int gearing = Width(C::Gearing);
    Window()
        ->findChild<QLineEdit*>(QStringLiteral("compareFilter"))
        ->setText(QStringLiteral("ソニー"));
    Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"))->clear();
    EXPECT_EQ(Width(C::Gearing), gearing);
    m_Main->close();
    EXPECT_FALSE(FileBytes().contains("Widths=")) << FileBytes().toStdString();
}

namespace {

// The line as a user may write it: spaces, a key no version knows, no number, a column named
// twice, a width out of range, pieces of nothing.
class HandWrittenWidths : public ColumnWidths {
  protected:
    std::vector<CWarrant> Book() const override { return {}; }
    QByteArray SettingsFile() const override {
        return "[Warrant]\r\nnWarrant=1\r\n[Warrant000]\r\nName=ソニー コール\r\nPriceL=9\r\n"
               "PriceH=10\r\nStockPrice=1000\r\nStrikePrice=1000\r\nRatio=0.1\r\n"
               "ExpiryYear=2037\r\n[Compare]\r\nColumns=Kind,-Delta\r\n"
               "Widths= Name : 180 ,PriceL:abc,NoSuchColumn:50,Vega:90,Vega:300,Theta:1,"
               "Gearing:99999,junk,,Spread:-5,Delta:77,Premium:1e3\r\n";
    }
};

}  // namespace

TEST_F(HandWrittenWidths, WhatReadsAsAWidthApplies) {
    const int least = View()->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    const struct {
        C column;
        int width;  // 0: as the window measures it
    } cases[] = {
        {C::Name, 180},     {C::PriceL, 0}, {C::Vega, 90},   {C::Theta, least},
        {C::Gearing, 4000}, {C::Spread, 0}, {C::Premium, 0},
    };
    std::vector<int> shown;
    for (const auto& c : cases) {
        shown.push_back(Width(c.column));
        if (c.width != 0) {
            EXPECT_EQ(Width(c.column), c.width) << ColumnKey(c.column);
        }
    }
    // The hidden column was given its width before it was hidden.
    View()->setColumnHidden(static_cast<int>(C::Delta), false);
    EXPECT_EQ(Width(C::Delta), 77);
    // The columns the line gives no width have the measured one: as in a window over the
    // book without the line.
    Window()->close();
    m_Main->m_Book.m_CompareWidths.clear();
    m_Main->OnCommand(ID_COMPARE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].width == 0) {
            EXPECT_EQ(shown[i], Width(cases[i].column)) << ColumnKey(cases[i].column);
        } else {
            EXPECT_NE(shown[i], Width(cases[i].column)) << "the case shows no width given";
        }
    }
}

TEST_F(HandWrittenWidths, AWindowLeftAsItOpenedKeepsTheLineAsWritten) {
    m_Main->close();
    EXPECT_TRUE(FileBytes().contains("Widths= Name : 180 ,PriceL:abc,NoSuchColumn:50,"))
        << FileBytes().toStdString();
}
