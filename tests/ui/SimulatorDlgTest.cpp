// The main window as a user drives it: a real CSimulatorDlg on the offscreen platform, a fresh
// settings file in a temporary folder per test, message boxes answered through the seam and
// opened addresses caught by a URL handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

#include "BookKeys.h"
#include "BrowserStub.h"
#include "CompareRows.h"
#include "ContextMenu.h"
#include "DateTimeCtrl.h"
#include "FieldEdit.h"
#include "MessageBox.h"
#include "NewFileLineEnds.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "ShownTip.h"
#include "SimulatorDlg.h"
#include "SimulatorWindowFixture.h"

namespace {

// True when the real box would wrap the text by itself, anywhere in a line (for Japanese text
// that can leave "す。" alone on the last line).
bool BoxWrapsTheText(const MessageBoxRequest& request) {
    QMessageBox box(request.icon, request.caption, request.text, request.buttons);
    FitBoxToCaption(box);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr);
    return label == nullptr || label->wordWrap();
}

// ---- start --------------------------------------------------------------------------------

TEST_F(SimulatorWindow, StartsWithoutSettingsFileOnTheEmptyBookValues) {
    Open();
    EXPECT_EQ(m_Window->pos(), QPoint(1, 1));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Edit(IDC_NAME)->text(), QStringLiteral("ぽてりま名"));
    EXPECT_EQ(Edit(IDC_PRICE_L)->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit(IDC_SPREAD)->text(), QStringLiteral("0"));
    EXPECT_TRUE(Button(IDC_KIND_CALL)->isChecked());
    EXPECT_EQ(RadioGroupOf(*m_Window, IDC_MODE_STOCK_PRICE)->checkedButton(), nullptr);
    for (int id : {IDC_FORECAST_STOCK_PRICE, IDC_FORECAST_STOCK_CHANGE, IDC_FORECAST_PRICE,
                   IDC_FORECAST_CHANGE}) {
        EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
    }
    const QDate today = QDate::currentDate();
    EXPECT_EQ(FindControlAs<DateTimeCtrl>(*m_Window, IDC_TODAY)->date(), today);
    EXPECT_EQ(FindControlAs<DateTimeCtrl>(*m_Window, IDC_EXPIRY)->GetTime(),
              FindControlAs<DateTimeCtrl>(*m_Window, IDC_TODAY)->GetTime().addSecs(8640000));
    // Never set, the forecast date starts at the valuation date (never at 1970/01/01).
    EXPECT_EQ(FindControlAs<DateTimeCtrl>(*m_Window, IDC_FORECAST_DATE)->GetTime(),
              FindControlAs<DateTimeCtrl>(*m_Window, IDC_TODAY)->GetTime());
    EXPECT_EQ(QApplication::focusWidget(), Edit(IDC_NAME));
    EXPECT_EQ(m_Window->GetSelectedIndex(), -1);
    EXPECT_FALSE(QFile::exists(m_Path));  // starting writes nothing

    Click(IDC_CALCULATE);  // nothing selected: nothing to store
    EXPECT_FALSE(QFile::exists(m_Path));
}

TEST_F(SimulatorWindow, StartsOnTheFirstWarrantEvaluated) {
    WriteBook({SampleWarrant("A", 17.5, 18.5), SampleWarrant("B", 9, 10)}, 40, 50);
    Open();
    EXPECT_EQ(m_Window->pos(), QPoint(40, 50));
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(m_Window->GetSelectedIndex(), 0);
    EXPECT_EQ(Edit(IDC_NAME)->text(), QStringLiteral("A"));
    EXPECT_EQ(Edit(IDC_PRICE_H)->text(), QStringLiteral("18.5"));
    EXPECT_GT(Edit(IDC_VOLATILITY)->text().toDouble(), 0.0);
    EXPECT_EQ(Edit(IDC_SPREAD)->text().toStdString(), "5.41");  // (18.5 - 17.5) / 18.5, 2 decimals
    EXPECT_EQ(Edit(IDC_DAYS_LEFT)->text(), QStringLiteral("274"));
    // Forecast mode 0 (the record's default): the forecast share price is the writable field.
    EXPECT_FALSE(Edit(IDC_FORECAST_STOCK_PRICE)->isReadOnly());
    EXPECT_TRUE(Edit(IDC_FORECAST_PRICE)->isReadOnly());
    // Results are shown, never stored.
    EXPECT_EQ(Slot(0).m_Volatility, 0.0);
}

// A call with the share at 3000 over a strike of 2600 is worth at least about 39.9 at any
// volatility; quoted at 20 and 21 no volatility fits, and nothing computed from one is shown.
// Every result field, and the forecast figures mode 0 computes.
const int kResultsAndComputedForecast[] = {IDC_TIME_VALUE,
                                           IDC_INTRINSIC_VALUE,
                                           IDC_DAYS_LEFT,
                                           IDC_PREMIUM,
                                           IDC_BREAK_EVEN,
                                           IDC_GEARING,
                                           IDC_EFFECTIVE_GEARING,
                                           IDC_DELTA,
                                           IDC_THETA,
                                           IDC_VEGA,
                                           IDC_FORECAST_STOCK_CHANGE,
                                           IDC_FORECAST_PRICE,
                                           IDC_FORECAST_CHANGE};

// A call with the share at 3000 over a strike of 2600 is worth at least about 39.9 at any
// volatility; quoted at 20 and 21 no volatility fits, and nothing computed from one is shown.
// The window says so in the volatility field; a box only for the calculation asked for.
TEST_F(SimulatorWindow, NoVolatilityFitsIsShownInTheWindowAndBoxedOnlyWhenAsked) {
    CWarrant low = SampleWarrant("Low", 20, 21);
    low.m_StockPrice = 3000;
    WriteBook({low, SampleWarrant("B", 17.5, 18.5)});
    Open();
    EXPECT_TRUE(m_Messages.empty()) << "showing a warrant raises no box";
    auto* volatility = FindControlAs<FieldEdit>(*m_Window, IDC_VOLATILITY);
    EXPECT_EQ(volatility->text(), QStringLiteral("—"));
    EXPECT_TRUE(ShownTip(volatility).startsWith(QStringLiteral("ボラティリティの予測失敗")));
    EXPECT_EQ(volatility->palette().color(QPalette::Text),
              MarkColour(QApplication::palette(volatility)));
    for (int id : kResultsAndComputedForecast) {
        EXPECT_EQ(Edit(id)->text(), QString()) << id;
    }
    EXPECT_EQ(Edit(IDC_SPREAD)->text(), QStringLiteral("4.76"));  // (21 - 20) / 21
    EXPECT_EQ(Edit(IDC_FORECAST_STOCK_PRICE)->text(),
              QString::number(Slot(0).m_ForecastStockPrice));  // mode 0's input

    // Storing reads the empty fields without asking for numbers and keeps the record's values;
    // leaving a field, a date or call/put raise no box.
    Slot(0).m_ForecastPrice = 55;  // as an earlier evaluation left it
    m_Window->ShowSelected();
    EXPECT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QString());
    Type(IDC_FORECAST_STOCK_PRICE, QStringLiteral("3200"));
    Leave();
    EXPECT_EQ(Slot(0).m_ForecastStockPrice, 3200.0);
    EXPECT_EQ(Slot(0).m_ForecastPrice, 55.0);
    ClickRadio(IDC_KIND_CALL);
    auto* expiry = FindControlAs<DateTimeCtrl>(*m_Window, IDC_EXPIRY);
    expiry->setDate(expiry->date().addDays(1));
    EXPECT_TRUE(m_Messages.empty());

    // The commands to calculate tell it in a box, once each.
    for (int command = 0; command < 3; ++command) {
        m_Messages.clear();
        if (command == 0) {
            Click(IDC_CALCULATE);
        } else {
            QTest::keyClick(List(), command == 1 ? Qt::Key_F5 : Qt::Key_Return);
        }
        ASSERT_EQ(m_Messages.size(), 1u) << command;
        EXPECT_EQ(m_Messages[0].text, QStringLiteral("ボラティリティの予測失敗"));
        EXPECT_EQ(m_Messages[0].caption, QStringLiteral("エラー"));
        EXPECT_EQ(m_Messages[0].icon, QMessageBox::Critical);
    }

    // Quotes that a volatility fits show every result again, and the mark goes.
    Type(IDC_PRICE_L, QStringLiteral("45"));
    Type(IDC_PRICE_H, QStringLiteral("46"));
    Leave();
    EXPECT_GT(Edit(IDC_VOLATILITY)->text().toDouble(), 0.0);
    EXPECT_NE(volatility->text(), QStringLiteral("—"));
    EXPECT_EQ(volatility->palette().color(QPalette::Text),
              QApplication::palette(volatility).color(QPalette::Text));
    for (int id : kResultsAndComputedForecast) {
        EXPECT_NE(Edit(id)->text(), QString()) << id;
    }
}

