// The one mark every window puts on a field it doubts or cannot fill (FieldLook): the reason in
// the tooltip and the accessible description, red text and frame for an error, and the field's
// own tooltip, description and colours back once it is cleared, on edits and date pickers alike.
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

namespace {

class FieldMark : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_Dialog);
        m_Number = new FieldEdit(QStringLiteral("845.95"), &m_Dialog);
        m_Number->setAlignment(Qt::AlignRight);
        m_Number->SetShrinkToFit(true);
        m_Number->setFixedWidth(120);
        m_Picker = new DateTimeCtrl(&m_Dialog);
        m_Picker->setFixedWidth(120);
        m_Plain = new QLineEdit(&m_Dialog);
        for (QWidget* field : Fields()) {
            field->setToolTip(QStringLiteral("元のヒント"));
            field->setAccessibleDescription(QStringLiteral("元の説明"));
            layout->addWidget(field);
        }
        m_Number->setToolTip(QString());  // a number field's tooltip is its own to compose
        m_Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Dialog));
    }

    std::vector<QWidget*> Fields() const { return {m_Number, m_Picker, m_Plain}; }

    static QString Description(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    }

    static QColor TextColour(QWidget* field) {
        if (auto* picker = qobject_cast<DateTimeCtrl*>(field)) {
            return picker->findChild<QLineEdit*>()->palette().color(QPalette::Text);
        }
        return field->palette().color(QPalette::Text);
    }

    QDialog m_Dialog;
    FieldEdit* m_Number = nullptr;
    DateTimeCtrl* m_Picker = nullptr;
    QLineEdit* m_Plain = nullptr;
};

TEST_F(FieldMark, AnErrorIsRedAndSaysWhyUntilCleared) {
    const QString reason = QStringLiteral("買値が売値を上回っています");
    for (QWidget* field : Fields()) {
        SCOPED_TRACE(field->metaObject()->className());
        const QColor standardText = TextColour(field);
        MarkField(field, reason);
        EXPECT_EQ(FieldMarkReason(*field), reason);
        EXPECT_TRUE(IsMarkedAsError(*field));
        EXPECT_EQ(field->toolTip(), reason);
        EXPECT_EQ(Description(field), QStringLiteral("元の説明 ") + reason);
        const QColor red = FailureTextColour(QApplication::palette(field));
        EXPECT_EQ(TextColour(field), red);

        ClearFieldMark(field);
        EXPECT_EQ(FieldMarkReason(*field), QString());
        EXPECT_FALSE(IsMarkedAsError(*field));
        EXPECT_EQ(field->toolTip(), field == m_Number ? QString() : QStringLiteral("元のヒント"));
        EXPECT_EQ(Description(field), QStringLiteral("元の説明"));
        EXPECT_EQ(TextColour(field), standardText);
    }
}

// The frame a field draws itself turns red, for an edit and a date picker.
TEST_F(FieldMark, TheFrameOfAnErrorIsRed) {
    for (QWidget* field : {static_cast<QWidget*>(m_Number), static_cast<QWidget*>(m_Picker)}) {
        SCOPED_TRACE(field->metaObject()->className());
        const QColor red = FailureTextColour(field->palette());
        EXPECT_NE(field->grab().toImage().pixelColor(0, field->height() / 2), red);
        MarkField(field, QStringLiteral("日付が正しくありません"));
        EXPECT_EQ(field->grab().toImage().pixelColor(0, field->height() / 2), red);
        ClearFieldMark(field);
        EXPECT_NE(field->grab().toImage().pixelColor(0, field->height() / 2), red);
    }
}

// A new mark replaces the one before (a note is not red); the field's own texts are kept once,
// never the first mark's; an empty reason clears.
TEST_F(FieldMark, ANewMarkReplacesTheOldAndAnEmptyReasonClears) {
    MarkField(m_Plain, QStringLiteral("一つ目"));
    MarkField(m_Plain, QStringLiteral("満期日の価値で計算しています"), MarkKind::Note);
    EXPECT_FALSE(IsMarkedAsError(*m_Plain));
    EXPECT_EQ(m_Plain->toolTip(), QStringLiteral("満期日の価値で計算しています"));
    EXPECT_EQ(Description(m_Plain), QStringLiteral("元の説明 満期日の価値で計算しています"));
    EXPECT_EQ(TextColour(m_Plain), QApplication::palette(m_Plain).color(QPalette::Text));
    MarkField(m_Plain, QString());
    EXPECT_EQ(m_Plain->toolTip(), QStringLiteral("元のヒント"));
    EXPECT_EQ(Description(m_Plain), QStringLiteral("元の説明"));
    ClearFieldMark(m_Plain);  // clearing twice changes nothing
    EXPECT_EQ(m_Plain->toolTip(), QStringLiteral("元のヒント"));
}

// A number shrunk to fit keeps its whole text in the tooltip, with the reason beneath it.
TEST_F(FieldMark, AShrunkNumberKeepsItsTextAboveTheReason) {
    m_Number->setFixedWidth(30);
    SetFieldTextSilently(m_Number, QStringLiteral("33233.33"));
    ASSERT_EQ(m_Number->toolTip(), QStringLiteral("33233.33"));
    MarkField(m_Number, QStringLiteral("買値が売値を上回っています"));
    EXPECT_EQ(m_Number->toolTip(), QStringLiteral("33233.33\n買値が売値を上回っています"));
    ClearFieldMark(m_Number);
    EXPECT_EQ(m_Number->toolTip(), QStringLiteral("33233.33"));
}

}  // namespace
