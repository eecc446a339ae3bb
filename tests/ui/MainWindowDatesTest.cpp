// The main window's three date pickers as a user types into them: after a click anywhere in
// the date or Home, a complete date replaces the whole date; a day that does not exist is kept
// as typed and marked, and neither stored nor computed from, through Tab, another field's
// calculation, a change of warrant and the close; Esc or leaving the window gives the stored
// date back; correcting it stores it. Keys go to the focused widget, clicks to a spot in the text.
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QTableView>

#include "CommaLocale.h"
#include "FieldLook.h"
#include "PickerTyping.h"
#include "SimulatorWindowFixture.h"

namespace {

const QString kNotADate = QString::fromUtf8("日付が正しくありません");

CTime Midnight(int year, int month, int day) {
    return FromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0)));
}

QDate DateOf(CTime time) {
    return ToQDateTime(time).date();
}

CWarrant DatedWarrant(const char* name, QDate expiry) {
    CWarrant w = SampleWarrant(name, 17.5, 18.5);
    w.m_Today = Midnight(2026, 12, 1);
    w.m_Expiry = FromQDateTime(QDateTime(expiry, QTime(0, 0)));
    w.m_ForecastDate = w.m_Today;
    return w;
}

// Where the typing begins: the part of the date the user clicked into, or Home.
enum class Start { ClickInTheYear, ClickInTheDay, Home, DaySelected };

const char* Named(Start start) {
    switch (start) {
        case Start::ClickInTheYear:
            return "a click in the middle of the year";
        case Start::ClickInTheDay:
            return "a click in the day";
        case Start::Home:
            return "Home";
        case Start::DaySelected:
            return "the day selected";
    }
    return "";
}

class MainWindowDates : public SimulatorWindow {
  protected:
    void OpenBook() {
        WriteBook({DatedWarrant("A", QDate(2028, 6, 30)), DatedWarrant("B", QDate(2028, 3, 31)),
                   DatedWarrant("C", QDate(2028, 6, 30))});
        Open();
    }

    DateTimeCtrl* Picker(int id) const { return FindControlAs<DateTimeCtrl>(*m_Window, id); }
    QLineEdit* Text(int id) const { return test_support::PickerText(Picker(id)); }
    QString Shown(int id) const { return Text(id)->text(); }
    void ClickAt(int id, int at) { test_support::ClickIntoPicker(Picker(id), at); }

    void StartTyping(int id, Start start) {
        switch (start) {
            case Start::ClickInTheYear:
                ClickAt(id, 2);  // 20|26
                break;
            case Start::ClickInTheDay:
                ClickAt(id, 9);  // 2028/06/3|0
                break;
            case Start::Home:
                ClickAt(id, 7);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                break;
            case Start::DaySelected:
                ClickAt(id, 9);
                Picker(id)->setSelectedSection(QDateTimeEdit::DaySection);
                break;
        }
        ASSERT_EQ(QApplication::focusWidget(), Picker(id));
    }

    static void TypeKeys(const QString& text) { test_support::TypeIntoFocus(text); }
    static void Press(Qt::Key key) { test_support::PressInFocus(key); }

    void TypeRefusedExpiry() {
        StartTyping(IDC_EXPIRY, Start::DaySelected);
        TypeKeys(QStringLiteral("2027/02/30"));
        Press(Qt::Key_Tab);
    }

    CTime CTimeField(int i, int id) {
        switch (id) {
            case IDC_EXPIRY:
                return Slot(i).m_Expiry;
            case IDC_TODAY:
                return Slot(i).m_Today;
            default:
                return Slot(i).m_ForecastDate;
        }
    }
};

TEST_F(MainWindowDates, ACompleteDateReplacesTheWholeDateWhereverTheTypingBegins) {
    OpenBook();
    const char* typed[] = {"20271201",         "2027/12/01",   "2027-12-1",
                           "2027.12.01",       "2027/12/1",    "２０２７／１２／０１",
                           "２０２７１２０１", "2027年12月1日"};
    for (int id : {IDC_EXPIRY, IDC_TODAY, IDC_FORECAST_DATE}) {
        for (Start start :
             {Start::ClickInTheYear, Start::Home, Start::ClickInTheDay, Start::DaySelected}) {
            for (const char* text : typed) {
                Picker(id)->SetTime(QDateTime(QDate(2028, 6, 30), QTime(0, 0)));
                StartTyping(id, start);
                TypeKeys(QString::fromUtf8(text));
                Press(Qt::Key_Tab);
                EXPECT_EQ(DateOf(CTimeField(0, id)), QDate(2027, 12, 1))
                    << id << ", " << Named(start) << ", " << text;
                EXPECT_EQ(Shown(id), QStringLiteral("2027/12/01")) << id << ", " << text;
                EXPECT_TRUE(FieldMark(Picker(id)).isEmpty());
            }
        }
    }
    // The stored dates reach the file.
    EXPECT_TRUE(FileBytes().contains("ExpiryYear=2027\nExpiryMonth=12\nExpiryDay=1\n") ||
                FileBytes().contains("ExpiryYear=2027\r\nExpiryMonth=12\r\nExpiryDay=1\r\n"));
}

