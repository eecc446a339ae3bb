#include "AcceleratorFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Only these take part in matching; the keypad flag, for one, does not.
constexpr Qt::KeyboardModifiers kMatchedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A field that takes the key for itself (a date picker's Esc taking back what was typed) says
// so as it would to the window's shortcuts.
bool WidgetClaims(QWidget* widget, const QKeyEvent& key) {
    QKeyEvent query(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
    query.ignore();
    QCoreApplication::sendEvent(widget, &query);
    return query.isAccepted();
}

}  // namespace

// The table is kept by reference and must outlive the filter.
AcceleratorFilter::AcceleratorFilter(QWidget* window, const std::vector<AcceleratorEntry>& table,
                                     std::function<void(int command)> onCommand)
    : QObject(window), m_Window(window), m_Table(table), m_OnCommand(std::move(onCommand)) {
    qApp->installEventFilter(this);
}

AcceleratorFilter::~AcceleratorFilter() {
    qApp->removeEventFilter(this);
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!m_Enabled || event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_Window) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & kMatchedModifiers;
    for (const AcceleratorEntry& entry : m_Table) {
        const auto wanted =
            Qt::KeyboardModifiers::fromInt(static_cast<int>(entry.modifiers)) & kMatchedModifiers;
        if (entry.key == key->key() && wanted == modifiers) {
            if (WidgetClaims(widget, *key)) {
                return false;
            }
            m_OnCommand(entry.command);
            return true;
        }
    }
    return false;
}
