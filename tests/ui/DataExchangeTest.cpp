// Data exchange between controls and members: every kind of binding both ways, the rejected
// number's message, focus and selection, and a show that raises no handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "DataExchange.h"
#include "DateTimeCtrl.h"
#include "MessageBox.h"

namespace {

// Builds a small dialog from a template made in memory and runs UpdateData on it in both
// directions. UpdateData(false) writes the members to the controls, and UpdateData(true) reads
// them back through the same DoDataExchange table, stopping at the first number it rejects. The
// fixture shows the dialog and records message requests, so a rejection can be counted instead of
// waiting for a click. A read reaches the radio group only if all three number fields hold
// acceptable text, so the tests fill those fields first, by showing the members or by setting the
// text.
enum {
    kName = 1,
    kFirst = 2,
    kSecond = 3,
    kResult = 4,
    kDate = 5,
    kRadioA = 6,
    kRadioB = 7,
    kRadioC = 8
};

DialogTemplate SmallTemplate() {
    DialogTemplate t;
    t.caption = "テスト";
    t.width = 200;
    t.height = 100;
    t.style = kDlgCaption | kDlgSysMenu;
    // kGroup on the first radio button opens the group and B and C follow without it, so the three
    // form one group that DDX_Radio and RadioGroupOf address by kRadioA.
    t.controls = {
        {kName, ControlKind::Edit, "", 4, 4, 60, 12, kTabStop | kBorder},
        {kFirst, ControlKind::Edit, "", 4, 20, 60, 12, kTabStop | kBorder | kAlignRight},
        {kSecond, ControlKind::Edit, "", 4, 36, 60, 12, kTabStop | kBorder | kAlignRight},
        {kResult, ControlKind::Edit, "", 4, 52, 60, 12, kBorder | kReadOnly | kAlignRight},
        {kDate, ControlKind::DatePicker, "", 80, 4, 48, 14, kTabStop},
        {kRadioA, ControlKind::RadioButton, "A", 80, 20, 30, 10, kGroup},
        {kRadioB, ControlKind::RadioButton, "B", 80, 32, 30, 10, kStyleNone},
        {kRadioC, ControlKind::RadioButton, "C", 80, 44, 30, 10, kStyleNone},
    };
    return t;
}

class BoundDialog : public CDialog {
  public:
    BoundDialog() { BuildDialog(*this, SmallTemplate()); }

    // The order of these calls is part of what is tested. A number rejected at kFirst comes after
    // the name has been read and before kSecond, the date and the radio group are reached.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kSecond, m_editSecond);
        DDX_Text(pDX, kName, m_Name);
        DDX_Text(pDX, kFirst, m_First);
        DDX_Text(pDX, kSecond, m_Second);
        DDX_Text(pDX, kResult, m_Result);
        DDX_DateTimeCtrl(pDX, kDate, m_Date);
        DDX_Radio(pDX, kRadioA, m_Choice);
    }

    // Callers use the result without a null check, so the id must be that of one of the four edits
    // in the template.
    QLineEdit* Edit(int id) { return FindControlAs<QLineEdit>(*this, id); }

    // Stays null until an exchange has run DDX_Control, so a test must call UpdateData before
    // using it.
    QLineEdit* m_editSecond = nullptr;
    CString m_Name;
    double m_First = 0.0;
    double m_Second = 0.0;
    double m_Result = 0.0;
    CTime m_Date{0};
    // The position within the group, not a control id: kRadioA is 0, kRadioC is 2, and -1 means
    // that no button is checked.
    int m_Choice = -1;
};

class DataExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this fixture, so it must not outlive it. Returning Ok at once lets
        // UpdateData carry on without a visible box.
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_Messages.push_back(request);
            return QMessageBox::Ok;
        });
        m_Dialog.show();
        m_Dialog.activateWindow();
        // Focus checks need an active window, since QApplication::focusWidget() reports the focus
        // of the active one. A failed assertion here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Dialog));
    }
    // An empty handler replaces the one that points at this fixture before the fixture is
    // destroyed.
    void TearDown() override { SetMessageBoxHandler({}); }

    BoundDialog m_Dialog;
    std::vector<MessageBoxRequest> m_Messages;
};

