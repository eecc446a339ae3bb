// The mark of a field whose content the program does not use or whose figure the window doubts:
// a red frame and text and the reason in the tooltip the user gets on hovering it and in what a
// screen reader reads, for an edit and a date picker alike; cleared, the field looks and tells
// as before.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "DateTimeCtrl.h"
#include "FieldEdit.h"
#include "FieldLook.h"
#include "ShownTip.h"

namespace {

// The colour of the frame's outermost pixel on the left, half way down.
QColor FramePixel(QWidget* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

class FieldMarkTest : public ::testing::Test {
  protected:
    static QString Description(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    }

    // A picker's text is its inner edit's.
    static QColor TextColour(QWidget* field) {
        if (auto* picker = qobject_cast<DateTimeCtrl*>(field)) {
            return picker->findChild<QLineEdit*>()->palette().color(QPalette::Text);
        }
        return field->palette().color(QPalette::Text);
    }

    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_Dialog);
        m_Edit = new FieldEdit(QStringLiteral("1234"), &m_Dialog);
        m_Edit->setToolTip(QStringLiteral("own tip"));
        m_Picker = new DateTimeCtrl(&m_Dialog);
        layout->addWidget(m_Edit);
        layout->addWidget(m_Picker);
        m_Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Dialog));
    }

    QDialog m_Dialog;
    FieldEdit* m_Edit = nullptr;
    DateTimeCtrl* m_Picker = nullptr;
};

TEST_F(FieldMarkTest, AMarkedFieldHasARedFrameAndTellsWhy) {
    const QString reason = QString::fromUtf8("日付が正しくありません");
    for (QWidget* field : {static_cast<QWidget*>(m_Edit), static_cast<QWidget*>(m_Picker)}) {
        const QColor plainFrame = FramePixel(field);
        SetFieldMark(field, reason);
        EXPECT_EQ(FramePixel(field), MarkColour(field->palette()))
            << field->metaObject()->className();
        EXPECT_EQ(ShownTip(field), reason);
        EXPECT_EQ(field->accessibleDescription(), reason);

        SetFieldMark(field, QString());
        EXPECT_EQ(FramePixel(field), plainFrame);
        EXPECT_TRUE(FieldMark(field).isEmpty());
    }
    EXPECT_EQ(ShownTip(m_Edit), QStringLiteral("own tip"));  // its own tip is back
}

TEST_F(FieldMarkTest, TheMarkIsRedOnADarkBaseToo) {
    QPalette dark = m_Edit->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    m_Edit->setPalette(dark);
    SetFieldMark(m_Edit, QStringLiteral("x"));
    const QColor frame = FramePixel(m_Edit);
    EXPECT_GT(frame.red(), 200);
    EXPECT_LT(frame.green(), 0x80);
}

// A date typed that does not exist is told before the window's own word on the field's value,
// and clearing it brings the window's back.
TEST_F(FieldMarkTest, TheTypingMarkGoesBeforeTheWindowsAndLeavesIt) {
    const QString early = QString::fromUtf8("予測日が計算日より前です");
    const QString typed = QString::fromUtf8("日付が正しくありません");
    SetFieldMark(m_Picker, early);
    SetFieldMark(m_Picker, typed, MarkSource::Typing);
    EXPECT_EQ(ShownTip(m_Picker), typed);
    SetFieldMark(m_Picker, QString(), MarkSource::Typing);
    EXPECT_EQ(ShownTip(m_Picker), early);
    EXPECT_EQ(FramePixel(m_Picker), MarkColour(m_Picker->palette()));
    SetFieldMark(m_Picker, QString());
    EXPECT_TRUE(FieldMark(m_Picker).isEmpty());
}

