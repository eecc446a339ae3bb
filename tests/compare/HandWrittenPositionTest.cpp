// A position written by hand into the settings file, as 銘柄比較 shows it: a line that reads as
// no number shows no position, the row's tooltip says why and the line stays; a value the file
// holds, confirmed unchanged in its cell, is taken back without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <cmath>

#include "CompareWindowFixture.h"
#include "Resources.h"

using namespace compare_test;

namespace {

class HandWrittenPosition : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override { return {}; }
    QByteArray SettingsFile() const override {
        return "[Warrant]\nnWarrant=1\n[Warrant000]\nName=A\nPriceL=9\nPriceH=10\n"
               "StockPrice=1000\nStrikePrice=1000\nRatio=0.1\nExpiryYear=2037\n"
               "Quantity=abc\nCostPrice=nan\n";
    }
    QModelIndex CellIndex(C column) const { return Model()->index(0, static_cast<int>(column)); }
    void PressInEditor(Qt::Key key) {
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Editor(), key);
        LetEventsRun();
    }
};

}  // namespace

TEST_F(HandWrittenPosition, ALineThatIsNoNumberShowsNoPositionAndTheTooltipSaysWhy) {
    EXPECT_TRUE(CellIndex(C::Quantity).data().toString().isEmpty());  // never 0
    const QString tip = CellIndex(C::Name).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("「Quantity=abc」"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("数量"))) << tip.toStdString();
    // A store of the main window keeps the line as it stands.
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_TRUE(FileBytes().contains("\nQuantity=abc\nCostPrice=nan\n")) << FileBytes().data();
}

TEST_F(HandWrittenPosition, AValueFromTheFileConfirmedUnchangedIsTakenBack) {
    ASSERT_EQ(Cell(0, C::CostPrice), QStringLiteral("nan"));
    DoubleClickCell(0, C::CostPrice);
    PressInEditor(Qt::Key_Return);
    EXPECT_TRUE(m_Messages.isEmpty()) << m_Messages.join(' ').toStdString();
    ASSERT_TRUE(m_Main->m_Book.m_Warrant[0].m_CostPrice.has_value());
    EXPECT_TRUE(std::isnan(*m_Main->m_Book.m_Warrant[0].m_CostPrice));
    // A number typed over the unreadable line replaces it.
    TypeIntoCell(0, C::Quantity, QStringLiteral("1,000"));
    EXPECT_EQ(m_Main->m_Book.m_Warrant[0].m_Quantity, 1000.0);
    EXPECT_TRUE(FileBytes().contains("\nQuantity=1000.000000\n")) << FileBytes().data();
    EXPECT_FALSE(
        CellIndex(C::Name).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Quantity")));
}