TEST_F(DataExchangeTest, EveryKindRoundTrips) {
    const QDateTime when(QDate(2026, 3, 14), QTime(15, 9, 26));
    m_Dialog.m_Name = "  ぽてりま名 ";  // text is exchanged unchanged, blanks included
    m_Dialog.m_First = 45.679;
    // Expected in full as 2500000; a general format with six significant digits would give
    // 2.5e+06.
    m_Dialog.m_Second = 2500000;
    m_Dialog.m_Result = -0.368;
    m_Dialog.m_Date = FromQDateTime(when);
    m_Dialog.m_Choice = 2;
    m_Dialog.UpdateData(false);

    EXPECT_EQ(m_Dialog.Edit(kName)->text(), QStringLiteral("  ぽてりま名 "));
    EXPECT_EQ(m_Dialog.Edit(kFirst)->text(), QStringLiteral("45.679"));
    EXPECT_EQ(m_Dialog.Edit(kSecond)->text(), QStringLiteral("2500000"));
    EXPECT_EQ(m_Dialog.Edit(kResult)->text(), QStringLiteral("-0.368"));
    EXPECT_TRUE(FindControlAs<QRadioButton>(m_Dialog, kRadioC)->isChecked());
    EXPECT_EQ(m_Dialog.m_editSecond, m_Dialog.Edit(kSecond));  // attached on the first exchange

    // The user changes the date only: the time of day the picker was given stays.
    FindControlAs<DateTimeCtrl>(m_Dialog, kDate)->setDate(QDate(2027, 1, 2));
    // Blanks around the number and an exponent are both accepted, so this reads as 1000.
    m_Dialog.Edit(kFirst)->setText(QStringLiteral(" 1e3 "));
    FindControlAs<QRadioButton>(m_Dialog, kRadioA)->click();
    ASSERT_TRUE(m_Dialog.UpdateData(true));
    EXPECT_EQ(m_Dialog.m_Name, "  ぽてりま名 ");
    EXPECT_EQ(m_Dialog.m_First, 1000.0);
    EXPECT_EQ(m_Dialog.m_Second, 2500000.0);
    EXPECT_EQ(m_Dialog.m_Result, -0.368);
    EXPECT_EQ(ToQDateTime(m_Dialog.m_Date), QDateTime(QDate(2027, 1, 2), QTime(15, 9, 26)));
    EXPECT_EQ(m_Dialog.m_Choice, 0);
    EXPECT_TRUE(m_Messages.empty());

    // Showing again replaces the typed " 1e3 " with the member's value in its plain form.
    m_Dialog.UpdateData(false);
    EXPECT_EQ(m_Dialog.Edit(kFirst)->text(), QStringLiteral("1000"));
}

TEST_F(DataExchangeTest, RadioMinusOneChecksNoButtonAndReadsBackMinusOne) {
    // Checks a button first, so that the show in the first round has something to clear.
    FindControlAs<QRadioButton>(m_Dialog, kRadioB)->click();
    // With three buttons the valid positions are 0 to 2, so 3 is the first one past the end. It
    // too clears the group, and it reads back as -1 because the read reports the buttons' state,
    // not the member's old value.
    for (int outOfRange : {-1, 3}) {
        m_Dialog.m_Choice = outOfRange;
        m_Dialog.UpdateData(false);
        EXPECT_EQ(RadioGroupOf(m_Dialog, kRadioA)->checkedButton(), nullptr) << outOfRange;
        // The radio group is last in the exchange table, so the read must get through all three
        // number fields to reach it.
        m_Dialog.Edit(kFirst)->setText(QStringLiteral("0"));
        m_Dialog.Edit(kSecond)->setText(QStringLiteral("0"));
        m_Dialog.Edit(kResult)->setText(QStringLiteral("0"));
        ASSERT_TRUE(m_Dialog.UpdateData(true));
        EXPECT_EQ(m_Dialog.m_Choice, -1);
    }
}

TEST_F(DataExchangeTest, RejectedNumberStopsTheReadWithMessageFocusAndSelection) {
    m_Dialog.m_First = 1;
    m_Dialog.m_Second = 2;
    m_Dialog.m_Result = 3;
    m_Dialog.m_Choice = 1;
    m_Dialog.UpdateData(false);
    m_Dialog.Edit(kName)->setText(QStringLiteral("新しい名前"));
    m_Dialog.Edit(kFirst)->setText(QStringLiteral("12abc"));
    m_Dialog.Edit(kSecond)->setText(QStringLiteral("99"));
    // Moves the group to position 0 while the member holds 1. A member still at 1 afterwards shows
    // that the read never got as far as the group.
    FindControlAs<QRadioButton>(m_Dialog, kRadioA)->click();
    // Puts the focus elsewhere, so that finding it on kFirst later can only be the work of the
    // rejection.
    m_Dialog.Edit(kName)->setFocus();

    EXPECT_FALSE(m_Dialog.UpdateData(true));

    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0].text, QStringLiteral("数値を入力してください。"));
    EXPECT_EQ(m_Messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(QApplication::focusWidget(), m_Dialog.Edit(kFirst));
    EXPECT_EQ(m_Dialog.Edit(kFirst)->selectedText(), QStringLiteral("12abc"));
    EXPECT_EQ(m_Dialog.m_Name, "新しい名前");  // earlier in the table: already read
    EXPECT_EQ(m_Dialog.m_Second, 2.0);         // later: untouched
    EXPECT_EQ(m_Dialog.m_Choice, 1);
}

