#include "CompareDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <span>

#include "DataExchange.h"
#include "EditingRule.h"
#include "FieldEdit.h"
#include "MeasuredTableView.h"
#include "MessageBox.h"
#include "PositionRule.h"
#include "Resources.h"
#include "SaveWithDialog.h"
#include "SheetText.h"

namespace {

constexpr WindowPlacement kComparePlacement = {
    &CWarrantBook::m_WinCompareX, &CWarrantBook::m_WinCompareY, &CWarrantBook::m_WinCompareSX,
    &CWarrantBook::m_WinCompareSY, &CWarrantBook::m_ComparePlaced};

// Rows whose texts decide a column's first width, besides the 合計 row.
constexpr int kRowsMeasured = 64;

// A text typed into 数量 or 取得単価: read as a number field reads it, then held to the
// position's range. An empty cell clears it.
CellReading ReadPositionCell(CompareColumn column, const QString& text) {
    const QString typed = text.trimmed();  // a cell pasted from a spreadsheet ends in a break
    if (typed.isEmpty()) {
        return CellReading::Store({});
    }
    const std::optional<double> number = ReadTypedNumber(typed);
    if (!number) {
        return CellReading::Refuse(
            NumberMessage(LoadResString(IDS_COMPARE_HEADER_FIRST + static_cast<int>(column))));
    }
    switch (JudgePosition(column, *number)) {
        case PositionVerdict::Store:
            return CellReading::Store(*number);
        case PositionVerdict::Clear:
            return CellReading::Store({});
        case PositionVerdict::OutOfRange:
            break;
    }
    return CellReading::Refuse(LoadResString(
        column == CompareColumn::Quantity ? IDS_COMPARE_QUANTITY_RANGE : IDS_COMPARE_COST_RANGE));
}

bool IsEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

}  // namespace

CCompareDlg::CCompareDlg(CWarrantBook* book, CompareLinks links, const QIcon& icon)
    : CWarrantWindowDlg(IDD_COMPARE, kComparePlacement, book, icon), m_Links(std::move(links)) {
    // The rows first: the model starts from their order and totals, which size the columns.
    SyncRows();
    m_Model = new CompareModel(m_Rows, this);
    // Stored the moment the editor commits, so that no command waiting in the event queue (a
    // delete, a move) runs between the typing and its store.
    m_Model->SetPositionTyped([this](int bookIndex, const CWarrant& typed) {
        if (m_Links.storePosition) {
            m_Links.storePosition(bookIndex, typed);
        }
    });
}

CCompareDlg::~CCompareDlg() = default;

QWidget* CCompareDlg::CreateContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(MakeFilterRow(content));
    m_Model->SetDarkBackground(content->palette().color(QPalette::Base).lightness() < 128);
    m_View = new MeasuredTableView(kRowsMeasured, content);
    m_View->setModel(m_Model);
    m_View->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_View->setSelectionMode(QAbstractItemView::SingleSelection);
    m_View->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_View->setObjectName(QStringLiteral("compareTable"));
    m_View->setWordWrap(false);
    m_View->verticalHeader()->hide();
    // Rows as high as the text needs, not the style's roomy default.
    m_View->verticalHeader()->setMinimumSectionSize(1);
    m_View->verticalHeader()->setDefaultSectionSize(m_View->fontMetrics().height() + 6);
    // Columns sized to their contents once, from the first rows, then the user's to change: a
    // full book would otherwise be measured cell by cell at every change of a figure.
    m_View->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_View->resizeColumnsToContents();
    // Room for the sort indicator beside each header's text.
    const int indicator = m_View->fontMetrics().height();
    for (int column = 0; column < kCompareColumnCount; ++column) {
        m_View->setColumnWidth(column, m_View->columnWidth(column) + indicator);
    }
    m_View->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_View->setSortingEnabled(true);
    m_View->installEventFilter(this);
    m_Positions = new TypedCellDelegate(
        [](const QModelIndex& index, const QString& text) {
            return ReadPositionCell(static_cast<CompareColumn>(index.column()), text);
        },
        kNumberInputHints, m_View);
    m_Positions->AttachTo(*m_View, {static_cast<int>(CompareColumn::Quantity),
                                    static_cast<int>(CompareColumn::CostPrice)});
    connect(m_View, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The position's cells are edited by a double-click; every other cell chooses the row.
        if (!(m_Model->flags(index) & Qt::ItemIsEditable)) {
            OnChooseRow(index.row());
        }
    });
    layout->addWidget(m_View, 1);
    MakeFrozenNames();
    auto* copy = new QShortcut(QKeySequence::Copy, content);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &CCompareDlg::OnCopy);
    return content;
}

