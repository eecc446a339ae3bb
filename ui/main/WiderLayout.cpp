#include "WiderLayout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

WiderLayout::WiderLayout(QWidget& window, QWidget* list, std::vector<QWidget*> widened)
    : QObject(&window), m_Window(window), m_Base(window.size()) {
    const int listRight = list->geometry().right();
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            continue;
        }
        const bool widens = child == list || std::find(widened.begin(), widened.end(), child) !=
                                                 widened.end();
        m_Children.push_back({child, child->geometry(), widens,
                              !widens && child->geometry().left() > listRight});
    }
    window.setMinimumSize(m_Base);
    window.setMaximumSize(QWIDGETSIZE_MAX, m_Base.height());
    window.installEventFilter(this);
}

void WiderLayout::Apply(int width) {
    const int extra = std::max(0, width - m_Base.width());
    for (const Placed& placed : m_Children) {
        QRect rect = placed.rect;
        if (placed.widened) {
            rect.setWidth(rect.width() + extra);
        } else if (placed.moves) {
            rect.translate(extra, 0);
        }
        if (placed.widget->geometry() != rect) {
            placed.widget->setGeometry(rect);
        }
    }
}

bool WiderLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_Window && event->type() == QEvent::Resize) {
        Apply(m_Window.width());
    }
    return QObject::eventFilter(watched, event);
}