// A new user types a first warrant field by field after "追加": no box on any Tab, a click on
// "プット" meanwhile is not lost, and until every input can be used the volatility field says
// which one is missing while the results stay empty (no zeros "without a word").
TEST_F(SimulatorWindow, TypingANewWarrantFieldByFieldRaisesNoBox) {
    Open();
    Click(IDC_ADD);
    ASSERT_EQ(m_Window->GetSelectedIndex(), 0);
    auto* volatility = FindControlAs<FieldEdit>(*m_Window, IDC_VOLATILITY);
    struct Step {
        int id;
        const char* typed;
        const char* reasonAfter;  // the start of the volatility field's tooltip, or "" once shown
    };
    const Step steps[] = {
        {IDC_NAME, "トヨタ コール", "ワラント買値と売値"},
        {IDC_PRICE_L, "17.5", "原資産価値"},
        {IDC_PRICE_H, "18.5", "原資産価値"},
        {IDC_STOCK_PRICE, "2500", "行使価格"},
        {IDC_STRIKE_PRICE, "2600", "W当り株数"},
        {IDC_RATIO, "0.1", ""},
    };
    Edit(IDC_NAME)->setFocus(Qt::TabFocusReason);
    for (const Step& step : steps) {
        QLineEdit* edit = Edit(step.id);
        ASSERT_EQ(QApplication::focusWidget(), edit) << step.id;
        edit->selectAll();
        if (step.id == IDC_NAME) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(step.typed));
            QApplication::sendEvent(edit, &commit);
        } else {
            QTest::keyClicks(edit, QString::fromUtf8(step.typed));
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(m_Messages.empty()) << step.id;
        const QString reason = QString::fromUtf8(step.reasonAfter);
        if (reason.isEmpty()) {
            EXPECT_FALSE(volatility->ShowsFailure()) << step.id;
            EXPECT_NE(Edit(IDC_DAYS_LEFT)->text(), QString());
        } else {
            EXPECT_EQ(volatility->text(), QStringLiteral("—")) << step.id;
            EXPECT_TRUE(ShownTip(volatility).startsWith(reason))
                << step.id << ": " << ShownTip(volatility).toStdString();
            for (int id : kResultsAndComputedForecast) {
                EXPECT_EQ(Edit(id)->text(), QString()) << step.id << " " << id;
            }
            EXPECT_EQ(Edit(IDC_SPREAD)->text(), QString()) << step.id;
        }
        if (step.id == IDC_STOCK_PRICE) {
            ClickRadio(IDC_KIND_PUT);  // a click between two fields
            EXPECT_EQ(Slot(0).m_Kind, WarrantKind::Put);
            ClickRadio(IDC_KIND_CALL);
            Edit(IDC_STRIKE_PRICE)->setFocus(Qt::TabFocusReason);
        }
    }
    EXPECT_EQ(Slot(0).m_Name, "トヨタ コール");
    EXPECT_EQ(Slot(0).m_Ratio, 0.1);
    EXPECT_TRUE(m_Messages.empty());
}

// ---- storing ------------------------------------------------------------------------------

TEST_F(SimulatorWindow, APositionOutOfSightComesBackOntoTheScreen) {
    WriteBook({SampleWarrant("A", 17.5, 18.5)}, 5000, 3000);  // a monitor unplugged since
    const QByteArray before = FileBytes();
    Open();
    const QRect screen = m_Window->screen()->geometry();
    EXPECT_TRUE(screen.contains(QRect(m_Window->pos(), m_Window->size())))
        << m_Window->pos().x() << "," << m_Window->pos().y();
    EXPECT_EQ(FileBytes(), before);  // the book keeps the old corner until the next save
}

TEST_F(SimulatorWindow, TypingThenLeavingAFieldStoresAndSaves) {
    WriteSampleBook();
    Open();
    Type(IDC_PRICE_L, QStringLiteral("12.5"));
    EXPECT_EQ(Slot(0).m_PriceL, 17.5);  // not while typing
    Leave();
    EXPECT_EQ(Slot(0).m_PriceL, 12.5);
    EXPECT_TRUE(FileBytes().contains("PriceL=12.500000"));
    EXPECT_EQ(Slot(1).m_PriceL, 18.5);
}

TEST_F(SimulatorWindow, EnterEscAndF5RecalculateAndKeepTheWindowOpen) {
    WriteSampleBook();
    Open();
    const std::pair<Qt::Key, double> keys[] = {
        {Qt::Key_Return, 11}, {Qt::Key_Enter, 12}, {Qt::Key_Escape, 13}, {Qt::Key_F5, 14}};
    for (const auto& [key, bid] : keys) {
        Type(IDC_PRICE_L, QString::number(bid));
        QTest::keyClick(Edit(IDC_PRICE_L), key,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(Slot(0).m_PriceL, bid) << key;
        EXPECT_TRUE(m_Window->isVisible()) << key;
        EXPECT_EQ(m_Window->result(), 0);
    }
    EXPECT_TRUE(FileBytes().contains("PriceL=14.000000"));
}

TEST_F(SimulatorWindow, AltF4AndShiftedKeysAreNotCalculations) {
    WriteSampleBook();
    Open();
    Type(IDC_PRICE_L, QStringLiteral("15"));
    QTest::keyClick(Edit(IDC_PRICE_L), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(Edit(IDC_PRICE_L), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_EQ(Slot(0).m_PriceL, 17.5);
    EXPECT_EQ(m_HomePageOpened + m_IssuerPageOpened, 0);
}

TEST_F(SimulatorWindow, KeysTypedInAnotherWindowAreNotTheMainWindows) {
    WriteSampleBook();
    Open();
    Edit(IDC_PRICE_L)->setText(QStringLiteral("15"));  // typed, not stored
    QLineEdit other;                                   // a graph window, a calendar pop-up
    other.show();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_F5, Qt::Key_F12}) {
        QTest::keyClick(&other, key);
    }
    EXPECT_EQ(Slot(0).m_PriceL, 17.5);
    EXPECT_EQ(m_HomePageOpened, 0);
}

TEST_F(SimulatorWindow, ClickingPutRecalculatesAtOnce) {
    WriteSampleBook();
    Open();
    Leave();
    ClickRadio(IDC_KIND_PUT);
    EXPECT_EQ(Slot(0).m_Kind, WarrantKind::Put);
    EXPECT_TRUE(FileBytes().contains("Call=1"));
}

TEST_F(SimulatorWindow, ForecastModeButtonsOnlySwitchTheWritableEdit) {
    WriteSampleBook();
    Open();
    Leave();
    const QByteArray before = FileBytes();
    ClickRadio(IDC_MODE_PRICE);
    EXPECT_FALSE(Edit(IDC_FORECAST_PRICE)->isReadOnly());
    EXPECT_TRUE(Edit(IDC_FORECAST_STOCK_PRICE)->isReadOnly());
    EXPECT_EQ(Slot(0).m_ForecastMode, kGivenStockPrice);
    EXPECT_EQ(FileBytes(), before);

    // Leaving the forecast warrant-value field does not store; "計算" does.
    const double storedForecastPrice = Slot(0).m_ForecastPrice;
    Type(IDC_FORECAST_PRICE, QStringLiteral("20"));
    Leave();
    EXPECT_EQ(Slot(0).m_ForecastPrice, storedForecastPrice);
    EXPECT_EQ(FileBytes(), before);
    Click(IDC_CALCULATE);
    EXPECT_EQ(Slot(0).m_ForecastMode, kGivenWarrantPrice);
    EXPECT_EQ(Slot(0).m_ForecastPrice, 20.0);
    EXPECT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QStringLiteral("20"));
    EXPECT_NE(Edit(IDC_FORECAST_STOCK_PRICE)->text(), QStringLiteral("0"));  // solved
}

