// What hovering a widget shows: the tooltip as the user gets it (a field's mark replaces its
// own tooltip only when shown, so the tooltip property alone does not say).
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

inline QString ShownTip(QWidget* field) {
    QToolTip::hideText();
    const QPoint inside(field->width() / 2, field->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