// The field's own description stays for a screen reader, the reason after it, and is all that
// is left once the mark goes; the text turns red with the frame, and back.
TEST_F(FieldMarkTest, AScreenReaderHearsTheReasonAfterTheFieldsOwnDescription) {
    const QString reason = QStringLiteral("予測日が計算日より前です");
    for (QWidget* field : {static_cast<QWidget*>(m_Edit), static_cast<QWidget*>(m_Picker)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setAccessibleDescription(QStringLiteral("予測日"));
        const QColor plainText = TextColour(field);
        SetFieldMark(field, reason);
        EXPECT_EQ(Description(field), QStringLiteral("予測日 ") + reason);
        EXPECT_EQ(TextColour(field), MarkColour(QApplication::palette(field)));
        SetFieldMark(field, QStringLiteral("日付が正しくありません"), MarkSource::Typing);
        EXPECT_EQ(Description(field), QStringLiteral("予測日 日付が正しくありません"));
        SetFieldMark(field, QString(), MarkSource::Typing);
        SetFieldMark(field, QString());
        EXPECT_EQ(Description(field), QStringLiteral("予測日"));
        EXPECT_EQ(TextColour(field), plainText);
    }
}

// A note explains without red; it gives way to an error and comes back with its going.
TEST_F(FieldMarkTest, ANoteOnlyExplains) {
    const QString note = QStringLiteral("満期日の価値で計算しています");
    const QColor plainFrame = FramePixel(m_Picker);
    SetFieldMark(m_Picker, note, MarkSource::Window, MarkKind::Note);
    EXPECT_EQ(ShownTip(m_Picker), note);
    EXPECT_FALSE(IsMarkedAsError(m_Picker));
    EXPECT_EQ(FramePixel(m_Picker), plainFrame);
    EXPECT_EQ(TextColour(m_Picker), QApplication::palette(m_Picker).color(QPalette::Text));
    SetFieldMark(m_Picker, QStringLiteral("日付が正しくありません"), MarkSource::Typing);
    EXPECT_TRUE(IsMarkedAsError(m_Picker));
    SetFieldMark(m_Picker, QString(), MarkSource::Typing);
    EXPECT_EQ(ShownTip(m_Picker), note);
    EXPECT_EQ(FramePixel(m_Picker), plainFrame);
}

// A number shrunk to fit keeps its whole text in the tooltip, with the reason beneath it.
TEST_F(FieldMarkTest, AShrunkNumberKeepsItsTextAboveTheReason) {
    m_Edit->setAlignment(Qt::AlignRight);
    m_Edit->SetShrinkToFit(true);
    m_Edit->setFixedWidth(30);
    SetFieldTextSilently(m_Edit, QStringLiteral("33233.33"));
    ASSERT_EQ(ShownTip(m_Edit), QStringLiteral("33233.33"));
    SetFieldMark(m_Edit, QStringLiteral("買値が売値を上回っています"));
    EXPECT_EQ(ShownTip(m_Edit), QStringLiteral("33233.33\n買値が売値を上回っています"));
    SetFieldMark(m_Edit, QString());
    EXPECT_EQ(ShownTip(m_Edit), QStringLiteral("33233.33"));
}

// The window's mark on a picker outlives a day typed that does not exist and then corrected:
// its reason and its red text come back with the correction.
TEST_F(FieldMarkTest, TheWindowsMarkOnAPickerComesBackAfterATypingMistake) {
    const QString early = QStringLiteral("予測日が計算日より前です");
    SetFieldMark(m_Picker, early);
    m_Picker->setFocus(Qt::TabFocusReason);
    m_Picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027/02/30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(FieldMark(m_Picker), early) << "the typing mark goes first";
    m_Picker->setFocus(Qt::TabFocusReason);
    m_Picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027/02/28"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FieldMark(m_Picker), early);
    EXPECT_EQ(TextColour(m_Picker), MarkColour(QApplication::palette(m_Picker)));
    SetFieldMark(m_Picker, QString());
    EXPECT_EQ(TextColour(m_Picker), QApplication::palette(m_Picker).color(QPalette::Text));
}

}  // namespace