TEST_F(SimulatorWindow, EachForecastModeMakesExactlyItsOwnEditWritable) {
    WriteSampleBook(1);
    Open();
    Leave();
    const std::pair<int, int> modes[] = {{IDC_MODE_STOCK_PRICE, IDC_FORECAST_STOCK_PRICE},
                                         {IDC_MODE_STOCK_CHANGE, IDC_FORECAST_STOCK_CHANGE},
                                         {IDC_MODE_PRICE, IDC_FORECAST_PRICE},
                                         {IDC_MODE_CHANGE, IDC_FORECAST_CHANGE}};
    for (const auto& [button, writable] : modes) {
        ClickRadio(button);
        for (const auto& [otherButton, edit] : modes) {
            EXPECT_EQ(Edit(edit)->isReadOnly(), edit != writable) << button << " " << edit;
        }
    }
}

TEST_F(SimulatorWindow, LeavingTheForecastSharePriceStores) {
    WriteSampleBook();
    Open();
    Type(IDC_FORECAST_STOCK_PRICE, QStringLiteral("2700"));
    Leave();
    EXPECT_EQ(Slot(0).m_ForecastStockPrice, 2700.0);
    EXPECT_GT(Edit(IDC_FORECAST_PRICE)->text().toDouble(),
              Edit(IDC_PRICE_H)->text().toDouble());  // a call gains
}

TEST_F(SimulatorWindow, ABlankNameStoresNothingAndEmptiesTheField) {
    WriteSampleBook();
    Open();
    Leave();
    const QByteArray before = FileBytes();
    Type(IDC_NAME, QStringLiteral("   "));
    Click(IDC_CALCULATE);
    EXPECT_EQ(Slot(0).m_Name, "A");
    EXPECT_EQ(Edit(IDC_NAME)->text(), QString());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(m_Messages.empty());
}

// Japanese typed through the input method, with blanks at either end: ASCII and ideographic
// spaces go from the ends, the ones between the words stay.
TEST_F(SimulatorWindow, NameFromAnInputMethodIsTrimmedAndStored) {
    const struct {
        QString typed;
        CString stored;
    } cases[] = {
        {QStringLiteral(" 日経平均 コール "), "日経平均 コール"},
        {QStringLiteral("\u3000 日経平均\u3000コール\u3000\u3000"), "日経平均\u3000コール"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        WriteSampleBook();
        Open();
        QLineEdit* name = Edit(IDC_NAME);
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(c.typed);
        QApplication::sendEvent(name, &commit);
        Leave();
        const QString stored = QString::fromStdString(c.stored);
        EXPECT_EQ(Slot(0).m_Name, c.stored);
        EXPECT_EQ(name->text(), stored);
        EXPECT_EQ(List()->item(0)->text(), stored);
        auto reloaded = std::make_unique<CWarrantBook>();
        reloaded->Load();
        EXPECT_EQ(reloaded->m_Warrant[0].m_Name, c.stored);
    }
}

TEST_F(SimulatorWindow, ALetterInANumberFieldShowsTheMessageAndStoresNothing) {
    WriteSampleBook();
    Open();
    Leave();
    const QByteArray before = FileBytes();
    Type(IDC_STRIKE_PRICE, QStringLiteral("26OO"));
    Leave();
    ASSERT_EQ(m_Messages.size(), 1u);  // the box's own focus change does not ask again
    EXPECT_EQ(m_Messages[0].text, QStringLiteral("行使価格: 数値を入力してください。"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(IDC_STRIKE_PRICE));
    EXPECT_EQ(Edit(IDC_STRIKE_PRICE)->selectedText(), QStringLiteral("26OO"));
    EXPECT_EQ(Slot(0).m_StrikePrice, 2600.0);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SimulatorWindow, FullWidthDigitsFromTheInputMethodAreStored) {
    WriteSampleBook();
    Open();
    QLineEdit* strike = Edit(IDC_STRIKE_PRICE);
    strike->setFocus(Qt::MouseFocusReason);
    strike->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("２，７００"));
    QApplication::sendEvent(strike, &commit);
    Leave();
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(Slot(0).m_StrikePrice, 2700.0);
    EXPECT_EQ(strike->text(), QStringLiteral("2700"));  // shown back in the usual form
}

// A click that takes the focus from a field holding letters: the box that the focus loss
// raises swallows the click, so its command does not run and ask a second time.
TEST_F(SimulatorWindow, AClickAwayFromARefusedNumberShowsTheMessageOnce) {
    struct Case {
        const char* what;
        std::function<void()> click;
    };
    const Case cases[] = {
        {"計算", [this] { Click(IDC_CALCULATE); }},
        {"追加", [this] { Click(IDC_ADD); }},
        {"移動", [this] { Click(IDC_OPEN_URL); }},
        {"グラフ1", [this] { Click(IDC_GRAPH1); }},
        {"another item",
         [this] {
             const QPoint at = List()->visualItemRect(List()->item(1)).center();
             QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
         }},
    };
    for (const Case& c : cases) {
        WriteSampleBook(2);
        Open();
        Type(IDC_STRIKE_PRICE, QStringLiteral("26OO"));
        m_Messages.clear();
        c.click();
        EXPECT_EQ(m_Messages.size(), 1u) << c.what;
        EXPECT_EQ(m_Window->m_Book.m_nWarrant, 2) << c.what;
        EXPECT_EQ(m_Window->GetSelectedIndex(), 0) << c.what;
        EXPECT_TRUE(m_Urls.opened.empty()) << c.what;
        EXPECT_EQ(m_Window->Windows().valueGraphs.Count(), 0) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), Edit(IDC_STRIKE_PRICE)) << c.what;
        // The next click is the user's again.
        Type(IDC_STRIKE_PRICE, QStringLiteral("2700"));
        Click(IDC_CALCULATE);
        EXPECT_EQ(Slot(0).m_StrikePrice, 2700.0) << c.what;
        m_Window.reset();
    }
}

// The real box runs its own event loop: the button is often released while it is up, and the
// click after it is the user's again.
TEST_F(SimulatorWindow, AClickReleasedWhileTheBoxIsUpLeavesTheNextClickAlone) {
    WriteSampleBook(2);
    Open();
    Type(IDC_STRIKE_PRICE, QStringLiteral("26OO"));
    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_Messages.push_back(request);
        QTest::mouseRelease(Button(IDC_CALCULATE), Qt::LeftButton);
        return QMessageBox::Ok;
    });
    QTest::mousePress(Button(IDC_CALCULATE), Qt::LeftButton);
    EXPECT_EQ(m_Messages.size(), 1u);
    EXPECT_FALSE(Button(IDC_CALCULATE)->isDown());

    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_Messages.push_back(request);
        return QMessageBox::Ok;
    });
    Type(IDC_STRIKE_PRICE, QStringLiteral("2700"));
    QTest::keyClick(Edit(IDC_STRIKE_PRICE), Qt::Key_Tab);  // stored by the focus loss
    Type(IDC_PRICE_L, QStringLiteral("9"));
    m_Window->setFocus();
    Click(IDC_ADD);
    EXPECT_EQ(m_Window->m_Book.m_nWarrant, 3);  // the first click after the box counts
    EXPECT_EQ(m_Messages.size(), 1u);
}

