// The main window as a screen reader reads it in process: every control of the template with
// its name, role and the label it is named by; the radio groups as named panels; the keyboard
// reach of the forecast (Tab to the checked button, arrows within).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <optional>

#include "DateTimeCtrl.h"
#include "GraphTestSupport.h"
#include "MainWindowFixture.h"
#include "Resources.h"

namespace {

struct Expected {
    QAccessible::Role role;
    const char* name;
    const char* label = nullptr;  // the label the field is named by (its Label relation)
    const char* group = nullptr;  // the named panel a radio button sits in
};

using R = QAccessible;

// Every control of the main window.
const std::map<int, Expected>& MainWindowControls() {
    static const std::map<int, Expected> controls = {
        {IDC_ADD, {R::Button, "追加"}},
        {IDC_DELETE, {R::Button, "削除"}},
        {IDC_NAME, {R::EditableText, "銘柄名"}},
        {IDC_CALCULATE, {R::Button, "計算"}},
        {IDC_GRAPH1, {R::Button, "グラフ1"}},
        {IDC_GRAPH2, {R::Button, "グラフ2"}},
        {IDC_LIST, {R::List, "銘柄一覧"}},
        {IDC_MOVE_UP, {R::Button, "上へ"}},
        {IDC_MOVE_DOWN, {R::Button, "下へ"}},
        {IDC_KIND_CALL, {R::RadioButton, "コール", nullptr, "ワラントの種類"}},
        {IDC_KIND_PUT, {R::RadioButton, "プット", nullptr, "ワラントの種類"}},
        {IDC_PRICE_L, {R::EditableText, "ワラント買値", "ワラント買値"}},
        {IDC_PRICE_H, {R::EditableText, "ワラント売値", "ワラント売値"}},
        {IDC_STOCK_PRICE, {R::EditableText, "原資産価値", "原資産価値"}},
        {IDC_STRIKE_PRICE, {R::EditableText, "行使価格", "行使価格"}},
        {IDC_RATIO, {R::EditableText, "W当り株数", "W当り株数"}},
        {IDC_INTEREST_RATE, {R::EditableText, "金利 [ % ]", "金利 [ % ]"}},
        {IDC_DIVIDEND, {R::EditableText, "配当 [ % ]", "配当 [ % ]"}},
        {IDC_EXPIRY, {R::EditableText, "満期日", "満期日"}},
        {IDC_TODAY, {R::EditableText, "計算日", "計算日"}},
        {IDC_VOLATILITY, {R::EditableText, "ボラティリティ", "ボラティリティ"}},
        {IDC_SPREAD, {R::EditableText, "スプレッド [%]", "スプレッド [%]"}},
        {IDC_EFFECTIVE_GEARING, {R::EditableText, "実効ギアリング", "実効ギアリング"}},
        {IDC_GEARING, {R::EditableText, "ギアリング", "ギアリング"}},
        {IDC_DELTA, {R::EditableText, "デルタ [%]", "デルタ [%]"}},
        {IDC_THETA, {R::EditableText, "セータ", "セータ"}},
        {IDC_VEGA, {R::EditableText, "ベガ", "ベガ"}},
        {IDC_BREAK_EVEN, {R::EditableText, "損益分岐株価", "損益分岐株価"}},
        {IDC_PREMIUM, {R::EditableText, "プレミアム [%]", "プレミアム [%]"}},
        {IDC_DAYS_LEFT, {R::EditableText, "残り日数", "残り日数"}},
        {IDC_INTRINSIC_VALUE, {R::EditableText, "本源的価値", "本源的価値"}},
        {IDC_TIME_VALUE, {R::EditableText, "時間的価値", "時間的価値"}},
        {IDC_FORECAST_DATE, {R::EditableText, "予測日"}},
        {IDC_MODE_STOCK_PRICE, {R::RadioButton, "原資産", nullptr, "収支予測の方法"}},
        {IDC_MODE_STOCK_CHANGE, {R::RadioButton, "騰落率[%]", nullptr, "収支予測の方法"}},
        {IDC_MODE_PRICE, {R::RadioButton, "ワラント", nullptr, "収支予測の方法"}},
        {IDC_MODE_CHANGE, {R::RadioButton, "騰落率[%]", nullptr, "収支予測の方法"}},
        {IDC_FORECAST_STOCK_PRICE, {R::EditableText, "原資産"}},
        {IDC_FORECAST_STOCK_CHANGE, {R::EditableText, "騰落率[%]"}},
        {IDC_FORECAST_PRICE, {R::EditableText, "ワラント"}},
        {IDC_FORECAST_CHANGE, {R::EditableText, "騰落率[%]"}},
        {IDC_URL, {R::EditableText, "URL"}},
        {IDC_OPEN_URL, {R::Button, "移動"}},
    };
    return controls;
}

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString LabelOf(QAccessibleInterface* field) {
    const auto labels = field->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

class MainWindowAccessibility : public MainWindowFixture {
  protected:
    void SetUp() override {
        // A put forecasting from a warrant price, and a call without a forecast mode.
        CWarrant put = SampleWarrant(1, 900, 1000);
        put.m_ForecastMode = 2;
        ASSERT_NO_FATAL_FAILURE(OpenWith({put, SampleWarrant(0, 1200, 1000)}));
        m_Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Main.get()));
    }