TEST_F(MainWindowDates, TypingOnlyTheDayStillChangesTheDay) {
    OpenBook();
    for (Start start : {Start::ClickInTheDay, Start::DaySelected}) {
        Picker(IDC_EXPIRY)->SetTime(QDateTime(QDate(2028, 6, 30), QTime(0, 0)));
        StartTyping(IDC_EXPIRY, start);
        TypeKeys(QStringLiteral("15"));
        Press(Qt::Key_Tab);
        EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 15)) << Named(start);
    }
    // The month and the day, one after the other.
    ClickAt(IDC_EXPIRY, 6);
    TypeKeys(QStringLiteral("3/9"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 3, 9));
}

TEST_F(MainWindowDates, ADayThatDoesNotExistIsKeptMarkedAndNothingIsStoredOrComputed) {
    OpenBook();
    const QByteArray fileBefore = FileBytes();
    const QString daysLeftBefore = Edit(IDC_DAYS_LEFT)->text();
    for (const char* typed : {"2027/02/30", "2027/06/31", "20270229", "2027/13/01", "2027/2/0"}) {
        StartTyping(IDC_EXPIRY, Start::DaySelected);
        TypeKeys(QString::fromUtf8(typed));
        Press(Qt::Key_Tab);
        EXPECT_EQ(Shown(IDC_EXPIRY), QString::fromUtf8(typed)) << typed;
        EXPECT_EQ(FieldMark(Picker(IDC_EXPIRY)), kNotADate) << typed;
        EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 30)) << typed;
        EXPECT_EQ(Edit(IDC_DAYS_LEFT)->text(), daysLeftBefore) << typed;
        EXPECT_EQ(FileBytes(), fileBefore) << typed;
        Picker(IDC_EXPIRY)->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Escape);
    }

    // Another field's calculation stores that field and leaves the refused date as it is.
    TypeRefusedExpiry();
    Type(IDC_PRICE_L, QStringLiteral("16"));
    Leave();
    EXPECT_EQ(Slot(0).m_PriceL, 16);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 30));
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2027/02/30"));
    EXPECT_EQ(FieldMark(Picker(IDC_EXPIRY)), kNotADate);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("A"));

    // A letter, a cut or the edit's own undo does not change the refused text behind its back.
    Picker(IDC_EXPIRY)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2027/02/30"));
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 30));

    // Esc in the picker gives the stored date back; it does not calculate the typed one.
    Picker(IDC_EXPIRY)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2028/06/30"));
    EXPECT_TRUE(FieldMark(Picker(IDC_EXPIRY)).isEmpty());
    EXPECT_TRUE(m_Window->isVisible());
}

TEST_F(MainWindowDates, ARefusedDateCorrectedIsStored) {
    OpenBook();
    // The day of the refused text selected and typed anew.
    TypeRefusedExpiry();
    ClickAt(IDC_EXPIRY, 9);
    Text(IDC_EXPIRY)->setSelection(8, 2);
    TypeKeys(QStringLiteral("28"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2027, 2, 28));
    EXPECT_TRUE(FieldMark(Picker(IDC_EXPIRY)).isEmpty());
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2027/02/28"));

    // A click on the day of the refused text, and the right day typed there.
    TypeRefusedExpiry();
    ClickAt(IDC_EXPIRY, 9);
    TypeKeys(QStringLiteral("26"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2027, 2, 26));

    // Backspace twice at its end, then the right day; Enter calculates it.
    TypeRefusedExpiry();
    Picker(IDC_EXPIRY)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    TypeKeys(QStringLiteral("27"));
    Press(Qt::Key_Return);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2027, 2, 27));

    // A whole date typed over it, the leap day of a leap year.
    TypeRefusedExpiry();
    Picker(IDC_EXPIRY)->setFocus(Qt::TabFocusReason);
    TypeKeys(QStringLiteral("2028/02/29"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 2, 29));
    EXPECT_TRUE(FieldMark(Picker(IDC_EXPIRY)).isEmpty());
}