// ---- list commands ------------------------------------------------------------------------

TEST_F(SimulatorWindow, AddWhileTheFocusIsInTheBidStoresThenAppends) {
    WriteSampleBook(2);
    Open();
    Type(IDC_PRICE_L, QStringLiteral("9"));
    Click(IDC_ADD);
    ASSERT_EQ(m_Window->m_Book.m_nWarrant, 3);
    EXPECT_EQ(Slot(0).m_PriceL, 9.0);
    EXPECT_EQ(Slot(2).m_PriceL, 9.0);
    EXPECT_EQ(Slot(2).m_Name, "A");
    EXPECT_EQ(m_Window->GetSelectedIndex(), 2);
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(Edit(IDC_PRICE_L)->text(), QStringLiteral("9"));
    // The focus loss saved the bid; the add itself is not saved.
    EXPECT_TRUE(FileBytes().contains("PriceL=9.000000"));
    EXPECT_TRUE(FileBytes().contains("nWarrant=2"));
}

TEST_F(SimulatorWindow, AddOnAnEmptyBookTakesTheWindowsValues) {
    Open();
    Click(IDC_ADD);
    ASSERT_EQ(m_Window->m_Book.m_nWarrant, 1);
    EXPECT_EQ(Slot(0).m_Name, "ぽてりま名");
    EXPECT_EQ(Slot(0).m_ForecastDate, Slot(0).m_Today);  // the forecast is for the valuation date
    EXPECT_EQ(
        FindControlAs<DateTimeCtrl>(*m_Window, IDC_FORECAST_DATE)->calendarWidget()->yearShown(),
        QDate::currentDate().year());
    EXPECT_EQ(m_Window->GetSelectedIndex(), 0);
    EXPECT_FALSE(QFile::exists(m_Path));
}

TEST_F(SimulatorWindow, AddOnAFullBookSaysSoAndAddsNothing) {
    std::vector<CWarrant> warrants(MAX_WARRANT, SampleWarrant("W", 17.5, 18.5));
    WriteBook(warrants);
    Open();
    ASSERT_EQ(List()->count(), MAX_WARRANT);
    m_Messages.clear();
    Click(IDC_ADD);
    EXPECT_EQ(m_Window->m_Book.m_nWarrant, MAX_WARRANT);
    EXPECT_EQ(List()->count(), MAX_WARRANT);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_TRUE(m_Messages[0].text.contains(QStringLiteral("1024")));
    EXPECT_FALSE(BoxWrapsTheText(m_Messages[0])) << m_Messages[0].text.toStdString();
}

struct DeleteCase {
    int count;
    int deleted;
    int selectedAfter;
    const char* nameSelectedAfter;
};

TEST_F(SimulatorWindow, DeleteSelectsTheItemThatMovedInOrTheNewLast) {
    const DeleteCase cases[] = {
        {3, 2, 1, "B"},  // the last of several: the new last item
        {3, 1, 1, "C"},  // a middle one: the item that moved into its place
        {3, 0, 0, "B"},
        {1, 0, -1, ""},  // the only one: nothing selected
    };
    for (const auto& c : cases) {
        WriteSampleBook(c.count);
        Open();
        m_Window->SelectItem(c.deleted);
        Leave();
        const QByteArray before = FileBytes();
        Click(IDC_DELETE);
        EXPECT_EQ(m_Window->m_Book.m_nWarrant, c.count - 1);
        EXPECT_EQ(List()->count(), c.count - 1);
        EXPECT_EQ(m_Window->GetSelectedIndex(), c.selectedAfter) << c.deleted;
        if (c.selectedAfter >= 0) {
            EXPECT_EQ(Edit(IDC_NAME)->text().toStdString(), c.nameSelectedAfter);
        } else {
            // The fields still show the deleted warrant.
            EXPECT_EQ(Edit(IDC_NAME)->text(), QStringLiteral("A"));
        }
        EXPECT_EQ(FileBytes(), before) << "delete is saved only by the next store";
        for (int i = 0; i < List()->count(); ++i) {
            EXPECT_EQ(List()->item(i)->text().toStdString(), Slot(i).m_Name);
        }
        m_Window.reset();
    }
}

TEST_F(SimulatorWindow, UpOnTheFirstAndDownOnTheLastDoNothing) {
    WriteSampleBook(3);
    Open();
    Leave();
    const QByteArray before = FileBytes();
    Click(IDC_MOVE_UP);
    EXPECT_EQ(Slot(0).m_Name, "A");
    EXPECT_EQ(m_Window->GetSelectedIndex(), 0);
    m_Window->SelectItem(2);
    Click(IDC_MOVE_DOWN);
    EXPECT_EQ(Slot(2).m_Name, "C");
    EXPECT_EQ(m_Window->GetSelectedIndex(), 2);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SimulatorWindow, MovingKeepsEachWarrantsOwnValuesAndIsNotSaved) {
    WriteSampleBook(3);
    Open();
    Leave();
    const QByteArray before = FileBytes();
    Click(IDC_MOVE_DOWN);
    EXPECT_EQ(Slot(0).m_Name, "B");
    EXPECT_EQ(Slot(0).m_PriceL, 18.5);
    EXPECT_EQ(Slot(1).m_Name, "A");
    EXPECT_EQ(Slot(1).m_PriceL, 17.5);
    EXPECT_EQ(m_Window->GetSelectedIndex(), 1);
    EXPECT_EQ(Edit(IDC_NAME)->text(), QStringLiteral("A"));
    Click(IDC_MOVE_UP);
    EXPECT_EQ(Slot(0).m_Name, "A");
    EXPECT_EQ(Slot(1).m_Name, "B");
    EXPECT_EQ(Slot(1).m_PriceL, 18.5);
    EXPECT_EQ(List()->item(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SimulatorWindow, SelectingAnotherItemWritesBackThenShows) {
    WriteSampleBook(3);
    Open();
    ClickRadio(IDC_MODE_PRICE);  // a field whose focus loss does not store
    Type(IDC_FORECAST_PRICE, QStringLiteral("33"));
    const QRect second = List()->visualItemRect(List()->item(1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(m_Window->GetSelectedIndex(), 1);
    EXPECT_EQ(Slot(0).m_ForecastPrice, 33.0);  // written back into the slot losing it
    EXPECT_EQ(Slot(0).m_ForecastMode, kGivenWarrantPrice);
    EXPECT_EQ(Slot(1).m_ForecastPrice, 0.0);  // not into the one gaining it
    EXPECT_EQ(Edit(IDC_NAME)->text(), QStringLiteral("B"));
}

TEST_F(SimulatorWindow, ClickingAnEmptyPartOfTheListWritesTheFieldsBack) {
    WriteSampleBook(2);
    Open();
    ClickRadio(IDC_MODE_PRICE);
    Type(IDC_FORECAST_PRICE, QStringLiteral("44"));
    const QByteArray before = FileBytes();
    const QPoint empty(5, List()->viewport()->height() - 5);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(m_Window->GetSelectedIndex(), -1);
    EXPECT_EQ(Slot(0).m_ForecastPrice, 44.0);
    EXPECT_EQ(FileBytes(), before);  // a write-back is not saved
    Click(IDC_CALCULATE);            // nothing selected: nothing happens
    EXPECT_EQ(FileBytes(), before);
}

// ---- closing ------------------------------------------------------------------------------

TEST_F(SimulatorWindow, ClosingStoresThePositionCalculatesAndSaves) {
    WriteSampleBook(1);
    Open();
    m_Window->move(120, 130);
    Edit(IDC_PRICE_L)->setText(QStringLiteral("16"));  // typed, not yet stored
    m_Window->close();
    EXPECT_FALSE(m_Window->isVisible());
    const QByteArray saved = FileBytes();
    EXPECT_TRUE(saved.contains("WinX=120"));
    EXPECT_TRUE(saved.contains("WinY=130"));
    EXPECT_TRUE(saved.contains("PriceL=16.000000"));
}

TEST_F(SimulatorWindow, ClosingWithLettersInANumberFieldKeepsTheWindowOpen) {
    WriteSampleBook(1);
    Open();
    Leave();
    const QByteArray before = FileBytes();
    Edit(IDC_RATIO)->setText(QStringLiteral("abc"));
    m_Window->close();
    EXPECT_TRUE(m_Window->isVisible());
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0].text, QStringLiteral("W当り株数: 数値を入力してください。"));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SimulatorWindow, TheFocusLossABoxCausesDoesNotRunTheStoreAgain) {
    WriteSampleBook(1);
    Open();
    // Boxes that take the activation away, as a real modal box does.
    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_Messages.push_back(request);
        QWidget box;
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
        m_Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
        return QMessageBox::Ok;
    });
    Edit(IDC_RATIO)->setText(QStringLiteral("x"));
    Edit(IDC_NAME)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Edit(IDC_NAME));
    m_Window->close();
    EXPECT_EQ(m_Messages.size(), 1u);
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Edit(IDC_RATIO));
}

