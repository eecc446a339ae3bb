// The date picker as a user types into it: a whole date with "/" or "-" between its parts, with
// full-width digits (from the input method, or keys that carry them), or digits only; Tab still
// leaves the picker. Its calendar reads as a Japanese one: year before month, Japanese weekdays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "DateTimeCtrl.h"

namespace {

class DateTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_Dialog);
        m_Picker = new DateTimeCtrl(&m_Dialog);
        m_Next = new QLineEdit(&m_Dialog);
        layout->addWidget(m_Picker);
        layout->addWidget(m_Next);
        m_Picker->SetTime(QDateTime(QDate(2026, 12, 25), QTime(10, 30)));
        m_Dialog.show();
        m_Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Dialog));
        m_Picker->setFocus(Qt::TabFocusReason);  // the year is selected, as after a Tab
    }

    // Sends each character as a key press carrying it, as a keyboard does (full-width ones too).
    void TypeKeys(const QString& text) {
        for (QChar c : text) {
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }

    QDialog m_Dialog;
    DateTimeCtrl* m_Picker = nullptr;
    QLineEdit* m_Next = nullptr;
};

TEST_F(DateTyping, AWholeDateTypedLandsInThePicker) {
    const std::pair<const char*, QDate> typed[] = {
        {"2027/06/11", QDate(2027, 6, 11)},
        {"2027-06-11", QDate(2027, 6, 11)},
        {"2027/6/11", QDate(2027, 6, 11)},
        {"2027-6-1", QDate(2027, 6, 1)},
        {"20270611", QDate(2027, 6, 11)},
        {"2027.06.11", QDate(2027, 6, 11)},
        {"２０２７／０６／１１", QDate(2027, 6, 11)},
        {"２０２７－６－１１", QDate(2027, 6, 11)},
        {"２０２７０６１１", QDate(2027, 6, 11)},
    };
    for (const auto& [text, expected] : typed) {
        m_Picker->SetTime(QDateTime(QDate(2026, 12, 25), QTime(10, 30)));
        m_Picker->setFocus(Qt::TabFocusReason);
        m_Picker->setSelectedSection(QDateTimeEdit::YearSection);
        TypeKeys(QString::fromUtf8(text));
        EXPECT_TRUE(m_Picker->hasFocus()) << text;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the user goes on
        EXPECT_EQ(m_Picker->date(), expected) << text;
        EXPECT_EQ(m_Picker->GetTime().time(), QTime(10, 30)) << text;  // the time of day stays
        EXPECT_TRUE(m_Next->text().isEmpty()) << text;
    }
}

TEST_F(DateTyping, FullWidthDigitsFromTheInputMethodAreTyped) {
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("２０２７／０６／１１"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_TRUE(m_Picker->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(m_Picker->date(), QDate(2027, 6, 11));
    EXPECT_TRUE(m_Next->text().isEmpty());
}

TEST_F(DateTyping, TabStillLeavesThePicker) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_Next);
}

// Whatever the process's own locale (the desktop's may be another).
TEST(DateCalendar, ReadsAsAJapaneseCalendar) {
    const QLocale processLocale;
    QLocale::setDefault(QLocale::c());
    DateTimeCtrl picker;
    QLocale::setDefault(processLocale);
    picker.SetTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    QCalendarWidget* calendar = picker.calendarWidget();
    calendar->setCurrentPage(2026, 12);
    calendar->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar->window()));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(year, nullptr);
    ASSERT_NE(month, nullptr);
    EXPECT_LT(year->geometry().left(), month->geometry().left()) << "2026年12月: the year first";
    EXPECT_EQ(year->text(), QStringLiteral("2026年"));
    EXPECT_EQ(month->text(), QStringLiteral("12月"));
    calendar->setCurrentPage(2027, 1);
    EXPECT_EQ(year->text(), QStringLiteral("2027年"));

    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList weekdays;
    const int first = days->model()->columnCount() - 7;  // after the week numbers, if shown
    for (int column = first; column < first + 7; ++column) {
        weekdays << days->model()->data(days->model()->index(0, column)).toString();
    }
    EXPECT_EQ(weekdays, (QStringList{"日", "月", "火", "水", "木", "金", "土"}));
}

}  // namespace
