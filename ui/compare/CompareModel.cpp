/*
 * Feeds the comparison rows to a Qt view as text, colour, tooltip and edit state, and turns a
 * typed position cell into a call of the stored handler. Reads go from a view row through
 * BookIndexOf to a book position and its CompareRow; the row after the last warrant is answered
 * from m_Totals. The row order is read live from m_Rows, while m_Totals and m_ShownBefore are
 * copies, so Refresh has to follow a change made to m_Rows elsewhere. Sorting and reordering both
 * pass through MoveRowsWith, which carries the view's persistent indexes along.
 */
#include "CompareModel.h"

#include <QFont>
#include <algorithm>
#include <array>

#include "BookKeys.h"
#include "FailureReason.h"
#include "NumberText.h"
#include "Resources.h"

namespace {

using C = CompareColumn;

// Marks the total row among book positions in MoveRowsWith; it differs from the -1 that
// BookIndexOf and ViewRowOf return for no warrant.
constexpr int kTotalRow = -2;

C ColumnOf(int section) {
    return static_cast<C>(section);
}

bool IsPositionInput(C c) {
    // setData dereferences EditedColumnOf only after this test has passed.
    return EditedColumnOf(c) != nullptr;
}

bool IsTextColumn(C c) {
    return c == C::Name || c == C::Kind || TextFieldOf(c) != nullptr;
}

// The columns whose sign is a gain or a loss of the user's.
bool IsSigned(C c) {
    return c == C::Gain || c == C::GainPercent || c == C::TimeDecay || c == C::ForecastGain ||
           c == C::ScenarioGain;
}

// The columns of the engine's figures: a row it could not evaluate shows "—" there.
bool NeedsEvaluation(C c, const CompareRow& row) {
    // A range over the enum's order: a column inserted between Volatility and BreakEven gets the
    // dash too.
    if (c >= C::Volatility && c <= C::BreakEven) {
        return true;
    }
    if (c == C::Spread) {
        // Whether the spread was worked out depends on which failure it was, so a failed row may
        // still leave this cell blank instead of dashed.
        return !SpreadEvaluated(row.failure);
    }
    // Without a quantity the cell stays blank even on a failed row.
    return c == C::TimeDecay && row.stored.m_Quantity.has_value();
}

QString Number(C column, const std::optional<double>& value, FigureUse use) {
    // A missing value becomes an empty string, while a zero is still written as a figure.
    return value ? QString::fromStdString(FigureText(column, *value, use)) : QString();
}

// Why a position cell is empty although the file has a line for it.
QStringList UnreadPositionNotes(const CWarrant& stored) {
    QStringList notes;
    for (const EditedColumn& column : EditedColumns()) {
        // Yields null for a field that is not an optional number, so text fields are passed over.
        const auto* field = std::get_if<std::optional<double> CWarrant::*>(&column.field);
        if (field == nullptr) {
            continue;
        }
        const UnreadLine* line = UnreadLineOf(stored, *field);
        // A field that holds a value gets no note, even if an unread line is kept for it.
        if (line != nullptr && !(stored.**field).has_value()) {
            // Both texts go into one arg call, so a percent sign in the file's line is not taken
            // for a place marker.
            notes << LoadResString(IDS_COMPARE_UNREAD_POSITION)
                         .arg(LoadResString(IDS_COMPARE_HEADER_FIRST +
                                            static_cast<int>(column.column)),
                              QString::fromStdString(line->key + "=" + line->text));
        }
    }
    return notes;
}

}  // namespace

// Holds a reference to rows, which must outlive the model.
CompareModel::CompareModel(CompareRows& rows, QObject* parent)
    : QAbstractTableModel(parent),
      m_Rows(rows),
      m_Totals(rows.Totals()),
      m_ShownBefore(rows.Shown()) {}

// Picks the mildest notice that fits. If the view last saw books 3, 1, 5, then 3, 1, 5 again is a
// data change, 1, 3, 5 is a move, and 1, 3 is a reset, which drops the selection.
void CompareModel::Refresh() {
    m_Totals = m_Rows.Totals();
    if (m_Rows.Shown() == m_ShownBefore) {
        // The same warrants in the same places: only figures changed, and the view keeps its
        // selection, its editor and a click under way.
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, kCompareColumnCount - 1));
        }
        return;
    }
    // The form with both end iterators returns false for lists of different length, so a filter
    // that drops a row ends in the reset below.
    if (std::is_permutation(m_ShownBefore.begin(), m_ShownBefore.end(), m_Rows.Shown().begin(),
                            m_Rows.Shown().end())) {
        // The same warrants in a new order (a store re-sorted its row): the selection and an
        // open editor go with their warrants.
        MoveRowsWith([] {});
        // The move tells the view about places only; figures may have changed in the same sync.
        emit dataChanged(index(0, 0), index(rowCount() - 1, kCompareColumnCount - 1));
        return;
    }
    beginResetModel();
    m_ShownBefore = m_Rows.Shown();
    endResetModel();
}

