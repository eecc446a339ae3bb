/*
 * Works out a column's width from a bounded number of rows plus the last, so the cost does not
 * grow with the book. A wider text in a row between them does not widen the column.
 */
#include "MeasuredTableView.h"

#include <QAbstractItemDelegate>
#include <algorithm>

MeasuredTableView::MeasuredTableView(int rowsMeasured, QWidget* parent)
    : QTableView(parent), m_RowsMeasured(rowsMeasured) {}

// As QTableView measures a row: the widest of the delegate's size hints, one more for the grid.
int MeasuredTableView::sizeHintForColumn(int column) const {
    if (model() == nullptr) {
        return -1;
    }
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = model()->rowCount(rootIndex());
    int hint = 0;
    const auto measure = [&](int row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
    };
    for (int row = 0; row < std::min(rows, m_RowsMeasured); ++row) {
        measure(row);
    }
    // With 500 rows and 50 measured, this adds row 499 to rows 0 to 49; with 30 rows the loop has
    // already covered the last.
    if (rows > m_RowsMeasured) {
        measure(rows - 1);
    }
    return showGrid() ? hint + 1 : hint;
}