    QWidget* Control(int id) const { return FindControl(*m_Main, id); }
    int FocusedId() const {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName().toInt() : 0;
    }
    void Press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    // The controls that `count` presses of Tab from "移動", the window's last own stop, reach.
    std::vector<int> TabsFromLastStop(int count) {
        Control(IDC_OPEN_URL)->setFocus(Qt::TabFocusReason);
        std::vector<int> reached;
        for (int i = 0; i < count; ++i) {
            Press(Qt::Key_Tab);
            reached.push_back(FocusedId());
        }
        return reached;
    }
};

TEST_F(MainWindowAccessibility, EveryControlHasItsNameRoleAndLabel) {
    for (const ControlTemplate& control : LoadDialogTemplate(IDD_SIMULATOR_DIALOG).controls) {
        if (control.id == kNoControlId) {
            continue;
        }
        const auto expected = MainWindowControls().find(control.id);
        ASSERT_NE(expected, MainWindowControls().end()) << "no expectation for " << control.id;
        QAccessibleInterface* iface = Interface(Control(control.id));
        ASSERT_NE(iface, nullptr) << control.id;
        EXPECT_EQ(iface->role(), expected->second.role) << control.id;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(expected->second.name))
            << control.id;
        EXPECT_EQ(LabelOf(iface), QString::fromUtf8(expected->second.label)) << control.id;
        const QString group =
            iface->parent() != nullptr && iface->parent()->role() == QAccessible::Grouping
                ? iface->parent()->text(QAccessible::Name)
                : QString();
        EXPECT_EQ(group, QString::fromUtf8(expected->second.group)) << control.id;
    }
}

TEST_F(MainWindowAccessibility, RadioButtonsReportTheirCheckedStateAndGroupInTheTree) {
    QAccessibleInterface* put = Interface(Control(IDC_KIND_PUT));
    EXPECT_TRUE(put->state().checkable);
    EXPECT_TRUE(put->state().checked);
    EXPECT_FALSE(Interface(Control(IDC_KIND_CALL))->state().checked);
    EXPECT_TRUE(Interface(Control(IDC_MODE_PRICE))->state().checked);
    // The panel is a child of the window, and the buttons its children, both ways round.
    QAccessibleInterface* panel = put->parent();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->indexOfChild(put), 1);
    EXPECT_EQ(panel->child(1)->object(), Control(IDC_KIND_PUT));
    EXPECT_EQ(panel->parent()->object(), m_Main.get());
}

