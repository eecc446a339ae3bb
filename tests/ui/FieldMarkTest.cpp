// The mark of a field whose content the program does not use: a red frame and the reason in the
// tooltip the user gets on hovering it, for an edit and a date picker alike; cleared, the field
// looks and tells as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "DateTimeCtrl.h"
#include "FieldEdit.h"
#include "FieldLook.h"

namespace {

// What a hover over the field shows.
QString ShownTip(QWidget* field) {
    QToolTip::hideText();
    const QPoint inside(field->width() / 2, field->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The colour of the frame's outermost pixel on the left, half way down.
QColor FramePixel(QWidget* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

class FieldMarkTest : public ::testing::Test {
  protected:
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
        EXPECT_EQ(FramePixel(field), MarkColour(field->palette())) << field->metaObject()->className();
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

}  // namespace