TEST_F(SimulatorWindow, ClosingFromTheMinimisedStateKeepsTheOldPosition) {
    WriteBook({SampleWarrant("A", 17.5, 18.5)}, 50, 60);
    Open();
    m_Window->move(300, 310);
    m_Window->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(m_Window->isMinimized());
    m_Window->close();
    const QByteArray saved = FileBytes();
    EXPECT_TRUE(saved.contains("WinX=50")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("WinY=60"));
}

// ---- the session's end (logout, SIGTERM, SIGINT) -------------------------------------------

TEST_F(SimulatorWindow, AtTheSessionsEndFieldsThatReadAreStoredSavedAndTheWindowCloses) {
    WriteSampleBook(1);
    Open();
    m_Window->move(120, 130);
    Edit(IDC_PRICE_L)->setText(QStringLiteral("16"));  // typed, not yet stored
    m_Window->OnEndSession();
    EXPECT_FALSE(m_Window->isVisible());
    EXPECT_TRUE(m_Messages.empty());
    const QByteArray saved = FileBytes();
    EXPECT_TRUE(saved.contains("WinX=120")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("PriceL=16.000000"));
}

// A field that does not read would ask for a number at every close; nobody is there to answer.
TEST_F(SimulatorWindow, AtTheSessionsEndAFieldThatDoesNotReadLeavesTheBookAsLastStored) {
    struct Case {
        const char* what;
        double loadedStockPrice;
        const char* typedRatio;  // null: left as shown
        const char* savedStockPrice;
        const char* savedPriceH;  // what the session's last store leaves of the typed "19"
    };
    const Case cases[] = {
        {"letters typed in a field", 2500, "abc", "StockPrice=2500.000000", "PriceH=18.500000"},
        // A value shown as it was loaded reads back: the other fields are stored around it.
        {"a not-a-number loaded from the file", std::nan(""), nullptr, "StockPrice=nan",
         "PriceH=19.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWarrant w = SampleWarrant("A", 17.5, 18.5);
        w.m_StockPrice = c.loadedStockPrice;
        WriteBook({w});
        Open();
        m_Window->move(140, 150);
        Edit(IDC_PRICE_H)->setText(QStringLiteral("19"));
        if (c.typedRatio != nullptr) {
            Edit(IDC_RATIO)->setText(QString::fromLatin1(c.typedRatio));
        }
        m_Messages.clear();

        m_Window->OnEndSession();
        EXPECT_FALSE(m_Window->isVisible());
        EXPECT_TRUE(m_Messages.empty()) << m_Messages.front().text.toStdString();
        const QByteArray saved = FileBytes();
        EXPECT_TRUE(saved.contains("WinX=140")) << saved.toStdString();  // the position still
        EXPECT_TRUE(saved.contains(c.savedStockPrice));
        EXPECT_TRUE(saved.contains(c.savedPriceH));
        EXPECT_TRUE(saved.contains("Ratio=0.100000"));
        m_Window.reset();
    }
}

TEST_F(SimulatorWindow, AtTheSessionsEndAFailedSaveGoesToStandardErrorNotToABox) {
    BindSettingsFile(m_Folder.filePath(QStringLiteral("missing/folder/poterima.ini")));
    Open();
    ::testing::internal::CaptureStderr();
    m_Window->OnEndSession();
    const QString error = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_FALSE(m_Window->isVisible());
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_TRUE(error.contains(QStringLiteral("設定ファイルに保存できませんでした")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(m_Path));
}

// ---- failed saves -------------------------------------------------------------------------

TEST_F(SimulatorWindow, AFailedSaveIsReportedOnceWithThePathAndCloseAsks) {
    BindSettingsFile(m_Folder.filePath(QStringLiteral("missing/folder/poterima.ini")));
    Open();
    Click(IDC_ADD);
    Click(IDC_CALCULATE);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0].text.count(m_Path), 1) << m_Messages[0].text.toStdString();
    EXPECT_TRUE(m_Messages[0].text.contains(QStringLiteral("保存先のフォルダーがありません。")));
    Type(IDC_PRICE_L, QStringLiteral("3"));
    Leave();
    EXPECT_EQ(m_Messages.size(), 1u);  // not on every focus loss

    m_Answer = QMessageBox::No;
    m_Window->close();
    EXPECT_TRUE(m_Window->isVisible());
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_TRUE(m_Messages[1].buttons & QMessageBox::Yes);
    EXPECT_EQ(Slot(0).m_PriceL, 3.0);  // the book is still there

    m_Answer = QMessageBox::Yes;
    m_Window->close();
    EXPECT_FALSE(m_Window->isVisible());
}

TEST_F(SimulatorWindow, ASaveOverAProtectedFileFailsWithTheReasonInJapanese) {
    WriteSampleBook(1);
    const QByteArray before = FileBytes();
    ASSERT_TRUE(QFile::setPermissions(m_Path, QFile::ReadOwner | QFile::ReadGroup));
    Open();
    Type(IDC_PRICE_L, QStringLiteral("3"));
    Leave();
    ASSERT_EQ(m_Messages.size(), 1u);
    const QString& text = m_Messages[0].text;
    EXPECT_EQ(text.count(m_Path), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ファイルが保護されているか、権限がありません。")));
    EXPECT_FALSE(text.contains(QStringLiteral("Permission denied")));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Slot(0).m_PriceL, 3.0);  // kept in memory
}

// ---- what the settings file may hold ------------------------------------------------------

TEST_F(SimulatorWindow, AnUnreadableSettingsFileIsToldOnceAtStart) {
    QDir().mkdir(m_Path);  // exists, but no file to read, whoever the user
    Open();
    ASSERT_EQ(m_Messages.size(), 1u);
    const QString& text = m_Messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("設定ファイルを読み込めませんでした。")));
    EXPECT_EQ(text.count(m_Path), 1) << text.toStdString();
    EXPECT_EQ(List()->count(), 0);

    // The saves that fail for the same reason say nothing more; closing still asks.
    Click(IDC_ADD);
    Click(IDC_CALCULATE);
    Type(IDC_PRICE_L, QStringLiteral("3"));
    Leave();
    EXPECT_EQ(m_Messages.size(), 1u);
    m_Answer = QMessageBox::No;
    m_Window->close();
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_EQ(m_Messages.size(), 2u);
    EXPECT_TRUE(QFileInfo(m_Path).isDir());
}