// The two change fields bear the same visible label; what they forecast tells them apart.
TEST_F(MainWindowAccessibility, ForecastEditsAreToldApartByTheirDescription) {
    const QString stockChange =
        Interface(Control(IDC_FORECAST_STOCK_CHANGE))->text(QAccessible::Description);
    const QString warrantChange =
        Interface(Control(IDC_FORECAST_CHANGE))->text(QAccessible::Description);
    EXPECT_EQ(stockChange, LoadResString(IDS_A11Y_FORECAST_STOCK_CHANGE));
    EXPECT_EQ(warrantChange, LoadResString(IDS_A11Y_FORECAST_CHANGE));
    EXPECT_NE(stockChange, warrantChange);
}

TEST_F(MainWindowAccessibility, DatePickersGiveTheirDateAsTextAndNoNumber) {
    auto* expiry = FindControlAs<DateTimeCtrl>(*m_Main, IDC_EXPIRY);
    QAccessibleInterface* iface = Interface(expiry);
    const QString shown = QLocale().toString(expiry->date(), QLocale::ShortFormat);
    EXPECT_EQ(iface->text(QAccessible::Value), shown);
    EXPECT_EQ(iface->valueInterface(), nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), shown);
    EXPECT_EQ(iface->childCount(), 0);

    expiry->setDate(QDate(2031, 2, 3));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("2031/02/03"));
}

// After the window's own stops (ending at "移動"): the checked kind, the checked mode, the
// forecast date and the writable forecast edit; then round to the name field.
TEST_F(MainWindowAccessibility, TabReachesTheCheckedButtonsThenTheForecastDateAndEdit) {
    EXPECT_EQ(TabsFromLastStop(5),
              (std::vector<int>{IDC_KIND_PUT, IDC_MODE_PRICE, IDC_FORECAST_DATE, IDC_FORECAST_PRICE,
                                IDC_NAME}));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(FocusedId(), IDC_FORECAST_PRICE);
}

// As on Windows, an arrow key moves to the next button of the group and checks it, which is a
// click: choosing "コール" stores and recalculates, a mode only changes the writable edit.
TEST_F(MainWindowAccessibility, ArrowKeysMoveAndCheckWithinARadioGroup) {
    ASSERT_EQ(TabsFromLastStop(1), std::vector<int>{IDC_KIND_PUT});
    Press(Qt::Key_Left);
    EXPECT_EQ(FocusedId(), IDC_KIND_CALL);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(IDC_KIND_CALL))->isChecked());
    EXPECT_EQ(m_Main->m_Book.m_Warrant[0].m_Kind, WarrantKind::Call);  // stored at once

    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusedId(), IDC_MODE_PRICE);
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusedId(), IDC_MODE_CHANGE);
    EXPECT_EQ(RadioGroupOf(*m_Main, IDC_MODE_STOCK_PRICE)->checkedId(), 3);
    EXPECT_FALSE(FindControlAs<QLineEdit>(*m_Main, IDC_FORECAST_CHANGE)->isReadOnly());
    EXPECT_TRUE(FindControlAs<QLineEdit>(*m_Main, IDC_FORECAST_PRICE)->isReadOnly());
    EXPECT_EQ(m_Main->m_Book.m_Warrant[0].m_ForecastMode, 2);  // a mode is not stored by itself

    // Tab now takes the newly checked button and the edit it made writable.
    EXPECT_EQ(TabsFromLastStop(4), (std::vector<int>{IDC_KIND_CALL, IDC_MODE_CHANGE,
                                                     IDC_FORECAST_DATE, IDC_FORECAST_CHANGE}));
}

// A warrant shown by the window (not clicked) moves the Tab stop of its groups too.
TEST_F(MainWindowAccessibility, ShowingAnotherWarrantMovesTheGroupsTabStop) {
    m_Main->SelectItem(1);
    EXPECT_EQ(Control(IDC_KIND_CALL)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Control(IDC_KIND_PUT)->focusPolicy(), Qt::ClickFocus);
    // No mode checked: the group's first button.
    EXPECT_EQ(Control(IDC_MODE_STOCK_PRICE)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Control(IDC_MODE_PRICE)->focusPolicy(), Qt::ClickFocus);
}

}  // namespace
