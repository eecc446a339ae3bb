// The date picker as a user types into it: a whole date with "/" or "-" between its parts, with
// full-width digits (from the input method, or keys that carry them), or digits only; Tab still
// leaves the picker. Its calendar reads as a Japanese one: year before month, Japanese weekdays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ContextMenu.h"
#include "DateTimeCtrl.h"
#include "PickerTyping.h"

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

    static void TypeKeys(const QString& text) { test_support::TypeIntoFocus(text); }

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

// The one rule of every picker, read from a date shown as 2026/12/25: what the typing gives
// (or nothing, when the text names no date), begun in each part.
TEST(DateTypingRule, ReadsAWholeDateAnywhereAndPartsFromWhereTheTypingBegan) {
    const DateParts shown{2026, 12, 25};
    struct Case {
        const char* typed;
        DatePart start;
        std::optional<DateParts> read;
    };
    const Case cases[] = {
        {"20270211", DatePart::Day, DateParts{2027, 2, 11}},
        {"2027/2/11", DatePart::Month, DateParts{2027, 2, 11}},
        {"２０２７－０２－１１", DatePart::Day, DateParts{2027, 2, 11}},
        {"2027年2月11日", DatePart::Day, DateParts{2027, 2, 11}},
        {" 2027/02/11\n", DatePart::Day, DateParts{2027, 2, 11}},  // pasted from a cell
        {"2027/02/30", DatePart::Day, DateParts{2027, 2, 30}},     // kept, to be refused
        {"15", DatePart::Day, DateParts{2026, 12, 15}},
        {"3", DatePart::Month, DateParts{2026, 3, 25}},
        {"3/9", DatePart::Month, DateParts{2026, 3, 9}},
        {"0309", DatePart::Month, DateParts{2026, 3, 9}},
        {"2027", DatePart::Year, DateParts{2027, 12, 25}},
        {"2027/6", DatePart::Year, DateParts{2027, 6, 25}},
        {"151", DatePart::Day, std::nullopt},
        {"2027/6", DatePart::Month, std::nullopt},
        {"2027/02/11/5", DatePart::Year, std::nullopt},
        {"12a", DatePart::Day, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadTypedDate(QString::fromUtf8(c.typed), c.start, shown).parts, c.read)
            << c.typed;
    }
    // What the field shows while a part is typed: the typed digits in place of the part.
    EXPECT_EQ(ReadTypedDate(QStringLiteral("1"), DatePart::Day, shown).shown,
              QStringLiteral("2026/12/1"));
    EXPECT_EQ(ReadTypedDate(QStringLiteral("151"), DatePart::Day, shown).shown,
              QStringLiteral("151"));
}

TEST_F(DateTyping, APastedDateReplacesTheWholeDate) {
    QApplication::clipboard()->setText(QStringLiteral("2027/02/11\r\n"));
    m_Picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Picker->date(), QDate(2027, 2, 11));
    QApplication::clipboard()->setText(QStringLiteral("2027/02/30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Picker->date(), QDate(2027, 2, 11));
    EXPECT_TRUE(m_Picker->ShowsRefusedDate());
}

// A right click's "貼り付け" is the same paste; no entry changes the text past the rule.
TEST_F(DateTyping, TheMenusPasteReadsADateToo) {
    QApplication::clipboard()->setText(QStringLiteral("2027/02/30"));
    QLineEdit* text = test_support::PickerText(m_Picker);
    const QStringList entries = ChooseFromContextMenu(text, QPoint(4, 4), -1);
    // In the toolkit's texts of the test (English) or the program's (Japanese).
    const auto has = [](const QString& entry, const char* english, const char* japanese) {
        return entry.contains(QLatin1String(english)) ||
               entry.contains(QString::fromUtf8(japanese));
    };
    const auto paste = std::find_if(entries.begin(), entries.end(),
                                    [&](const QString& e) { return has(e, "Paste", "貼り付け"); });
    ASSERT_NE(paste, entries.end()) << entries.join(u'|').toStdString();
    for (const QString& entry : entries) {
        EXPECT_FALSE(has(entry, "Cu&t", "切り取り") || has(entry, "Undo", "元に戻す") ||
                     has(entry, "Delete", "削除"))
            << entry.toStdString();
    }
    // Down from no entry lands on the first; separators are passed over.
    const auto downs =
        std::count_if(entries.begin(), paste + 1, [](const QString& e) { return !e.isEmpty(); });
    ChooseFromContextMenu(text, QPoint(4, 4), static_cast<int>(downs));
    EXPECT_TRUE(m_Picker->ShowsRefusedDate());
    EXPECT_EQ(text->text(), QStringLiteral("2027/02/30"));
    EXPECT_EQ(m_Picker->date(), QDate(2026, 12, 25));
}

TEST_F(DateTyping, BackspaceTakesBackADigitOfThePart) {
    m_Picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);  // 2026/12/2
    TypeKeys(QStringLiteral("8"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(m_Picker->date(), QDate(2026, 12, 28));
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
