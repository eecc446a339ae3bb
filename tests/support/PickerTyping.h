// Typing into a date picker as a user does: a click at a spot in its text, then each character
// as a key press into the focused widget (full-width ones too, which QTest::keyClicks cannot).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace test_support {

inline QLineEdit* PickerText(QWidget* picker) {
    return picker->findChild<QLineEdit*>();
}

// A click on the picker's text just before character `at`.
inline void ClickIntoPicker(QWidget* picker, int at) {
    QLineEdit* text = PickerText(picker);
    for (int x = 0; x < text->width(); ++x) {
        const QPoint point(x, text->height() / 2);
        if (text->cursorPositionAt(point) == at) {
            QTest::mouseClick(text, Qt::LeftButton, {}, point);
            return;
        }
    }
    ADD_FAILURE() << "no spot before character " << at;
}

inline void TypeIntoFocus(const QString& text) {
    for (QChar c : text) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

inline void PressInFocus(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

}  // namespace test_support