int CompareModel::rowCount(const QModelIndex& parent) const {
    // One more than the warrants shown, for the total row: 4 warrants give 5 rows, with the total
    // at row 4. A valid parent has no children, as the table is flat.
    return parent.isValid() ? 0 : static_cast<int>(m_Rows.Shown().size()) + 1;
}

int CompareModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCompareColumnCount;
}

bool CompareModel::IsTotalRow(int viewRow) const {
    return viewRow == static_cast<int>(m_Rows.Shown().size());
}

// The total row and rows out of range both give -1, which RowAt turns into null.
int CompareModel::BookIndexOf(int viewRow) const {
    const auto& shown = m_Rows.Shown();
    return viewRow >= 0 && viewRow < static_cast<int>(shown.size())
               ? shown[static_cast<std::size_t>(viewRow)]
               : -1;
}

int CompareModel::ViewRowOf(int bookIndex) const {
    const auto& shown = m_Rows.Shown();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == bookIndex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Rows() is indexed by book position, not by view row, so the filter and the order must be undone
// first.
const CompareRow* CompareModel::RowAt(int viewRow) const {
    const int book = BookIndexOf(viewRow);
    return book < 0 ? nullptr : &m_Rows.Rows()[static_cast<std::size_t>(book)];
}

// The total row is handled first because RowAt has no CompareRow for it. Name, kind and text
// fields come next, and what is left is treated as a figure.
QString CompareModel::CellText(int viewRow, C column, FigureUse use) const {
    if (IsTotalRow(viewRow)) {
        if (column == C::Name) {
            // With how many rows the forecast's totals cover.
            const QString total = LoadResString(IDS_COMPARE_TOTAL);
            return m_Totals.forecasts > 0
                       ? total + QStringLiteral("（") +
                             LoadResString(IDS_COMPARE_FORECAST_COUNT).arg(m_Totals.forecasts) +
                             QStringLiteral("）")
                       : total;
        }
        return Number(
            column, column == C::GainPercent ? m_Totals.gainPercent : m_Totals.Figure(column), use);
    }
    const CompareRow* row = RowAt(viewRow);
    if (row == nullptr) {
        return {};
    }
    if (column == C::Name) {
        return QString::fromStdString(row->stored.m_Name);
    }
    if (column == C::Kind) {
        return LoadResString(row->stored.IsCall() ? IDS_CALL : IDS_PUT);
    }
    if (CString CWarrant::*text = TextFieldOf(column)) {
        return QString::fromStdString(row->stored.*text);
    }
    // The dash is for the screen alone; a sheet gets an empty cell, so its number columns hold no
    // stray sign. A blank caused by something other than a failed evaluation stays blank.
    if (use == FigureUse::Screen && !row->Figure(column) &&
        row->failure != EvaluationFailure::None && NeedsEvaluation(column, *row)) {
        return QStringLiteral("—");
    }
    return Number(column, row->Figure(column), use);
}

QVariant CompareModel::CellColor(int viewRow, C column) const {
    if (!IsSigned(column)) {
        // An invalid QVariant leaves the colour to the view.
        return {};
    }
    const std::optional<double> value =
        IsTotalRow(viewRow)
            ? (column == C::GainPercent ? m_Totals.gainPercent : m_Totals.Figure(column))
            : (RowAt(viewRow) ? RowAt(viewRow)->Figure(column) : std::nullopt);
    if (!value || *value == 0) {
        return {};
    }
    // A rise in red, as Japanese quote screens show it (the price table's colours).
    if (*value > 0) {
        return m_Dark ? QColor(255, 138, 128) : QColor(176, 0, 32);
    }
    return m_Dark ? QColor(130, 177, 255) : QColor(0, 64, 176);
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const C column = ColumnOf(index.column());
    const int viewRow = index.row();
    switch (role) {
        case Qt::DisplayRole:
            return CellText(viewRow, column, FigureUse::Screen);
        case Qt::EditRole:
            // The editor starts from the value as stored, not as the column rounds it.
            if (const CompareRow* row = RowAt(viewRow);
                row != nullptr && IsPositionInput(column) && TextFieldOf(column) == nullptr) {
                // Goes around FigureText, so that opening and closing the editor does not replace
                // a stored value by its rounded text.
                const std::optional<double>& value = row->Figure(column);
                return value ? QString::fromStdString(FormatNumber(*value)) : QString();
            }
            return CellText(viewRow, column, FigureUse::Screen);
        case Qt::TextAlignmentRole:
            return IsTextColumn(column) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return CellColor(viewRow, column);
        case Qt::FontRole:
            if (IsTotalRow(viewRow)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (const CompareRow* row = RowAt(viewRow)) {
                QStringList why = UnreadPositionNotes(row->stored);
                // The failure comes first, then the notes on unread cells. Empty texts are removed
                // before joining, so a row with nothing to tell gets no tooltip and a partial one
                // no blank lines.
                why.prepend(FailureReason(row->failure));
                why.removeAll(QString());
                return why.isEmpty() ? QVariant() : QVariant(why.join(QLatin1Char('\n')));
            }
            return {};
        default:
            return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kCompareColumnCount) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            // Header and tip strings are numbered in column order, so a new column needs its
            // string at the same place in both runs.
            return LoadResString(IDS_COMPARE_HEADER_FIRST + section);
        case Qt::ToolTipRole:
            return LoadResString(IDS_COMPARE_TIP_FIRST + section);
        case Qt::InitialSortOrderRole:
            // Names from the start of the alphabet, numbers from the largest.
            return static_cast<int>(section <= static_cast<int>(C::Kind) ? Qt::AscendingOrder
                                                                         : Qt::DescendingOrder);
        default:
            return {};
    }
}

Qt::ItemFlags CompareModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !IsTotalRow(index.row()) && IsPositionInput(ColumnOf(index.column()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// Nothing is written to m_Rows here and no dataChanged is emitted: the handler receives a changed
// copy, and the view learns of the result through Refresh.
bool CompareModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // An invalid index gives a null row, and the test below then returns before the meaningless
    // column is looked at.
    const CompareRow* row = index.isValid() ? RowAt(index.row()) : nullptr;
    const C column = ColumnOf(index.column());
    if (role != Qt::EditRole || row == nullptr || !IsPositionInput(column)) {
        return false;
    }
    // The editor has read and checked the text: a number (a text for a text column), or
    // nothing to clear the cell. A number's text is not read here.
    CWarrant typed = row->stored;
    if (CString CWarrant::*text = TextFieldOf(column)) {
        // An invalid value passes this test and becomes an empty string below, which clears the
        // text.
        if (value.isValid() && value.typeId() != QMetaType::QString) {
            return false;
        }
        typed.*text = value.toString().toStdString();
    } else {
        // Only a double is accepted; an integer or a numeric string is refused rather than
        // converted.
        if (value.isValid() && value.typeId() != QMetaType::Double) {
            return false;
        }
        // std::get throws if the column holds another kind of field; text columns were taken by
        // the branch above.
        const auto field =
            std::get<std::optional<double> CWarrant::*>(EditedColumnOf(column)->field);
        typed.*field = value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
    }
    // Retyping 100 over a stored 100 ends here, without a call of the handler.
    if (typed == row->stored) {
        return true;  // nothing changed: nothing to store
    }
    if (m_PositionTyped) {
        m_PositionTyped(BookIndexOf(index.row()), typed, column);
    }
    return true;
}

void CompareModel::sort(int column, Qt::SortOrder order) {
    // The same warrants in another order: the selection stays on the same warrants.
    MoveRowsWith([&] {
        if (column < 0 || column >= kCompareColumnCount) {
            // A column outside the table, such as -1, brings back book order.
            m_Rows.SortBy(std::nullopt, true);
        } else {
            m_Rows.SortBy(ColumnOf(column), order == Qt::AscendingOrder);
        }
    });
}

// Follows Qt's order for a layout change: announce, note where the persistent indexes point,
// reorder, remap them, announce the end. For example, with books 4, 7, 2 shown, an index on row 1
// stands for book 7; after a sort to 7, 2, 4 it moves to row 0, while one on the total stays on
// row 3.
void CompareModel::MoveRowsWith(const std::function<void()>& reorder) {
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    // Each index's warrant by the order the view was last told of.
    std::vector<int> books;
    for (const QModelIndex& index : before) {
        const auto row = static_cast<std::size_t>(index.row());
        // m_Rows cannot be asked here, since when Refresh calls this it already has the new order.
        books.push_back(row < m_ShownBefore.size() ? m_ShownBefore[row] : kTotalRow);
    }
    reorder();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int book = books[static_cast<std::size_t>(i)];
        const int row = book == kTotalRow ? rowCount() - 1 : ViewRowOf(book);
        // A warrant no longer shown gets an invalid index instead of being left out, because both
        // lists must pair up entry by entry.
        after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    // Without this the next Refresh would compare with the old order and move the rows a second
    // time.
    m_ShownBefore = m_Rows.Shown();
    emit layoutChanged();
}

// Goes through headerData and CellText, so the sheet keeps the filter, order and wording of the
// view; with 4 warrants shown it has 6 lines, header and total included.
std::vector<std::vector<std::string>> CompareModel::ShownSheet() const {
    std::vector<std::vector<std::string>> sheet;
    std::vector<std::string> header;
    for (int c = 0; c < kCompareColumnCount; ++c) {
        header.push_back(headerData(c, Qt::Horizontal).toString().toStdString());
    }
    sheet.push_back(std::move(header));
    for (int r = 0; r < rowCount(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < kCompareColumnCount; ++c) {
            line.push_back(CellText(r, ColumnOf(c), FigureUse::Sheet).toStdString());
        }
        sheet.push_back(std::move(line));
    }
    return sheet;
}