TEST_F(DataExchangeTest, EmptySignedOrPointedZeroIsRejected) {
    // The other two number fields hold 1, so the one message expected for each text comes from
    // kFirst.
    for (const char* text : {"", "-0", ".0", "abc", "1e3x"}) {
        m_Messages.clear();
        m_Dialog.Edit(kFirst)->setText(QString::fromUtf8(text));
        m_Dialog.Edit(kSecond)->setText(QStringLiteral("1"));
        m_Dialog.Edit(kResult)->setText(QStringLiteral("1"));
        EXPECT_FALSE(m_Dialog.UpdateData(true)) << '"' << text << '"';
        EXPECT_EQ(m_Messages.size(), 1u) << '"' << text << '"';
    }
}

// What a Japanese user types with the input method on (a commit string) or pastes.
struct FoldedCase {
    const char* text;
    bool accepted;
    // Compared only when accepted is true; the 0 in the rejected rows is a filler.
    double value;
};

// clang-format off
const FoldedCase kFoldedCases[] = {
    {"１７", true, 17.0},
    {"１，２３４．５", true, 1234.5},
    {"2,500", true, 2500.0},
    {"－２．５", true, -2.5},
    {"＋３", true, 3.0},
    {"１ｅ３", true, 1000.0},
    {"１Ｅ－２", true, 0.01},
    {"\u3000１２\u3000", true, 12.0},  // ideographic spaces around
    {"\u22124", true, -4.0},            // the minus sign
    {"１７円", false, 0},
    {"ー５", true, -5.0},                // the minus key with the input method on
    {"ｰ２．５", true, -2.5},             // the same, half width
    {" ー１", true, -1.0},
    {"１ー５", false, 0},                // a long-vowel mark inside is no minus
    {"１，２３", false, 0},
    {"－０", false, 0},                  // a sign followed by 0, full width
    {"ＡＢＣ", false, 0},
};
// clang-format on

TEST_F(DataExchangeTest, FullWidthNumbersTypedWithTheInputMethodAreRead) {
    QLineEdit* edit = m_Dialog.Edit(kFirst);
    m_Dialog.Edit(kSecond)->setText(QStringLiteral("1"));
    m_Dialog.Edit(kResult)->setText(QStringLiteral("1"));
    // Commas count only where they group thousands: "１，２３４．５" gives 1234.5, while "１，２３" has two
    // digits after its comma and is refused.
    for (const auto& c : kFoldedCases) {
        m_Messages.clear();
        edit->clear();
        edit->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.text));
        QApplication::sendEvent(edit, &commit);
        // The field must keep the characters exactly as committed; the full-width forms are turned
        // into a number only when the field is read.
        ASSERT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(m_Dialog.UpdateData(true), c.accepted) << c.text;
        EXPECT_EQ(m_Messages.size(), c.accepted ? 0u : 1u) << c.text;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(m_Dialog.m_First, c.value) << c.text;
        } else if (!m_Messages.empty()) {
            // The count check above does not stop the test when it fails, so the branch tests for
            // an empty list before front() is called.
            EXPECT_EQ(m_Messages.front().text, QStringLiteral("数値を入力してください。"));
        }
    }
}

TEST_F(DataExchangeTest, PastedFullWidthNumberIsRead) {
    QLineEdit* edit = m_Dialog.Edit(kFirst);
    m_Dialog.Edit(kSecond)->setText(QStringLiteral("1"));
    m_Dialog.Edit(kResult)->setText(QStringLiteral("1"));
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("１，２３４．５"));
    edit->paste();
    ASSERT_EQ(edit->text(), QStringLiteral("１，２３４．５"));
    EXPECT_TRUE(m_Dialog.UpdateData(true));
    EXPECT_DOUBLE_EQ(m_Dialog.m_First, 1234.5);
}

