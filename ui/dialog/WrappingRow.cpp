/*
 * Holds two child widgets in one box layout and flips its direction on resize, according to
 * whether both minimum widths and the spacing fit.
 */
#include "WrappingRow.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

WrappingRow::WrappingRow(QWidget* parent)
    : QWidget(parent),
      m_Layout(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      m_First(new QWidget(this)),
      m_Second(new QWidget(this)) {
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Layout->addWidget(m_First, 1);
    m_Layout->addWidget(m_Second, 0, Qt::AlignRight);
}

// While side by side, the layout's own minimum is the sum of both groups, which would stop the
// window from ever getting narrow enough to wrap.
QSize WrappingRow::minimumSizeHint() const {
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(
        std::max(m_First->minimumSizeHint().width(), m_Second->minimumSizeHint().width()));
    return size;
}

void WrappingRow::resizeEvent(QResizeEvent* event) {
    Arrange(event->size().width());
    QWidget::resizeEvent(event);
}

void WrappingRow::Arrange(int width) {
    const int sideBySide = m_First->minimumSizeHint().width() + m_Layout->spacing() +
                           m_Second->minimumSizeHint().width();
    const auto direction = width >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acts only on a real change, so that a resize within the same arrangement does not trigger
    // another layout pass.
    if (m_Layout->direction() != direction) {
        m_Layout->setDirection(direction);
        updateGeometry();  // the row's height changes with it
    }
}