// A file in no encoding the program reads (here UTF-16 big-endian) is told once at start, with
// its path and the reason in Japanese, and no save or close writes over it.
TEST_F(SimulatorWindow, AFileInAnEncodingTheProgramCannotReadIsToldOnceAndKept) {
    QByteArray bytes("\xFE\xFF", 2);
    for (const char c : QByteArray("[Warrant]\r\nnWarrant=1\r\n")) {
        bytes += '\0';
        bytes += c;
    }
    QFile file(m_Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    Open();
    ASSERT_EQ(m_Messages.size(), 1u);
    const QString& text = m_Messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("設定ファイルを読み込めませんでした。")));
    EXPECT_EQ(text.count(m_Path), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("読み取れない文字コードです"))) << text.toStdString();
    EXPECT_EQ(List()->count(), 0);

    Click(IDC_ADD);
    Type(IDC_PRICE_L, QStringLiteral("3"));
    Leave();
    EXPECT_EQ(m_Messages.size(), 1u);
    m_Answer = QMessageBox::Yes;  // close without saving
    m_Window->close();
    EXPECT_EQ(FileBytes(), bytes);
}

// An installed copy: the user's file is not there yet, and the file beside the executable
// cannot be read. That is told with its path, and closing writes no empty book in the user's
// folder (which would hide the file beside from then on).
TEST_F(SimulatorWindow, AnUnreadableFileBesideIsToldAndClosingWritesNoEmptyBook) {
    const QString beside = m_Folder.filePath(QStringLiteral("beside.ini"));
    QDir().mkdir(beside);  // exists, but no file to read, whoever the user
    const QString user = m_Folder.filePath(QStringLiteral("config/poterima/poterima.ini"));
    SetProfileFilePath(user.toStdString(), beside.toStdString());
    Open();
    ASSERT_EQ(m_Messages.size(), 1u);
    const QString& text = m_Messages[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("プログラムと同じフォルダーの設定ファイルを読み込めませんでした。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(beside));
    EXPECT_TRUE(text.contains(QStringLiteral("同じ名前のフォルダーがあります。")));
    EXPECT_EQ(List()->count(), 0);
    m_Window->close();
    EXPECT_FALSE(m_Window->isVisible());
    EXPECT_EQ(m_Messages.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo(beside).isDir());
}

// Values no one can type (nan, inf) load from a hand-edited file: the window shows them, takes
// them back at every store, and can still be closed.
TEST_F(SimulatorWindow, NonFiniteValuesFromTheFileNeverLockTheWindow) {
    WriteSampleBook(1);
    QByteArray bytes = FileBytes();
    bytes.replace("PriceL=17.500000", "PriceL=nan");
    bytes.replace("StockPrice=2500.000000", "StockPrice=inf");
    bytes.replace("Ratio=0.100000", "Ratio=-inf");
    QFile file(m_Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    Open();
    EXPECT_EQ(Edit(IDC_PRICE_L)->text(), QStringLiteral("nan"));
    EXPECT_EQ(Edit(IDC_STOCK_PRICE)->text(), QStringLiteral("inf"));
    EXPECT_EQ(Edit(IDC_RATIO)->text(), QStringLiteral("-inf"));
    const auto askedForANumber = [this] {
        for (const MessageBoxRequest& m : m_Messages) {
            if (m.text.endsWith(QStringLiteral("数値を入力してください。"))) {
                return true;
            }
        }
        return false;
    };
    for (int id : {IDC_PRICE_L, IDC_STOCK_PRICE, IDC_RATIO}) {
        Edit(id)->setFocus(Qt::MouseFocusReason);
        Leave();
    }
    Type(IDC_PRICE_H, QStringLiteral("20"));
    Leave();
    EXPECT_FALSE(askedForANumber());
    EXPECT_EQ(Slot(0).m_PriceH, 20.0);

    m_Window->close();
    EXPECT_FALSE(m_Window->isVisible());
    EXPECT_FALSE(askedForANumber());
    EXPECT_TRUE(
        FileBytes().contains(InNewFileLineEnds("PriceL=nan\nPriceH=20.000000\nStockPrice=inf\n")));
}

TEST_F(SimulatorWindow, ExtremeStoredPositionsPutTheWindowOnAScreen) {
    const struct {
        int x, y;
    } extremes[] = {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& e : extremes) {
        WriteBook({SampleWarrant("A", 17.5, 18.5)}, e.x, e.y);
        Open();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_TRUE(screen.contains(m_Window->pos())) << e.x << "," << e.y;
        m_Window.reset();
    }
}

// ---- links, accelerators, About box -------------------------------------------------------

TEST_F(SimulatorWindow, OnlyWebAddressesAreHandedToTheBrowser) {
    WriteSampleBook(1);
    Open();
    struct AddressCase {
        const char* text;
        bool opened;
    };
    const AddressCase cases[] = {
        {"https://example.jp/warrant?id=1", true},
        {"  http://example.jp/  ", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"xterm -e rm -rf ~", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        m_Urls.opened.clear();
        m_Messages.clear();
        Edit(IDC_URL)->setText(QString::fromUtf8(c.text));  // the field's text, not the stored one
        m_Window->OnOpenURL();
        EXPECT_EQ(m_Urls.opened.size(), c.opened ? 1u : 0u) << c.text;
        EXPECT_EQ(m_Messages.size(), c.opened ? 0u : 1u) << c.text;
    }
    Edit(IDC_URL)->setText(QStringLiteral("https://example.jp/a"));
    Click(IDC_OPEN_URL);
    ASSERT_EQ(m_Urls.opened.size(), 1u);
    EXPECT_EQ(m_Urls.opened[0], QUrl(QStringLiteral("https://example.jp/a")));
}

TEST_F(SimulatorWindow, TheAddressMessageBreaksItsLinesWhereTheTextSays) {
    WriteSampleBook(1);
    Open();
    Edit(IDC_URL)->setText(QStringLiteral("移動"));
    m_Window->OnOpenURL();
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_FALSE(BoxWrapsTheText(m_Messages[0])) << m_Messages[0].text.toStdString();
}

TEST_F(SimulatorWindow, F12AndF9OpenTheFixedPagesAndTypingANameNever) {
    WriteSampleBook(1);
    Open();
    Type(IDC_NAME, QStringLiteral("X"));
    Leave();
    Type(IDC_FORECAST_STOCK_PRICE, QStringLiteral("1"));
    Leave();
    EXPECT_EQ(m_HomePageOpened + m_IssuerPageOpened, 0);
    QTest::keyClick(Edit(IDC_NAME), Qt::Key_F12);
    EXPECT_EQ(m_HomePageOpened, 1);
    QTest::keyClick(List(), Qt::Key_F9);
    EXPECT_EQ(m_IssuerPageOpened, 1);
    QTest::keyClick(List(), Qt::Key_F8);  // graph 1: nothing visible from here
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_EQ(m_AboutShown, 0);
}

TEST_F(SimulatorWindow, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
    Open();
    for (unsigned command = 16; command <= 31; ++command) {
        m_Window->OnSysCommand(command);
    }
    EXPECT_EQ(m_AboutShown, 16);
    m_Window->OnSysCommand(32);
    m_Window->OnSysCommand(0xF060);
    EXPECT_EQ(m_AboutShown, 16);
}

TEST_F(SimulatorWindow, TheContextMenuHoldsTheHelpAndAboutEntries) {
    Open();
    // A right click on the window's background, between the two groups. With nothing
    // selected (and nothing to undo) Down goes to "銘柄比較", then the help, then the About entry.
    const QStringList entries = ChooseFromContextMenu(m_Window.get(), QPoint(165, 100), 3);
    EXPECT_EQ(entries, (QStringList{"元に戻す\tCtrl+Z", "やり直し\tCtrl+Shift+Z", "", "価格表\tF7",
                                    "銘柄比較\tF6", "履歴\tF4", "ヘルプ\tF12", "バージョン情報"}));
    EXPECT_EQ(m_AboutShown, 1);
    EXPECT_EQ(m_HomePageOpened, 0);
    ChooseFromContextMenu(m_Window.get(), QPoint(165, 100), 2);
    EXPECT_EQ(m_HomePageOpened, 1);
    EXPECT_EQ(m_AboutShown, 1);
}

TEST_F(SimulatorWindow, AnEditsOwnMenuIsNotLeavingTheField) {
    WriteSampleBook(1);
    Open();
    struct MenuCase {
        const char* typed;  // half-typed, or emptied to paste a value in
        const char* messageOnLeaving;
    };
    const MenuCase cases[] = {{"", "ワラント買値: 数値を入力してください。"}, {"12.5", nullptr}};
    for (const auto& c : cases) {
        QLineEdit* edit = Edit(IDC_PRICE_L);
        Type(IDC_PRICE_L, QString::fromUtf8(c.typed));
        if (edit->hasSelectedText()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        ASSERT_EQ(edit->text(), QString::fromUtf8(c.typed));
        const QByteArray before = FileBytes();
        m_Messages.clear();

        const QPoint at = edit->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &click);
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << c.typed;
        EXPECT_TRUE(m_Messages.empty()) << c.typed;
        EXPECT_EQ(FileBytes(), before) << c.typed;  // nothing stored yet
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
        if (menu) {
            menu->close();
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_Messages.empty()) << c.typed;

        Leave();  // leaving the field for real stores, or asks for a number
        if (c.messageOnLeaving) {
            ASSERT_EQ(m_Messages.size(), 1u) << c.typed;
            EXPECT_EQ(m_Messages[0].text, QString::fromUtf8(c.messageOnLeaving));
            Type(IDC_PRICE_L, QStringLiteral("17.5"));
            Leave();
        } else {
            EXPECT_TRUE(m_Messages.empty());
            EXPECT_DOUBLE_EQ(Slot(0).m_PriceL, 12.5);
            EXPECT_NE(FileBytes(), before);
        }
    }
}

TEST_F(SimulatorWindow, ShiftF10OpensTheFocusedControlsMenu) {
    WriteSampleBook(1);
    Open();
    struct MenuCase {
        int focus;
        bool aboutMenu;  // else the control's own menu (an edit's cut, copy and paste)
    };
    const MenuCase cases[] = {{IDC_CALCULATE, true}, {IDC_LIST, true}, {IDC_NAME, false}};
    for (const auto& c : cases) {
        QWidget* control = FindControl(*m_Window, c.focus);
        control->setFocus(Qt::TabFocusReason);
        QStringList entries;
        bool opened = false;
        bool looked = false;
        QTimer::singleShot(0, [&] {
            looked = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            opened = menu != nullptr;
            if (!menu) {
                return;
            }
            for (QAction* action : menu->actions()) {
                entries << action->text();
            }
            menu->close();
        });
        QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
        // The timer runs even when no menu's loop does.
        ASSERT_TRUE(QTest::qWaitFor([&] { return looked; })) << c.focus;
        EXPECT_TRUE(opened) << c.focus;
        EXPECT_EQ(entries.contains(QStringLiteral("バージョン情報")), c.aboutMenu) << c.focus;
    }
}

TEST_F(SimulatorWindow, DatesShowTheJapaneseShortFormAndCalendarsStartOnSunday) {
    WriteSampleBook(1);
    Open();
    auto* expiry = FindControlAs<DateTimeCtrl>(*m_Window, IDC_EXPIRY);
    const QDate shown = QDate::currentDate().addDays(274);
    EXPECT_EQ(expiry->text(), shown.toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(expiry->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
}

TEST_F(SimulatorWindow, ChangingADateStoresAndSaves) {
    WriteSampleBook(2);
    Open();
    auto* today = FindControlAs<DateTimeCtrl>(*m_Window, IDC_TODAY);
    const QDate newDate = today->date().addDays(-10);
    today->setDate(newDate);  // as the calendar or the arrow keys do
    EXPECT_EQ(ToQDateTime(Slot(0).m_Today).date(), newDate);
    EXPECT_EQ(Edit(IDC_DAYS_LEFT)->text(), QStringLiteral("284"));
    EXPECT_TRUE(FileBytes().contains(QStringLiteral("TodayDay=%1").arg(newDate.day()).toLatin1()));
    EXPECT_EQ(Slot(1).m_Today, SampleWarrant("B", 0, 0).m_Today);
}

// ---- stored fields ----------------------------------------------------------------------------

// The record field a key, a window row or a comparison column names, comparable across the
// tables.
using RecordField = std::variant<CString CWarrant::*, double CWarrant::*, CTime CWarrant::*,
                                 std::int32_t CWarrant::*, WarrantKind CWarrant::*,
                                 std::optional<double> CWarrant::*>;

const char* OwnerName(Owner owner) {
    switch (owner) {
        case Owner::MainWindow:
            return "the main window";
        case Owner::Compare:
            return "銘柄比較";
        case Owner::None:
            break;
    }
    return "no window";
}

// Each key's owner column and the windows' tables name the same record fields: a key owned by
// the main window has a row of its field table kept in the file, one owned by 銘柄比較 an
// edited column, one owned by none neither; and every such row or column has its key.
TEST(StoredFields, EachKeyIsEditedExactlyWhereItsOwnerColumnSays) {
    std::vector<std::pair<RecordField, std::string>> editors;  // a field and who edits it
    for (const WarrantField& row : WarrantFields()) {
        std::visit(
            [&](const auto& field) {
                if (field.kept == Kept::InFile) {
                    editors.emplace_back(field.record, OwnerName(Owner::MainWindow));
                }
            },
            row);
    }
    for (const EditedColumn& column : EditedColumns()) {
        editors.emplace_back(
            std::visit([](auto field) { return RecordField(field); }, column.field),
            OwnerName(Owner::Compare));
    }
    std::vector<std::pair<RecordField, std::string>> owners;
    for (const WarrantKey& key : WarrantKeys()) {
        const RecordField field =
            std::visit([](const auto& c) { return RecordField(c.field); }, key.codec);
        owners.emplace_back(field, OwnerName(key.owner));
        std::vector<std::string> editedBy;
        for (const auto& [f, who] : editors) {
            if (f == field) {
                editedBy.push_back(who);
            }
        }
        const std::vector<std::string> expected =
            key.owner == Owner::None ? std::vector<std::string>{}
                                     : std::vector<std::string>{OwnerName(key.owner)};
        EXPECT_EQ(editedBy, expected)
            << "key " << key.key << " is owned by " << OwnerName(key.owner)
            << ": it needs a row in that window's table (WarrantFields, kept in the file; or "
               "EditedColumns), and no other";
    }
    for (const auto& [field, who] : editors) {
        const bool owned =
            std::find(owners.begin(), owners.end(), std::pair(field, who)) != owners.end();
        EXPECT_TRUE(owned) << "a field that " << who
                           << " stores has no key of that owner in the book's key table";
    }
}

// A field row names a control of the main window's layout (the window refuses to start
// without it, naming the row).
TEST(StoredFields, EveryFieldRowHasItsControlInTheLayout) {
    QDialog layout;
    BuildDialog(layout, LoadDialogTemplate(IDD_SIMULATOR_DIALOG), {});
    EXPECT_EQ(FieldsWithoutControl(layout), std::vector<int>{})
        << "these rows of WarrantFields name a control that res/Dialogs.cpp does not lay out";
}

// Every field the file keeps, given a value of its own the way a user gives it (numbers moved a
// little, so that a volatility still fits), comes back in a window started afresh on the saved
// book.
TEST_F(SimulatorWindow, EveryFieldKeptInTheFileComesBackInTheNextSession) {
    WriteSampleBook(1);
    Open();
    int k = 0;
    std::vector<std::pair<int, QString>> typed;  // a control and what it shows
    for (const WarrantField& row : WarrantFields()) {
        std::visit(
            [&](const auto& field) {
                using T = std::decay_t<decltype(m_Window.get()->*field.member)>;
                if (field.kept != Kept::InFile) {
                    return;
                }
                ++k;
                if constexpr (std::is_same_v<T, CTime>) {
                    auto* picker = FindControlAs<DateTimeCtrl>(*m_Window, field.id);
                    picker->setDate(picker->date().addDays(k));
                    typed.emplace_back(field.id, picker->text());
                } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, WarrantKind>) {
                    // The group's other button: the first is the default.
                    QAbstractButton* other = RadioGroupOf(*m_Window, field.id)->button(1);
                    Leave();
                    ClickRadio(other->objectName().toInt());
                    typed.emplace_back(field.id, QStringLiteral("1"));
                } else {
                    QString text = QStringLiteral("text-%1").arg(k);
                    if constexpr (std::is_same_v<T, double>) {
                        text = QString::number(m_Window.get()->*field.member + 0.01 * k);
                    }
                    Type(field.id, text);
                    typed.emplace_back(field.id, text);
                }
            },
            row);
    }
    Leave();
    Click(IDC_CALCULATE);

    m_Window.reset();
    Open();
    for (const auto& [id, text] : typed) {
        QWidget* control = FindControl(*m_Window, id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(edit->text(), text) << id;
        } else if (auto* picker = qobject_cast<DateTimeCtrl*>(control)) {
            EXPECT_EQ(picker->text(), text) << id;
        } else {
            EXPECT_EQ(QString::number(RadioGroupOf(*m_Window, id)->checkedId()), text) << id;
        }
    }
}

}  // namespace

// The main window made wider: the list and the name and URL fields take the extra width, the
// columns right of the list move along, and nothing gets narrower or taller than the layout.
TEST_F(SimulatorWindow, AWiderWindowGivesItsWidthToTheListAndTheTextFields) {
    WriteSampleBook(2);
    Open();
    const QSize base = m_Window->size();
    const auto rectOf = [&](int id) { return FindControl(*m_Window, id)->geometry(); };
    const QRect list = rectOf(IDC_LIST), name = rectOf(IDC_NAME), url = rectOf(IDC_URL);
    const QRect calculate = rectOf(IDC_CALCULATE), move = rectOf(IDC_OPEN_URL);
    const QRect add = rectOf(IDC_ADD), up = rectOf(IDC_MOVE_UP);
    const QRect stock = rectOf(IDC_STOCK_PRICE), vega = rectOf(IDC_VEGA);
    EXPECT_EQ(m_Window->minimumSize(), base);
    EXPECT_EQ(m_Window->maximumHeight(), base.height());

    m_Window->resize(base.width() + 150, base.height());
    EXPECT_EQ(m_Window->width(), base.width() + 150);
    EXPECT_EQ(rectOf(IDC_LIST), list.adjusted(0, 0, 150, 0));
    EXPECT_EQ(rectOf(IDC_NAME), name.adjusted(0, 0, 150, 0));
    EXPECT_EQ(rectOf(IDC_URL), url.adjusted(0, 0, 150, 0));
    for (const auto& [id, before] : {std::pair{IDC_CALCULATE, calculate},
                                     {IDC_OPEN_URL, move},
                                     {IDC_STOCK_PRICE, stock},
                                     {IDC_VEGA, vega}}) {
        EXPECT_EQ(rectOf(id), before.translated(150, 0)) << id;
    }
    EXPECT_EQ(rectOf(IDC_ADD), add);
    EXPECT_EQ(rectOf(IDC_MOVE_UP), up);

    m_Window->resize(base.width() - 100, base.height() + 100);
    EXPECT_EQ(m_Window->size(), base);
    EXPECT_EQ(rectOf(IDC_LIST), list);
}

// The width is kept with the window's place; a book whose window was never widened saves its
// bytes as before, and one narrowed back to the layout loses the key again.
TEST_F(SimulatorWindow, TheWidthIsKeptWithThePlace) {
    WriteSampleBook(2);
    Open();
    const int base = m_Window->width();
    m_Window->close();
    const QByteArray neverWidened = FileBytes();
    EXPECT_FALSE(neverWidened.contains("WinSX"));

    Open();
    m_Window->resize(base + 120, m_Window->height());
    const int wideList = FindControl(*m_Window, IDC_LIST)->width();
    m_Window->close();
    EXPECT_TRUE(FileBytes().contains("WinSX=" + QByteArray::number(base + 120) + "\r\n") ||
                FileBytes().contains("WinSX=" + QByteArray::number(base + 120) + "\n"));

    Open();
    EXPECT_EQ(m_Window->width(), base + 120);
    EXPECT_EQ(FindControl(*m_Window, IDC_LIST)->width(), wideList);
    m_Window->resize(base, m_Window->height());
    m_Window->close();
    EXPECT_EQ(FileBytes(), neverWidened);
}

// A screen lower than the layout (scale 2 on a 1000-pixel screen) gets a window that fits it,
// and its contents scroll: the bottom row is reached by Tab and by the scroll bar. A screen
// that holds the layout keeps it as it is.
TEST_F(SimulatorWindow, TheWindowFitsItsScreen) {
    WriteSampleBook(2);
    Open();
    m_Window->FitToScreen();  // as the modal run does
    const int layoutHeight = m_Window->maximumHeight();
    const QRect available = m_Window->screen()->availableGeometry();
    auto* bar = m_Window->findChild<QScrollBar*>(QStringLiteral("windowScrollBar"));
    ASSERT_NE(bar, nullptr);
    if (layoutHeight + 34 <= available.height()) {
        EXPECT_EQ(m_Window->height(), layoutHeight);
        EXPECT_FALSE(bar->isVisible());
        return;
    }
    EXPECT_LE(m_Window->height() + 34, available.height());
    ASSERT_TRUE(bar->isVisible());
    const auto inView = [&](int id) {
        QWidget* control = FindControl(*m_Window, id);
        const QRect shown(control->mapTo(m_Window.get(), QPoint(0, 0)), control->size());
        return m_Window->rect().adjusted(0, 0, -bar->width(), 0).contains(shown);
    };
    EXPECT_TRUE(inView(IDC_NAME));
    EXPECT_FALSE(inView(IDC_URL));
    Edit(IDC_URL)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(IDC_URL));
    Edit(IDC_NAME)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(IDC_NAME));
    bar->setValue(bar->maximum());
    for (int id : {IDC_MOVE_UP, IDC_MOVE_DOWN, IDC_URL, IDC_OPEN_URL}) {
        EXPECT_TRUE(inView(id)) << id;
    }
    // The strip of the scroll bar does not count as a widened window.
    m_Window->close();
    EXPECT_FALSE(FileBytes().contains("WinSX"));
}

// Tab selects the field's whole text so that typing replaces it; the store and show of F5
// (which sets the field's text again) must leave it so, or "12" would be added to the old text.
TEST_F(SimulatorWindow, AFieldEnteredByTabKeepsItsTextSelectedThroughARecalculation) {
    WriteSampleBook();
    Open();
    Edit(IDC_NAME)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Edit(IDC_NAME), Qt::Key_Tab);  // into the bid, its text selected
    ASSERT_TRUE(Edit(IDC_PRICE_L)->hasFocus());
    QTest::keyClick(Edit(IDC_PRICE_L), Qt::Key_F5);  // shown again, evaluated
    QTest::keyClicks(Edit(IDC_PRICE_L), QStringLiteral("12"));
    EXPECT_EQ(Edit(IDC_PRICE_L)->text(), QStringLiteral("12"));
}
