// The comparison rows as a Qt item model for a QTableView: one row per warrant shown, in the
// order and under the filter of CompareRows, then the 合計 row. Numbers are shown as the main
// window's fields show them; the cells of the position (数量, 取得単価) can be typed into. A
// row that could not be evaluated says why in its tooltip.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>

#include "CompareRows.h"

class CompareModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // What a typed cell asks of the book, at once: the warrant at `bookIndex` takes the fields
    // this window edits from `typed`, the record as stored with the cell's value over it;
    // `column` is the cell's.
    using PositionTyped =
        std::function<void(int bookIndex, const CWarrant& typed, CompareColumn column)>;

    CompareModel(CompareRows& rows, QObject* parent = nullptr);

    void SetPositionTyped(PositionTyped handler) { m_PositionTyped = std::move(handler); }
    // Text colours of a gain and a loss, chosen for a light or a dark background.
    void SetDarkBackground(bool dark) { m_Dark = dark; }

    // The rows have changed (a sync, a new filter): the view is told, with a reset only when
    // other warrants are shown or in another order.
    void Refresh();
    // The book position of a row of the view; -1 for the 合計 row.
    int BookIndexOf(int viewRow) const;
    // The view row of a book position; -1 when it is not shown.
    int ViewRowOf(int bookIndex) const;
    bool IsTotalRow(int viewRow) const;

    // The table as shown, header first, the 合計 row last: for Ctrl+C and the CSV file.
    std::vector<std::vector<std::string>> ShownSheet() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A position cell takes a number the editor has read and checked, or an invalid value that
    // clears it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A header click: the column, or -1 for book order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    // Tells the view of a new order made by `reorder`: rows, the selection and an open editor
    // follow their warrants.
    void MoveRowsWith(const std::function<void()>& reorder);
    QString CellText(int viewRow, CompareColumn column, FigureUse use) const;
    QVariant CellColor(int viewRow, CompareColumn column) const;
    const CompareRow* RowAt(int viewRow) const;

    CompareRows& m_Rows;
    CompareTotals m_Totals;
    std::vector<int> m_ShownBefore;  // the rows the view was last told of
    PositionTyped m_PositionTyped;
    bool m_Dark = false;
};
