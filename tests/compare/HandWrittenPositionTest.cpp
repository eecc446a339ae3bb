// A position written by hand into the settings file, as 銘柄比較 shows it: a line that reads as
// no number shows no position, the row's tooltip says why and the line stays; a value the file
// holds, confirmed unchanged in its cell, is taken back without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <cmath>

#include "CompareDlg.h"
#include "MainWindowFixture.h"
#include "Resources.h"

namespace {

using C = CompareColumn;

class HandWrittenPosition : public MainWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Dir.isValid());
        QFile file(m_Dir.filePath("poterima.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Warrant]\nnWarrant=1\n[Warrant000]\nName=A\nPriceL=9\nPriceH=10\n"
            "StockPrice=1000\nStrikePrice=1000\nRatio=0.1\nExpiryYear=2037\n"
            "Quantity=abc\nCostPrice=nan\n");
        file.close();
        OpenWith({});
        m_Main->OnCommand(ID_COMPARE);
        ASSERT_NE(m_Main->m_CompareWindow, nullptr);
        m_View = m_Main->m_CompareWindow->findChild<QTableView*>(QStringLiteral("compareTable"));
        ASSERT_NE(m_View, nullptr);
    }
    QModelIndex Cell(C column) const { return m_View->model()->index(0, static_cast<int>(column)); }
    QByteArray FileBytes() const {
        QFile file(m_Dir.filePath("poterima.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTableView* m_View = nullptr;
};

TEST_F(HandWrittenPosition, ALineThatIsNoNumberShowsNoPositionAndTheTooltipSaysWhy) {
    EXPECT_TRUE(Cell(C::Quantity).data().toString().isEmpty());  // never 0
    const QString tip = Cell(C::Name).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("「Quantity=abc」"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("数量"))) << tip.toStdString();
    // A store of the main window keeps the line as it stands.
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_TRUE(FileBytes().contains("\nQuantity=abc\nCostPrice=nan\n")) << FileBytes().data();
}

TEST_F(HandWrittenPosition, AValueFromTheFileConfirmedUnchangedIsTakenBack) {
    const QModelIndex cost = Cell(C::CostPrice);
    ASSERT_EQ(cost.data().toString(), QStringLiteral("nan"));
    EXPECT_TRUE(m_View->model()->setData(cost, cost.data(Qt::EditRole)));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(m_Messages.isEmpty()) << m_Messages.join(' ').toStdString();
    ASSERT_TRUE(m_Main->m_Book.m_Warrant[0].m_CostPrice.has_value());
    EXPECT_TRUE(std::isnan(*m_Main->m_Book.m_Warrant[0].m_CostPrice));
    // A number typed over the unreadable line replaces it.
    EXPECT_TRUE(m_View->model()->setData(Cell(C::Quantity), QStringLiteral("1,000")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_Main->m_Book.m_Warrant[0].m_Quantity, 1000.0);
    EXPECT_TRUE(FileBytes().contains("\nQuantity=1000.000000\n")) << FileBytes().data();
    EXPECT_FALSE(
        Cell(C::Name).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Quantity")));
}

}  // namespace