TEST_F(MainWindowDates, TheInputMethodsDatesAreReadAsTyped) {
    OpenBook();
    StartTyping(IDC_TODAY, Start::ClickInTheYear);
    QInputMethodEvent refused;
    refused.setCommitString(QString::fromUtf8("２０２７／０２／３０"));
    QApplication::sendEvent(QApplication::focusWidget(), &refused);
    Press(Qt::Key_Tab);
    EXPECT_EQ(FieldMark(Picker(IDC_TODAY)), kNotADate);
    EXPECT_EQ(DateOf(Slot(0).m_Today), QDate(2026, 12, 1));

    // Composed first (shown under way, not typed yet), then committed.
    Picker(IDC_TODAY)->setFocus(Qt::TabFocusReason);
    QInputMethodEvent composing(QString::fromUtf8("２０２７"), {});
    QApplication::sendEvent(QApplication::focusWidget(), &composing);
    EXPECT_EQ(DateOf(Slot(0).m_Today), QDate(2026, 12, 1));
    QInputMethodEvent taken;
    taken.setCommitString(QString::fromUtf8("２０２７年１月５日"));
    QApplication::sendEvent(QApplication::focusWidget(), &taken);
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Today), QDate(2027, 1, 5));
    EXPECT_TRUE(FieldMark(Picker(IDC_TODAY)).isEmpty());
}

TEST_F(MainWindowDates, ADateIsReadTheSameUnderADecimalCommaLocale) {
    const test_support::CommaLocale comma;
    OpenBook();
    StartTyping(IDC_EXPIRY, Start::ClickInTheYear);
    TypeKeys(QStringLiteral("2027.12.01"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2027, 12, 1));
}

TEST_F(MainWindowDates, ADateChosenInTheCalendarReplacesARefusedOne) {
    OpenBook();
    TypeRefusedExpiry();
    DateTimeCtrl* picker = Picker(IDC_EXPIRY);
    QStyleOptionComboBox option;
    option.initFrom(picker);
    const QRect arrow = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxArrow, picker);
    QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.center());
    QWidget* popup = picker->calendarWidget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_EQ(picker->calendarWidget()->yearShown(), 2028);  // the stored date's month
    auto* days = picker->calendarWidget()->findChild<QTableView*>(
        QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QModelIndex fifteenth;
    for (int row = 1; row < days->model()->rowCount() && !fifteenth.isValid(); ++row) {
        for (int column = 0; column < days->model()->columnCount(); ++column) {
            const QModelIndex cell = days->model()->index(row, column);
            if (cell.data().toString() == QStringLiteral("15")) {
                fifteenth = cell;
                break;
            }
        }
    }
    ASSERT_TRUE(fifteenth.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 15));
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2028/06/15"));
    EXPECT_TRUE(FieldMark(picker).isEmpty());
}

TEST_F(MainWindowDates, AnotherWarrantSelectedGetsNothingOfARefusedDate) {
    OpenBook();
    for (int other : {1, 2}) {  // B's expiry differs from A's; C's is the same
        List()->setCurrentRow(0);
        TypeRefusedExpiry();
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->item(other)).center());
        ASSERT_EQ(m_Window->GetSelectedIndex(), other);
        EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 30)) << other;
        EXPECT_EQ(Shown(IDC_EXPIRY), DateOf(Slot(other).m_Expiry).toString(u"yyyy/MM/dd")) << other;
        EXPECT_TRUE(FieldMark(Picker(IDC_EXPIRY)).isEmpty()) << other;
        EXPECT_EQ(DateOf(Slot(other).m_Expiry),
                  other == 1 ? QDate(2028, 3, 31) : QDate(2028, 6, 30));
    }
}

TEST_F(MainWindowDates, LeavingTheWindowGivesTheStoredDateBack) {
    OpenBook();
    TypeRefusedExpiry();
    Picker(IDC_EXPIRY)->setFocus(Qt::MouseFocusReason);
    QWidget elsewhere;  // another program's window
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(Shown(IDC_EXPIRY), QStringLiteral("2028/06/30"));
    EXPECT_TRUE(FieldMark(Picker(IDC_EXPIRY)).isEmpty());
    EXPECT_EQ(DateOf(Slot(0).m_Expiry), QDate(2028, 6, 30));
}

TEST_F(MainWindowDates, ClosingWithARefusedDateKeepsTheStoredOneAndSaves) {
    OpenBook();
    TypeRefusedExpiry();
    Type(IDC_PRICE_L, QStringLiteral("16"));  // typed, not yet stored
    m_Window->close();
    EXPECT_FALSE(m_Window->isVisible());
    const QByteArray saved = FileBytes();
    EXPECT_TRUE(saved.contains("PriceL=16.000000"));
    EXPECT_TRUE(saved.contains("ExpiryYear=2028"));
    EXPECT_FALSE(saved.contains("ExpiryYear=2027"));
    EXPECT_TRUE(m_Messages.empty());
}

}  // namespace
