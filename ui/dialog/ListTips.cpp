/*
 * Keeps a list's texts inside its rows and offers the whole text as a tooltip where it was cut.
 * ElideLongItems sets up the view and installs the delegate; from then on the view asks sizeHint
 * for row sizes and passes hover events to helpEvent. That calls IsElided, which measures the text
 * anew at each hover, so a resized list needs no bookkeeping.
 */
#include "ListTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

bool ElidedItemTipDelegate::IsElided(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // Filled in on a copy, because the caller's option is const and initStyleOption is what puts
    // the item's text and font into it.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The style keeps a margin inside the text rectangle (PM_FocusFrameHMargin + 1 each side).
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, widget) + 1;
    // With a text rectangle of 100 pixels and a margin of 3, a text of 94 still fits and one of 95
    // counts as cut.
    return item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
}

void ElidedItemTipDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    QPalette& palette = option->palette;
    palette.setColor(QPalette::Inactive, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
}

QSize ElidedItemTipDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        // Only the width is capped: in a viewport of 180 pixels a hint of 300 becomes 180, and one
        // of 120 stays.
        size.setWidth(std::min(size.width(), view->viewport()->width()));
    }
    return size;
}

bool ElidedItemTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    if (IsElided(option, index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    } else {
        // Takes down a tip still open from a cut row when the pointer has moved to one that fits.
        QToolTip::hideText();
    }
    return true;
}

void ElideLongItems(QListWidget* list) {
    list->setTextElideMode(Qt::ElideRight);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);  // rows follow the view's width
    // The view does not take ownership of a delegate, so the list is also its parent and deletes
    // it.
    list->setItemDelegate(new ElidedItemTipDelegate(list));
}
