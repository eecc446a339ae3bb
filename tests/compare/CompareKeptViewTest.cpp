// 銘柄比較's columns, sort and filter kept in [Compare]: written only where they differ from how
// the window opens, read back by the next window, and a book whose window was left as it
// opened saves byte for byte as before.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QHeaderView>
#include <QRadioButton>

#include "CompareWindowFixture.h"

using namespace compare_test;

namespace {

// A book written by hand with a kept view; a name no version knows and a column left unnamed
// (as one added later would be).
class KeptView : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override { return {}; }
    QByteArray SettingsFile() const override {
        return "\xEF\xBB\xBF; by hand\r\n[Warrant]\r\nnWarrant=2\r\n"
               "[Warrant000]\r\nName=ソニー コール\r\nPriceL=9\r\nPriceH=10\r\nStockPrice=1000\r\n"
               "StrikePrice=1000\r\nRatio=0.1\r\nExpiryYear=2037\r\nQuantity=1000\r\n"
               "[Warrant001]\r\nName=トヨタ プット\r\nCall=1\r\nPriceL=2\r\nPriceH=3\r\n"
               "StockPrice=1000\r\nStrikePrice=900\r\nRatio=0.1\r\nExpiryYear=2037\r\n"
               "[Compare]\r\nColumns=Vega,Kind,-Spread,NoSuchColumn\r\nSort=Gearing,asc\r\n"
               "Filter=ソニー\r\nKind=Calls\r\n";
    }
    QHeaderView* Header() const { return View()->horizontalHeader(); }
    int VisualOf(C c) const { return Header()->visualIndex(static_cast<int>(c)); }
};

// The fixture's book, its window never changed.
using PlainView = CompareWindow;

}  // namespace

TEST_F(KeptView, TheNextWindowOpensAsTheLastWasLeft) {
    EXPECT_EQ(VisualOf(C::Vega), 1);
    EXPECT_EQ(VisualOf(C::Kind), 2);
    EXPECT_TRUE(Header()->isSectionHidden(static_cast<int>(C::Spread)));
    EXPECT_FALSE(Header()->isSectionHidden(static_cast<int>(C::Gearing)));
    EXPECT_EQ(Window()->Rows().SortColumn(), C::Gearing);
    EXPECT_TRUE(Window()->Rows().SortAscending());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("ソニー コール")});
    EXPECT_EQ(Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"))->text(),
              QStringLiteral("ソニー"));
}

TEST_F(KeptView, AWindowLeftAsItOpenedSavesByteForByte) {
    // The placement may change with the close (the window was shown); every other byte stays,
    // the kept lines as they were written.
    const auto withoutPlacement = [](const QByteArray& bytes) {
        QByteArrayList lines = bytes.split('\n');
        lines.removeIf([](const QByteArray& line) { return line.startsWith("WinCompare"); });
        return lines.join('\n').toStdString();
    };
    const QByteArray before = FileBytes();
    ASSERT_TRUE(before.contains("Columns=Vega,Kind,-Spread,NoSuchColumn\r\n"));
    m_Main->close();
    EXPECT_EQ(withoutPlacement(FileBytes()), withoutPlacement(before));
}

TEST_F(KeptView, BackToTheDefaultsTheKeysGo) {
    for (QRadioButton* radio : Window()->findChildren<QRadioButton*>()) {
        if (radio->text() == QStringLiteral("すべて")) {
            radio->click();
        }
    }
    Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"))->clear();
    View()->sortByColumn(-1, Qt::AscendingOrder);
    m_Main->close();
    const QByteArray file = FileBytes();
    EXPECT_FALSE(file.contains("Sort=")) << file.toStdString();
    EXPECT_FALSE(file.contains("Filter=")) << file.toStdString();
    EXPECT_FALSE(file.contains("Kind=")) << file.toStdString();
    EXPECT_TRUE(file.contains("Columns=")) << "the columns still differ";
}

TEST_F(PlainView, AWindowNeverChangedWritesNoViewKeys) {
    m_Main->close();
    const QByteArray file = FileBytes();
    ASSERT_TRUE(file.contains("[Compare]"));
    for (const char* key : {"Columns=", "Sort=", "Filter=", "Kind=", "Widths="}) {
        EXPECT_FALSE(file.contains(key)) << key;
    }
}

TEST_F(PlainView, WhatTheUserChangedIsWrittenAndReadBack) {
    QHeaderView* header = View()->horizontalHeader();
    header->moveSection(header->visualIndex(static_cast<int>(C::Delta)), 1);
    View()->setColumnHidden(static_cast<int>(C::PriceH), true);
    View()->sortByColumn(static_cast<int>(C::Gain), Qt::AscendingOrder);
    Window()
        ->findChild<QLineEdit*>(QStringLiteral("compareFilter"))
        ->setText(QStringLiteral("ｿﾆｰ"));
    for (QRadioButton* radio : Window()->findChildren<QRadioButton*>()) {
        if (radio->text() == QStringLiteral("プット")) {
            radio->click();
        }
    }
    m_Main->close();
    CWarrantBook saved;
    saved.Load();
    EXPECT_EQ(saved.m_CompareSort, "Gain,asc");
    EXPECT_EQ(saved.m_CompareFilter, "ｿﾆｰ");
    EXPECT_EQ(saved.m_CompareKind, "Puts");
    EXPECT_EQ(saved.m_CompareColumns.rfind("Delta,Kind,", 0), 0u) << saved.m_CompareColumns;
    EXPECT_NE(saved.m_CompareColumns.find(",-PriceH,"), std::string::npos)
        << saved.m_CompareColumns;
}