TEST_F(DataExchangeTest, NumberFieldsAskTheInputMethodForPlainDigits) {
    const auto hints = [](QLineEdit* edit) {
        // The query returns a QVariant holding the flags as an integer, which is cast back so that
        // single hints can be tested.
        return Qt::InputMethodHints(edit->inputMethodQuery(Qt::ImHints).toInt());
    };
    for (int id : {kFirst, kSecond, kResult}) {
        EXPECT_TRUE(hints(m_Dialog.Edit(id)) & Qt::ImhPreferNumbers) << id;
        EXPECT_TRUE(hints(m_Dialog.Edit(id)) & Qt::ImhLatinOnly) << id;
    }
    // The name keeps whatever the user's input method does.
    EXPECT_FALSE(hints(m_Dialog.Edit(kName)) & Qt::ImhLatinOnly);
}

TEST_F(DataExchangeTest, ShowingRaisesNoHandler) {
    // The spies are attached before the members change, and the new values differ from those on
    // display, so a signal let through would be counted. The text check after the show proves that
    // the controls really were updated.
    QSignalSpy textEdited(m_Dialog.Edit(kFirst), &QLineEdit::textChanged);
    QSignalSpy dateChanged(FindControlAs<DateTimeCtrl>(m_Dialog, kDate), &QDateEdit::dateChanged);
    QSignalSpy toggled(RadioGroupOf(m_Dialog, kRadioA), &QButtonGroup::idToggled);
    m_Dialog.m_First = 7;
    m_Dialog.m_Date = FromQDateTime(QDateTime(QDate(2030, 5, 6), QTime(1, 2, 3)));
    m_Dialog.m_Choice = 1;
    m_Dialog.UpdateData(false);
    EXPECT_EQ(m_Dialog.Edit(kFirst)->text(), QStringLiteral("7"));
    EXPECT_EQ(textEdited.count(), 0);
    EXPECT_EQ(dateChanged.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
}

TEST_F(DataExchangeTest, AResultFieldShowingInfinityReadsBack) {
    m_Dialog.m_Result = std::numeric_limits<double>::infinity();
    m_Dialog.m_First = 1;
    m_Dialog.m_Second = 1;
    m_Dialog.UpdateData(false);
    EXPECT_EQ(m_Dialog.Edit(kResult)->text(), QStringLiteral("inf"));
    // The read-only result field gives infinity back, so a calculation that overflowed does not
    // block the next read.
    EXPECT_TRUE(m_Dialog.UpdateData(true));
    // A field the user can type in does not take the word.
    m_Dialog.Edit(kFirst)->setText(QStringLiteral("inf"));
    // kFirst was last shown as 1, so "inf" counts here as typed text and is refused.
    EXPECT_FALSE(m_Dialog.UpdateData(true));
}

// A value from the file that no one could type (nan, inf) is shown in a writable field; what
// the field shows must read back, or every store would ask for a number and lock the window.
TEST_F(DataExchangeTest, AnInputFieldGivesBackTheNonFiniteValueItShows) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double shown;
        const char* typed;  // nullptr: left as shown
        bool reads;
    };
    // What matters is whether the text matches the non-finite value last shown. After infinity is
    // shown, " inf " still reads, "-inf" does not, and "12.5" reads as any number would.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), nullptr, true},
        {inf, nullptr, true},
        {-inf, nullptr, true},
        {inf, " inf ", true},  // the same text, blanks aside
        {inf, "-inf", false},  // another word is typed, not shown
        {-inf, "nan", false},
        {5.0, "inf", false},  // a finite value shown: the word is typed
        {inf, "12.5", true},  // a number typed over it
    };
    for (const Case& c : cases) {
        m_Messages.clear();
        m_Dialog.m_First = c.shown;
        m_Dialog.m_Second = 1;
        m_Dialog.UpdateData(false);
        if (c.typed != nullptr) {
            m_Dialog.Edit(kFirst)->setText(QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(m_Dialog.UpdateData(true), c.reads) << c.shown << " " << (c.typed ? c.typed : "");
        EXPECT_EQ(m_Messages.size(), c.reads ? 0u : 1u);
    }
    // Holds the value of the last row. Inside the loop only the return value and the message count
    // are checked, as NaN would not compare equal even to itself.
    EXPECT_EQ(m_Dialog.m_First, 12.5);
}

}  // namespace
