/*
 * Lets a window with a fixed layout grow sideways and, where height is short, scroll its contents.
 * The constructor records the window's size and its children's rectangles, so it has to run once
 * they are in place. A resize or a move of the scroll bar leads to Apply, which places the
 * children anew from those records. The wheel and focus changes act through the scroll bar and so
 * reach Apply the same way.
 */
#include "WiderLayout.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

WiderLayout::WiderLayout(QWidget& window, QWidget* list, std::vector<QWidget*> widened)
    : QObject(&window), m_Window(window), m_Base(window.size()) {
    const int listRight = list->geometry().right();
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            continue;
        }
        const bool widens =
            child == list || std::find(widened.begin(), widened.end(), child) != widened.end();
        // A child moves if it starts right of the list: with the list ending at 200, one at 210
        // moves and one at 150 stays.
        m_Children.push_back(
            {child, child->geometry(), widens, !widens && child->geometry().left() > listRight});
    }
    // Created after the loop, so it is not among the recorded children and does not scroll with
    // them.
    m_ScrollBar = new QScrollBar(Qt::Vertical, &window);
    m_ScrollBar->setObjectName(QStringLiteral("windowScrollBar"));
    m_ScrollBar->setFocusPolicy(Qt::NoFocus);
    m_ScrollBar->hide();
    connect(m_ScrollBar, &QScrollBar::valueChanged, this, [this] { Apply(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application, and now is null when no widget has the focus.
        if (now != nullptr && now->window() == &m_Window) {
            ScrollTo(now);
        }
    });
    window.setMinimumSize(m_Base);
    window.setMaximumSize(QWIDGETSIZE_MAX, m_Base.height());
    window.installEventFilter(this);
}

int WiderLayout::ScrollBarWidth() const {
    return m_Window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_ScrollBar);
}

void WiderLayout::FitHeight(int available) {
    if (available >= m_Base.height()) {
        m_Window.setMinimumSize(m_Base);
        m_Window.resize(m_Window.width(), m_Base.height());
        return;
    }
    const int low = std::max(available, 1);
    // The scroll bar takes its own strip, so the layout keeps its whole width beside it.
    m_Window.setMinimumSize(m_Base.width() + ScrollBarWidth(), low);
    // The minimum is lowered before this, because a resize cannot go below it.
    m_Window.resize(std::max(m_Window.width(), m_Base.width() + ScrollBarWidth()), low);
}

int WiderLayout::ContentWidth() const {
    // isVisibleTo also answers correctly before the window itself is shown.
    return m_Window.width() - (m_ScrollBar->isVisibleTo(&m_Window) ? m_ScrollBar->width() : 0);
}

int WiderLayout::ScrolledBy() const {
    return m_ScrollBar->isVisibleTo(&m_Window) ? m_ScrollBar->value() : 0;
}

void WiderLayout::Apply() {
    // With a layout 600 high in a window of 450, 150 are hidden, and a scroll value of 100 puts
    // the children 100 higher.
    const int hidden = std::max(0, m_Base.height() - m_Window.height());
    const int bar = hidden > 0 ? ScrollBarWidth() : 0;
    // May change the value and so run Apply again from within; that does no harm, as positions do
    // not build on earlier ones.
    m_ScrollBar->setRange(0, hidden);
    m_ScrollBar->setPageStep(m_Window.height());
    m_ScrollBar->setSingleStep(std::max(1, m_Base.height() / 40));
    m_ScrollBar->setGeometry(m_Window.width() - bar, 0, bar, m_Window.height());
    m_ScrollBar->setVisible(hidden > 0);
    m_ScrollBar->raise();
    const int extra = std::max(0, m_Window.width() - bar - m_Base.width());
    const int up = hidden > 0 ? m_ScrollBar->value() : 0;
    for (const Placed& placed : m_Children) {
        QRect rect = placed.rect;
        if (placed.widened) {
            rect.setWidth(rect.width() + extra);
        } else if (placed.moves) {
            rect.translate(extra, 0);
        }
        rect.translate(0, -up);
        if (placed.widget->geometry() != rect) {
            placed.widget->setGeometry(rect);
        }
    }
}

// A control that takes the focus out of sight (Tab, a mnemonic) is scrolled into it.
void WiderLayout::ScrollTo(QWidget* focused) {
    if (!m_ScrollBar->isVisibleTo(&m_Window)) {
        return;
    }
    // Mapped from the current position, so scrolling is already included.
    const QRect shown(focused->mapTo(&m_Window, QPoint(0, 0)), focused->size());
    constexpr int kMargin = 4;
    if (shown.top() < 0) {
        m_ScrollBar->setValue(m_ScrollBar->value() + shown.top() - kMargin);
    } else if (shown.bottom() >= m_Window.height()) {
        // QRect's bottom is the last row inside, hence the 1: a bottom of 480 in a height of 450
        // scrolls by 35.
        m_ScrollBar->setValue(m_ScrollBar->value() + shown.bottom() - m_Window.height() + 1 +
                              kMargin);
    }
}

bool WiderLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_Window && event->type() == QEvent::Resize) {
        Apply();
    } else if (watched == &m_Window && event->type() == QEvent::Wheel &&
               m_ScrollBar->isVisibleTo(&m_Window)) {
        QApplication::sendEvent(m_ScrollBar, event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
