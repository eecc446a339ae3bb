/*
 * Serves one price table to Qt views, building cell texts, colours, fonts, tooltips and headers
 * from m_Table each time a view asks. SetTable and SetPosition swap the state behind these answers
 * inside a model reset, so attached views read everything again. While a position is set, cells
 * show its gain in yen instead of the value and percentage, and the colour follows the same
 * choice. Signs are read from the formatted text, not the raw number, so plus sign and colour
 * agree with the digits shown.
 */
#include "PriceTableModel.h"
#include "StringTable.h"

#include <QFont>

#include "RealText.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The sign a figure is shown with, read from its text ("0.00", "0" and "nan" have none): "+"
// for a gain, "-" for a loss.
int SignOfText(const std::string& shown) {
    // Without a digit from 1 to 9 the figure reads as zero, so "-0.00" gives 0 despite its minus;
    // "-0.04" passes because of the 4 and gives -1.
    if (shown.find_first_of("123456789") == std::string::npos) {
        return 0;
    }
    return shown.front() == '-' ? -1 : 1;
}

int SignOf(double change) {
    return SignOfText(TableNumberText(change));
}

QFont Bold() {
    QFont font;
    font.setBold(true);
    return font;
}

}  // namespace

PriceTableModel::PriceTableModel(PriceTableKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_Kind(kind) {}

void PriceTableModel::SetTable(PriceTable table) {
    // A new table may have other row and column counts, which makes the indexes held by views
    // invalid; a reset discards them.
    beginResetModel();
    m_Table = std::move(table);
    endResetModel();
}

QColor PriceTableModel::GainColor() const {
    // A rise in red, as Japanese quote screens show it; both keep 4.5 : 1 against the base.
    return m_Dark ? QColor(255, 138, 128) : QColor(176, 0, 32);
}

QColor PriceTableModel::LossColor() const {
    return m_Dark ? QColor(130, 177, 255) : QColor(0, 64, 176);
}

int PriceTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows. A table without columns also reports
    // none, which keeps row headers from appearing without cells.
    return parent.isValid() || m_Table.columns.empty()
               ? 0
               : static_cast<int>(m_Table.stockPrices.size());
}

int PriceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_Table.columns.size());
}

QString PriceTableModel::CellText(const PriceTableCell& cell) {
    const QString change = FromUtf8(TableNumberText(cell.change));
    // Only the plus is added here, as a negative number's text already carries its minus.
    const QString sign = SignOf(cell.change) > 0 ? QStringLiteral("+") : QString();
    return FromUtf8(TableNumberText(cell.value)) + QStringLiteral("  ") + sign + change +
           QStringLiteral("%");
}

void PriceTableModel::SetPosition(std::optional<TablePosition> position) {
    // The table stays the same but every cell's text and colour may change. An empty position
    // brings back value and percentage.
    beginResetModel();
    m_Position = position;
    endResetModel();
}

QString PriceTableModel::ShownText(const PriceTableCell& cell) const {
    if (!m_Position) {
        return CellText(cell);
    }
    const std::string gain = FormatYen(PositionGain(cell.value, *m_Position), true);
    const QString sign = SignOfText(gain) > 0 ? QStringLiteral("+") : QString();
    return sign + FromUtf8(gain) + QStringLiteral("円");
}

int PriceTableModel::ShownSign(const PriceTableCell& cell) const {
    // Formats the gain exactly as ShownText does, so a gain rounded to zero yen gets no colour.
    return m_Position ? SignOfText(FormatYen(PositionGain(cell.value, *m_Position), true))
                      : SignOf(cell.change);
}

bool PriceTableModel::IsMarked(int row, int column) const {
    // The current row and column are marked along their whole length, the break-even row only in
    // columns at expiry.
    return row == m_Table.currentRow || column == m_Table.currentColumn ||
           IsZeroChange(row, column) || (row == m_Table.breakEvenRow && m_Table.AtExpiry(column));
}

bool PriceTableModel::IsZeroChange(int row, int column) const {
    // zeroChangeRows may be shorter than the column list, so the bound is tested before indexing.
    return column < static_cast<int>(m_Table.zeroChangeRows.size()) &&
           m_Table.zeroChangeRows[column] == row;
}

QVariant PriceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const PriceTableCell& cell = m_Table.At(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return ShownText(cell);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole: {
            const int sign = ShownSign(cell);
            if (sign == 0) {
                // An empty variant leaves the text in the view's own colour.
                return {};
            }
            return sign > 0 ? GainColor() : LossColor();
        }
        case Qt::FontRole: {
            if (!IsMarked(index.row(), index.column())) {
                return {};
            }
            QFont font = Bold();
            // The underline sets the zero-change cell apart from cells that are bold for another
            // reason.
            font.setUnderline(IsZeroChange(index.row(), index.column()));
            return font;
        }
        case Qt::ToolTipRole:
            // One arg() call fills all the places in a single pass, so percent signs inside the
            // inserted texts are not taken for placeholders.
            return QStringLiteral("%1 %2 / %3: %4")
                .arg(QString::fromUtf8(ResText(IDS_STOCK_PRICE)),
                     FromUtf8(TablePriceText(m_Table.stockPrices[index.row()])),
                     FromUtf8(ColumnLabel(m_Table, m_Kind, index.column())), ShownText(cell));
        default:
            return {};
    }
}

QVariant PriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool horizontal = orientation == Qt::Horizontal;
    // This check must precede RowMarks and the stockPrices lookup, which use section as a row.
    if (section < 0 || section >= (horizontal ? columnCount() : rowCount())) {
        return {};
    }
    const bool marked =
        horizontal ? section == m_Table.currentColumn : !RowMarks(m_Table, section).empty();
    switch (role) {
        case Qt::DisplayRole: {
            if (horizontal) {
                return FromUtf8(ColumnLabel(m_Table, m_Kind, section));
            }
            const std::string marks = RowMarks(m_Table, section);
            const QString price = FromUtf8(TablePriceText(m_Table.stockPrices[section]));
            return marks.empty() ? price : price + QStringLiteral(" ") + FromUtf8(marks);
        }
        case Qt::FontRole:
            return marked ? QVariant(Bold()) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(horizontal ? Qt::AlignCenter
                                                  : (Qt::AlignRight | Qt::AlignVCenter));
        default:
            return {};
    }
}
