// List items that do not fit their row end in "…" (the view's elide mode) and show their
// whole text as a tooltip; an item that fits gets none.
#pragma once

#include <QStyledItemDelegate>

class ElidedItemTipDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the item's text is cut in a row of the given option's rectangle.
    bool IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // Never wider than the view: a long text is elided, not scrolled.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Unselected texts in the normal colour while the view is unfocused or its window inactive:
    // Adwaita's inactive text is its disabled grey, so the list read as disabled.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

class QListWidget;

// Sets up a one-column list whose items never widen it: no horizontal scrolling, long texts
// elided at the right with their tooltip.
void ElideLongItems(QListWidget* list);
