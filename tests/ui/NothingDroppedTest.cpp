// Nothing the user types is dropped without a word: with nothing selected in a book that has
// warrants the inputs take no typing (and look it); an empty book's list says how it fills.
#include <gtest/gtest.h>

#include <QImage>

#include "DateTimeCtrl.h"
#include "SimulatorWindowFixture.h"

namespace {

using NothingDropped = SimulatorWindow;

// The input controls: every stored edit, the date pickers and call/put.
const int kInputEdits[] = {IDC_NAME,          IDC_PRICE_L,      IDC_PRICE_H,
                           IDC_STOCK_PRICE,   IDC_STRIKE_PRICE, IDC_RATIO,
                           IDC_INTEREST_RATE, IDC_DIVIDEND,     IDC_URL};
const int kOtherInputs[] = {IDC_EXPIRY, IDC_TODAY, IDC_FORECAST_DATE, IDC_KIND_CALL, IDC_KIND_PUT};

TEST_F(NothingDropped, WithNothingSelectedTheInputsTakeNoTyping) {
    WriteSampleBook(2);
    Open();
    const QPoint empty(5, List()->viewport()->height() - 5);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, empty);
    ASSERT_EQ(m_Window->GetSelectedIndex(), -1);
    const QColor writableBase = QApplication::palette().color(QPalette::Base);
    for (int id : kInputEdits) {
        EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
        EXPECT_NE(Edit(id)->palette().color(QPalette::Base), writableBase) << id << ": greyed";
    }
    for (int id : kOtherInputs) {
        EXPECT_FALSE(FindControl(*m_Window, id)->isEnabled()) << id;
    }
    for (int id : {IDC_FORECAST_STOCK_PRICE, IDC_FORECAST_STOCK_CHANGE, IDC_FORECAST_PRICE,
                   IDC_FORECAST_CHANGE}) {
        EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
    }
    Type(IDC_PRICE_L, QStringLiteral("99"));
    EXPECT_EQ(Edit(IDC_PRICE_L)->text(), QStringLiteral("17.5")) << "typing is not taken";

    // Selecting a warrant opens them again, with the mode's forecast edit.
    const QRect second = List()->visualItemRect(List()->item(1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    for (int id : kInputEdits) {
        EXPECT_FALSE(Edit(id)->isReadOnly()) << id;
        EXPECT_EQ(Edit(id)->palette().color(QPalette::Base), writableBase) << id;
    }
    for (int id : kOtherInputs) {
        EXPECT_TRUE(FindControl(*m_Window, id)->isEnabled()) << id;
    }
    EXPECT_FALSE(Edit(IDC_FORECAST_STOCK_PRICE)->isReadOnly());
    Type(IDC_PRICE_L, QStringLiteral("16"));
    Leave();
    EXPECT_EQ(Slot(1).m_PriceL, 16.0);
}

// The empty book of a first start, and a book emptied by deleting its last warrant: the fields
// stay open for "追加".
TEST_F(NothingDropped, AnEmptyBooksFieldsStayOpen) {
    WriteSampleBook(1);
    Open();
    Click(IDC_DELETE);
    ASSERT_EQ(List()->count(), 0);
    for (int id : kInputEdits) {
        EXPECT_FALSE(Edit(id)->isReadOnly()) << id;
    }
    for (int id : kOtherInputs) {
        EXPECT_TRUE(FindControl(*m_Window, id)->isEnabled()) << id;
    }
}

// Pixels of the list's empty part drawn in another colour than its base.
int InkInList(QListWidget* list) {
    const QImage image = list->viewport()->grab().toImage();
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += image.pixel(x, y) != base;
        }
    }
    return ink;
}

TEST_F(NothingDropped, TheEmptyListSaysHowItFills) {
    Open();
    ASSERT_EQ(List()->count(), 0);
    EXPECT_GT(InkInList(List()), 50) << "the hint is drawn in the empty list";
    Click(IDC_ADD);
    ASSERT_EQ(List()->count(), 1);
    m_Window->Undo();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_GT(InkInList(List()), 0);
    EXPECT_EQ(LoadResString(IDS_EMPTY_LIST_HINT),
              QStringLiteral("「追加」で入力中のワラントを登録します"));
}

}  // namespace