QWidget* CCompareDlg::MakeFilterRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_Filter = new QLineEdit(row);
    m_Filter->setObjectName(QStringLiteral("compareFilter"));
    m_Filter->setPlaceholderText(LoadResString(IDS_COMPARE_FILTER_HINT));
    m_Filter->setAccessibleName(LoadResString(IDS_COMPARE_FILTER_HINT));
    m_Filter->setClearButtonEnabled(true);
    m_Filter->setMinimumWidth(m_Filter->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    connect(m_Filter, &QLineEdit::textChanged, this, &CCompareDlg::OnFilterChanged);
    layout->addWidget(m_Filter);
    m_Kinds = new QButtonGroup(row);
    const struct {
        int text;
        KindFilter kind;
    } kinds[] = {{IDS_COMPARE_ALL, KindFilter::All},
                 {IDS_COMPARE_CALLS, KindFilter::Calls},
                 {IDS_COMPARE_PUTS, KindFilter::Puts}};
    for (const auto& k : kinds) {
        auto* button = new QRadioButton(LoadResString(k.text), row);
        m_Kinds->addButton(button, static_cast<int>(k.kind));
        layout->addWidget(button);
    }
    m_Kinds->button(static_cast<int>(KindFilter::All))->setChecked(true);
    connect(m_Kinds, &QButtonGroup::idClicked, this, &CCompareDlg::OnFilterChanged);
    layout->addStretch(1);
    auto* copy = new QPushButton(LoadResString(IDS_COMPARE_COPY), row);
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &CCompareDlg::OnCopy);
    layout->addWidget(copy);
    auto* save = new QPushButton(LoadResString(IDS_COMPARE_SAVE_CSV), row);
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CCompareDlg::OnSaveCsv);
    layout->addWidget(save);
    return row;
}

