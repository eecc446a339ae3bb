#include "MenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

bool SendShiftF10AsMenuRequest(QWidget& window, const QKeyEvent& event) {
    if (event.key() != Qt::Key_F10 || event.modifiers() != Qt::ShiftModifier) {
        return false;
    }
    // A control without a menu of its own passes the request on to the window's.
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    const QPoint at = target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
    return true;
}
