// One price table as a Qt item model for a QTableView: each cell shows the value per warrant
// and its signed change against the mid quote; gains and losses are coloured; the current
// share price, the current column and the break-even row are marked in the headers (words, not
// only a colour) and drawn in bold.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "PriceTable.h"
#include "PriceTableSheet.h"

class PriceTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit PriceTableModel(PriceTableKind kind, QObject* parent = nullptr);

    void SetTable(PriceTable table);
    const PriceTable& Table() const { return m_Table; }
    // Text colours of a gain and a loss, chosen for a light or a dark background.
    void SetDarkBackground(bool dark) { m_Dark = dark; }
    QColor GainColor() const;
    QColor LossColor() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "6.12  +22.46%": the value as the main window shows a forecast, and its change.
    static QString CellText(const PriceTableCell& cell);

  private:
    bool IsMarked(int row, int column) const;
    // The cell where its column's change crosses zero (shown underlined).
    bool IsZeroChange(int row, int column) const;

    const PriceTableKind m_Kind;
    PriceTable m_Table;
    bool m_Dark = false;
};