// The names stay in sight while the figures scroll sideways: a second view over the same model
// and selection, showing only the name column, laid over the table's left edge.
void CCompareDlg::MakeFrozenNames() {
    m_Names = new QTableView(m_View);
    m_Names->setObjectName(QStringLiteral("compareNames"));
    m_Names->setModel(m_Model);
    m_Names->setSelectionModel(m_View->selectionModel());
    m_Names->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Names->setFocusPolicy(Qt::NoFocus);
    m_Names->setFrameShape(QFrame::NoFrame);  // it lies inside the table's own frame
    m_Names->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Names->setWordWrap(false);
    m_Names->verticalHeader()->hide();
    m_Names->verticalHeader()->setMinimumSectionSize(1);
    m_Names->verticalHeader()->setDefaultSectionSize(
        m_View->verticalHeader()->defaultSectionSize());
    m_Names->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_Names->horizontalHeader()->setSortIndicatorShown(true);
    m_Names->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_Names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Names->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_View->viewport()->stackUnder(m_Names);
    ShowOnlyNames();
    connect(m_Model, &QAbstractItemModel::modelReset, this, &CCompareDlg::ShowOnlyNames);
    connect(m_View->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0) {
            PlaceNames();
        }
    });
    connect(m_View->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                m_Names->horizontalHeader()->setSortIndicator(section == 0 ? 0 : -1, order);
            });
    connect(m_View->verticalScrollBar(), &QAbstractSlider::valueChanged,
            m_Names->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(m_Names->verticalScrollBar(), &QAbstractSlider::valueChanged,
            m_View->verticalScrollBar(), &QAbstractSlider::setValue);
    // Its header sorts as the table's own name header does.
    connect(m_Names->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        const QHeaderView* header = m_View->horizontalHeader();
        const bool again = header->sortIndicatorSection() == 0 &&
                           header->sortIndicatorOrder() == Qt::AscendingOrder;
        m_View->sortByColumn(0, again ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(m_Names, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnChooseRow(index.row()); });
}

void CCompareDlg::ShowOnlyNames() {
    if (m_Names == nullptr) {
        return;
    }
    for (int column = 1; column < kCompareColumnCount; ++column) {
        m_Names->setColumnHidden(column, true);
    }
    PlaceNames();
}

void CCompareDlg::PlaceNames() {
    if (m_Names == nullptr) {
        return;
    }
    const int width = m_View->columnWidth(0);
    m_Names->setColumnWidth(0, width);
    // The same header height, so that the rows of the two views line up.
    m_Names->horizontalHeader()->setFixedHeight(m_View->horizontalHeader()->height());
    m_Names->setGeometry(m_View->frameWidth(), m_View->frameWidth(), width,
                         m_View->viewport()->height() + m_View->horizontalHeader()->height());
}

void CCompareDlg::OnContentDestroyed() {
    m_Positions = nullptr;
    m_Names = nullptr;
    m_View = nullptr;
    m_Filter = nullptr;
    m_Kinds = nullptr;
}

void CCompareDlg::SyncRows() {
    m_Rows.Sync(std::span<const CWarrant>(m_pBook->m_Warrant,
                                          static_cast<std::size_t>(m_pBook->m_nWarrant)));
}

void CCompareDlg::OnBookChanged() {
    if (!WindowExists()) {
        return;
    }
    // The current cell's warrant by the rows the view shows, before they follow the book.
    const CurrentCell current = Current();
    SyncRows();
    RefreshKeepingCurrent(current);
}

void CCompareDlg::OnFilterChanged() {
    if (m_Filter == nullptr) {
        return;
    }
    const CurrentCell current = Current();
    const auto kind = static_cast<KindFilter>(m_Kinds->checkedId());
    m_Rows.SetFilter(m_Filter->text().toStdString(), kind);
    RefreshKeepingCurrent(current);
}

CCompareDlg::CurrentCell CCompareDlg::Current() const {
    const QModelIndex index = m_View != nullptr ? m_View->currentIndex() : QModelIndex();
    return {index.isValid() ? m_Model->BookIndexOf(index.row()) : -1, index.column()};
}

void CCompareDlg::RefreshKeepingCurrent(CurrentCell current) {
    m_Model->Refresh();
    if (m_View == nullptr || current.book < 0) {
        return;
    }
    const int row = m_Model->ViewRowOf(current.book);
    const QModelIndex index = m_Model->index(row, current.column);
    if (row >= 0 && m_View->currentIndex() != index) {
        m_View->setCurrentIndex(index);
    }
}

void CCompareDlg::OnChooseRow(int viewRow) {
    const int book = m_Model->BookIndexOf(viewRow);
    if (book >= 0 && m_Links.selectWarrant) {
        m_Links.selectWarrant(book);
    }
}

void CCompareDlg::OnCopy() {
    QApplication::clipboard()->setText(
        QString::fromStdString(SheetAsTabText(m_Model->ShownSheet())));
}

void CCompareDlg::OnSaveCsv() {
    const QString suggested = QDir::home().filePath(LoadResString(IDS_COMPARE_FILE_NAME));
    SaveWithDialog(this, SavedFileKind::Csv, suggested,
                   [this] { return SheetAsCsv(m_Model->ShownSheet()); });
}

bool CCompareDlg::CommitEdit() {
    return m_Positions == nullptr || m_Positions->CommitOpenEditor();
}

void CCompareDlg::closeEvent(QCloseEvent* event) {
    // The user's close (the close box) keeps a text that is refused on the screen; the main
    // window has already committed the editor when it closes this window.
    if (event->spontaneous() && !CommitEdit()) {
        event->ignore();
        return;
    }
    if (m_Positions != nullptr) {
        m_Positions->DiscardOpenEditor();  // closing, the focus it loses commits nothing more
    }
    CWarrantWindowDlg::closeEvent(event);
}

void CCompareDlg::reject() {
    close();  // Esc closes as the close box does, keeping the placement
}

void CCompareDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        return;  // Enter chooses a row in the table; it never closes the window
    }
    CWarrantWindowDlg::keyPressEvent(event);
}

bool CCompareDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_View && event->type() == QEvent::Resize) {
        PlaceNames();
    }
    // While a cell is edited the editor has the focus, and keys it leaves (its Enter) come up
    // to the view: those are not the view's own.
    if (watched == m_View && event->type() == QEvent::KeyPress && m_View->hasFocus()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key)) {
            OnChooseRow(m_View->currentIndex().row());
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            OnCopy();
            return true;
        }
    }
    return CWarrantWindowDlg::eventFilter(watched, event);
}
