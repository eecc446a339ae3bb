/*
 * Serves the undo and redo keys of one window from an event filter on the whole application, which
 * sees a key before the widget it is meant for. A key counts only if its widget belongs to that
 * window and no line edit can use it for its own typing; then the filter consumes it and runs the
 * matching callback.
 */
#include "UndoKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Other modifier bits, such as the keypad's, are masked out before the exact comparisons;
// Ctrl+Alt+Z still matches nothing, because Alt stays in.
constexpr Qt::KeyboardModifiers kMatched =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool FieldKeepsKey(const QObject* watched, UndoKey key) {
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    if (edit == nullptr || edit->isReadOnly()) {
        return false;
    }
    return key == UndoKey::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
}

}  // namespace

UndoKey UndoKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kMatched;
    if (event.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        return UndoKey::Undo;
    }
    if ((event.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier)) {
        return UndoKey::Redo;
    }
    return UndoKey::None;
}

UndoKeys::UndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo)
    : QObject(window), m_Window(window), m_Undo(std::move(undo)), m_Redo(std::move(redo)) {
    qApp->installEventFilter(this);
}

UndoKeys::~UndoKeys() {
    qApp->removeEventFilter(this);
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_Window) {
        return false;
    }
    const UndoKey key = UndoKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == UndoKey::None || FieldKeepsKey(watched, key)) {
        return false;
    }
    // One stroke can arrive as ShortcutOverride and then as KeyPress; both are consumed, but
    // acting on both would undo twice.
    if (event->type() == QEvent::KeyPress) {
        (key == UndoKey::Undo ? m_Undo : m_Redo)();
    }
    return true;
}
