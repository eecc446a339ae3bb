// Numbers as a user brings them into the main window: pasted with Ctrl+V from a spreadsheet cell
// (a line break after the number), with their unit ("2,850円", "5%"), typed, and refused with a
// message that names the field.
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

#include "CommaLocale.h"
#include "SimulatorWindowFixture.h"

namespace {

class PastedNumbers : public SimulatorWindow {
  protected:
    void SetUp() override {
        SimulatorWindow::SetUp();
        WriteSampleBook(1);
        Open();
    }

    // A click into the field, Ctrl+A, and Ctrl+V of what the clipboard holds.
    void Paste(int id, const QString& copied) {
        QLineEdit* edit = Edit(id);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(copied);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Tab out of the field, as a user leaves it.
    void TabOut(int id) { QTest::keyClick(Edit(id), Qt::Key_Tab); }
};

struct PasteCase {
    int field;
    const char* copied;
    const char* shownAfterPaste;  // the field's text once pasted
    double CWarrant::*stored;
    double value;         // what the store keeps; NAN: refused
    const char* message;  // the box on leaving, nullptr: none
};

// clang-format off
const PasteCase kPasteCases[] = {
    {IDC_STOCK_PRICE, "2850\n", "2850", &CWarrant::m_StockPrice, 2850, nullptr},
    {IDC_STOCK_PRICE, "2850\r\n", "2850", &CWarrant::m_StockPrice, 2850, nullptr},
    {IDC_STOCK_PRICE, " 2850\t\r\n", "2850", &CWarrant::m_StockPrice, 2850, nullptr},
    {IDC_STOCK_PRICE, "2,850円", "2,850円", &CWarrant::m_StockPrice, 2850, nullptr},
    {IDC_STOCK_PRICE, "２，８５０円\r\n", "２，８５０円", &CWarrant::m_StockPrice, 2850, nullptr},
    {IDC_PRICE_L, "17.5円\n", "17.5円", &CWarrant::m_PriceL, 17.5, nullptr},
    {IDC_STRIKE_PRICE, "2,600 円", "2,600 円", &CWarrant::m_StrikePrice, 2600, nullptr},
    {IDC_INTEREST_RATE, "5%", "5%", &CWarrant::m_InterestRate, 5, nullptr},
    {IDC_INTEREST_RATE, "0.25％\r\n", "0.25％", &CWarrant::m_InterestRate, 0.25, nullptr},
    {IDC_DIVIDEND, "1.5 %\n", "1.5 %", &CWarrant::m_Dividend, 1.5, nullptr},
    {IDC_STOCK_PRICE, "5%", "5%", &CWarrant::m_StockPrice, NAN,
     "原資産価値: 数値を入力してください。"},
    {IDC_STOCK_PRICE, "円", "円", &CWarrant::m_StockPrice, NAN,
     "原資産価値: 数値を入力してください。"},
    {IDC_RATIO, "0.1円", "0.1円", &CWarrant::m_Ratio, NAN, "W当り株数: 数値を入力してください。"},
    {IDC_INTEREST_RATE, "5円", "5円", &CWarrant::m_InterestRate, NAN,
     "金利 [ % ]: 数値を入力してください。"},
    {IDC_STRIKE_PRICE, "26\n00", "26\n00", &CWarrant::m_StrikePrice, NAN,
     "行使価格: 数値を入力してください。"},  // a line break inside is no number
    {IDC_PRICE_H, "18.5\n19.5\n", "18.5\n19.5", &CWarrant::m_PriceH, NAN,
     "ワラント売値: 数値を入力してください。"},  // two cells
};
// clang-format on

TEST_F(PastedNumbers, ANumberPastedWithCtrlVIsReadWithoutItsLineBreakAndWithItsUnit) {
    for (const PasteCase& c : kPasteCases) {
        const std::string where = std::to_string(c.field) + " \"" + c.copied + "\"";
        const double before = Slot(0).*c.stored;
        m_Messages.clear();
        Paste(c.field, QString::fromUtf8(c.copied));
        EXPECT_EQ(Edit(c.field)->text(), QString::fromUtf8(c.shownAfterPaste)) << where;
        TabOut(c.field);
        if (c.message == nullptr) {
            EXPECT_TRUE(m_Messages.empty()) << where;
            EXPECT_EQ(Slot(0).*c.stored, c.value) << where;
            EXPECT_EQ(Edit(c.field)->text(), QString::number(c.value)) << where;  // as stored
            continue;
        }
        ASSERT_EQ(m_Messages.size(), 1u) << where;
        EXPECT_EQ(m_Messages[0].text, QString::fromUtf8(c.message)) << where;
        EXPECT_EQ(QApplication::focusWidget(), Edit(c.field)) << where;
        EXPECT_EQ(Slot(0).*c.stored, before) << where;
        // Put the field right again for the next case.
        Paste(c.field, QString::number(before));
        TabOut(c.field);
    }
}

TEST_F(PastedNumbers, APasteIsUndoneByCtrlZInTheField) {
    QLineEdit* edit = Edit(IDC_STOCK_PRICE);
    ASSERT_EQ(edit->text(), QStringLiteral("2500"));
    Paste(IDC_STOCK_PRICE, QStringLiteral("2850\r\n"));
    ASSERT_EQ(edit->text(), QStringLiteral("2850"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("2500"));
}

// The field's own menu pastes as Ctrl+V does.
TEST_F(PastedNumbers, PasteFromTheFieldsMenuDropsTheLineBreakToo) {
    QLineEdit* edit = Edit(IDC_STOCK_PRICE);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("2850\r\n"));
    const QPoint at = edit->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(QStringLiteral("Ctrl+V"))) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit->text(), QStringLiteral("2850"));
}

// A forecast figure typed with its unit, and the message naming the forecast field by its
// mode's button.
TEST_F(PastedNumbers, AForecastChangeTakesAPercentSignAndNotYen) {
    ClickRadio(IDC_MODE_STOCK_CHANGE);
    QLineEdit* change = Edit(IDC_FORECAST_STOCK_CHANGE);
    ASSERT_FALSE(change->isReadOnly());
    QTest::mouseClick(change, Qt::LeftButton, {}, change->rect().center());
    QTest::keyClick(change, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(change, QStringLiteral("10%"));
    Click(IDC_CALCULATE);
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(Slot(0).m_ForecastStockChange, 10.0);

    Paste(IDC_FORECAST_STOCK_CHANGE, QStringLiteral("10円"));
    Click(IDC_CALCULATE);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0].text, QStringLiteral("騰落率[%]: 数値を入力してください。"));
    EXPECT_EQ(QApplication::focusWidget(), change);
}

// Under a decimal-comma process locale, "." is still the point and "," still groups.
TEST_F(PastedNumbers, APastedNumberReadsTheSameUnderACommaLocale) {
    const test_support::CommaLocale comma;
    ASSERT_TRUE(comma.IsActive());
    Paste(IDC_STOCK_PRICE, QStringLiteral("2,850.5円\r\n"));
    TabOut(IDC_STOCK_PRICE);
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(Slot(0).m_StockPrice, 2850.5);
    Paste(IDC_INTEREST_RATE, QStringLiteral("0.5%\n"));
    TabOut(IDC_INTEREST_RATE);
    EXPECT_EQ(Slot(0).m_InterestRate, 0.5);
    EXPECT_TRUE(FileBytes().contains("StockPrice=2850.500000"));
}

}  // namespace
