#include "CompareDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "ColumnWidths.h"
#include "DataExchange.h"
#include "DateTimeCtrl.h"
#include "EditingRule.h"
#include "FieldEdit.h"
#include "LocalCalendar.h"
#include "MeasuredTableView.h"
#include "MessageBox.h"
#include "PositionRule.h"
#include "QuotesDlg.h"
#include "Resources.h"
#include "SaveFileDialog.h"
#include "SaveWithDialog.h"
#include "SheetReading.h"
#include "SheetText.h"
#include "WarrantCode.h"
#include "WrappingRow.h"

namespace {

constexpr WindowPlacement kComparePlacement = {
    &CWarrantBook::m_WinCompareX, &CWarrantBook::m_WinCompareY, &CWarrantBook::m_WinCompareSX,
    &CWarrantBook::m_WinCompareSY, &CWarrantBook::m_ComparePlaced};

// Rows whose texts decide a column's first width, besides the 合計 row.
constexpr int kRowsMeasured = 64;

// The widest column a kept width gives, in device-independent pixels.
constexpr int kMostColumnWidth = 4000;

// A text typed into 銘柄コード: trimmed, refused only when it holds a control character.
CellReading ReadCodeCell(const QString& text) {
    const std::optional<std::string> code = ReadWarrantCode(text.toStdString());
    if (!code) {
        return CellReading::Refuse(LoadResString(IDS_COMPARE_CODE_REFUSED));
    }
    return CellReading::Store(code->empty() ? QVariant() : QVariant(QString::fromStdString(*code)));
}

// A text typed into 数量 or 取得単価: read as a number field reads it, then held to the
// position's range. An empty cell clears it. 銘柄コード takes its text.
CellReading ReadPositionCell(CompareColumn column, const QString& text) {
    if (column == CompareColumn::Code) {
        return ReadCodeCell(text);
    }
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

// The keypad's Enter carries KeypadModifier, so that bit is masked out before the test for no
// modifiers. Shift+Enter or Ctrl+Enter does not count as Enter here.
bool IsEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

}  // namespace

CCompareDlg::CCompareDlg(CWarrantBook* book, CompareLinks links, const QIcon& icon)
    : CWarrantWindowDlg(IDD_COMPARE, kComparePlacement, book, icon), m_Links(std::move(links)) {
    // The rows first: the model starts from their order and totals, which size the columns.
    m_Rows.SetVolatilityPositionSource(m_Links.volatilityPosition);
    SyncRows();
    m_Model = new CompareModel(m_Rows, this);
    // Stored the moment the editor commits, so that no command waiting in the event queue (a
    // delete, a move) runs between the typing and its store.
    m_Model->SetPositionTyped([this](int bookIndex, const CWarrant& typed, CompareColumn column) {
        if (m_Links.storePosition) {
            m_Links.storePosition(
                bookIndex, typed,
                LoadResString(IDS_COMPARE_HEADER_FIRST + static_cast<int>(column)));
        }
    });
}

CCompareDlg::~CCompareDlg() = default;

QWidget* CCompareDlg::CreateContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(MakeFilterRow(content));
    layout->addWidget(MakeScenarioRow(content));
    m_Model->SetDarkBackground(content->palette().color(QPalette::Base).lightness() < 128);
    // The names and the table side by side in one frame: nothing scrolls under the names.
    auto* pane = new QFrame(content);
    pane->setFrameShape(QFrame::StyledPanel);
    auto* paneLayout = new QHBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    m_View = new MeasuredTableView(kRowsMeasured, pane);
    m_View->setFrameShape(QFrame::NoFrame);
    // Whole columns scroll sideways, so that no figure is ever shown cut at its left.
    m_View->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_View->setModel(m_Model);
    m_View->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_View->setSelectionMode(QAbstractItemView::SingleSelection);
    m_View->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_View->setObjectName(QStringLiteral("compareTable"));
    m_View->setAccessibleName(LoadResString(IDS_COMPARE_A11Y_TABLE));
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
        m_Widths[static_cast<std::size_t>(column)] = m_View->columnWidth(column);
    }
    m_View->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_View->setSortingEnabled(true);
    m_View->installEventFilter(this);
    // The names' pane follows the viewport's height, which the view sets after its own resize.
    m_View->viewport()->installEventFilter(this);
    m_Positions = new TypedCellDelegate(
        [](const QModelIndex& index, const QString& text) {
            return ReadPositionCell(static_cast<CompareColumn>(index.column()), text);
        },
        kNumberInputHints, m_View);
    m_Positions->AttachTo(*m_View, {static_cast<int>(CompareColumn::Quantity),
                                    static_cast<int>(CompareColumn::CostPrice),
                                    static_cast<int>(CompareColumn::Code)});
    connect(m_View, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The position's cells are edited by a double-click; every other cell chooses the row.
        if (!(m_Model->flags(index) & Qt::ItemIsEditable)) {
            OnChooseRow(index.row());
        }
    });
    MakeFrozenNames(pane);
    FollowColumnWidths();
    paneLayout->addWidget(m_Names, 0, Qt::AlignTop);
    paneLayout->addWidget(m_View, 1);
    layout->addWidget(pane, 1);
    MakeColumnsMovable();
    ApplyKeptView();
    auto* copy = new QShortcut(QKeySequence::Copy, content);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &CCompareDlg::OnCopy);
    // The main window's undo and redo; an editor or the filter takes back its own typing first.
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Undo), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
          QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* shortcut = new QShortcut(keys, content);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const bool isUndo = keys == QKeySequence(QKeySequence::Undo);
        connect(shortcut, &QShortcut::activated, this, [this, isUndo] { UndoOrRedo(isUndo); });
    }
    // F4, as in the main window: the current row's 履歴.
    auto* history = new QShortcut(QKeySequence(Qt::Key_F4), content);
    history->setContext(Qt::WidgetWithChildrenShortcut);
    connect(history, &QShortcut::activated, this, [this] {
        const int book = m_Model->BookIndexOf(m_View->currentIndex().row());
        if (book >= 0 && m_Links.openHistory) {
            m_Links.openHistory(book);
        }
    });
    return content;
}

QWidget* CCompareDlg::MakeScenarioRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* changeLabel = new QLabel(LoadResString(IDS_COMPARE_SCENARIO_CHANGE), row);
    m_Change = new QLineEdit(row);
    m_Change->setObjectName(QStringLiteral("compareScenarioChange"));
    m_Change->setToolTip(LoadResString(IDS_COMPARE_SCENARIO_CHANGE_TIP));
    m_Change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_Change->setInputMethodHints(kNumberInputHints);
    m_Change->setMaximumWidth(m_Change->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    changeLabel->setBuddy(m_Change);
    connect(m_Change, &QLineEdit::editingFinished, this, &CCompareDlg::OnScenarioChanged);
    layout->addWidget(changeLabel);
    layout->addWidget(m_Change);
    m_DateGiven = new QCheckBox(LoadResString(IDS_COMPARE_SCENARIO_DATE), row);
    m_DateGiven->setObjectName(QStringLiteral("compareScenarioDateGiven"));
    m_Date = new DateTimeCtrl(row);
    m_Date->setObjectName(QStringLiteral("compareScenarioDate"));
    m_Date->setAccessibleName(LoadResString(IDS_COMPARE_SCENARIO_DATE));
    m_Date->setEnabled(false);
    // The picker starts at the first warrant's valuation date, whose time of day it keeps.
    const CTime start =
        m_pBook->m_nWarrant > 0 ? m_pBook->m_Warrant[0].m_Today : CTime::GetCurrentTime();
    m_Date->SetTime(QDateTime::fromSecsSinceEpoch(start.GetTime()));
    connect(m_DateGiven, &QCheckBox::toggled, this, [this](bool given) {
        m_Date->setEnabled(given);
        OnScenarioChanged();
    });
    connect(m_Date, &QDateTimeEdit::dateTimeChanged, this, &CCompareDlg::OnScenarioChanged);
    layout->addWidget(m_DateGiven);
    layout->addWidget(m_Date);
    layout->addStretch(1);
    return row;
}

void CCompareDlg::OnScenarioChanged() {
    if (m_Change == nullptr) {
        return;
    }
    const QString typed = m_Change->text().trimmed();
    std::optional<double> change;
    if (!typed.isEmpty()) {
        change = ReadTypedNumber(typed, NumberUnit::Percent);
        if (!change || !std::isfinite(*change) || *change <= -100) {
            // A share price at or below 0 means nothing: the text stays, the scenario as it was.
            ShowMessageBox(m_Change, NumberMessage(LoadResString(IDS_COMPARE_SCENARIO_CHANGE)),
                           windowTitle(), QMessageBox::Warning);
            m_Change->selectAll();
            return;
        }
    }
    std::optional<CompareScenario> scenario;
    if (change || m_DateGiven->isChecked()) {
        scenario = CompareScenario{change.value_or(0.0), std::nullopt};
        if (m_DateGiven->isChecked()) {
            scenario->date = CTime(m_Date->GetTime().toSecsSinceEpoch());
        }
    }
    if (scenario == m_Rows.Scenario()) {
        return;
    }
    const CurrentCell current = Current();
    m_Rows.SetScenario(scenario);
    RefreshKeepingCurrent(current);
}

void CCompareDlg::UndoOrRedo(bool undo) {
    // A position being typed is stored first, as the main window's own keys do.
    if (!CommitEdit()) {
        return;
    }
    const auto& command = undo ? m_Links.undo : m_Links.redo;
    if (command) {
        command();
    }
}

void CCompareDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto entry = [&](int id, const std::function<QString()>& text, const char* keys) {
        const QString change = text ? text() : QString();
        QAction* action =
            menu.addAction((change.isEmpty() ? LoadResString(id)
                                             : LoadResString(id) + QStringLiteral(": ") + change) +
                           QLatin1Char('\t') + QLatin1String(keys));
        action->setEnabled(!change.isEmpty());
        return action;
    };
    QAction* undo = entry(IDS_UNDO, m_Links.undoText, "Ctrl+Z");
    QAction* redo = entry(IDS_REDO, m_Links.redoText, "Ctrl+Shift+Z");
    // The row under the pointer (else the current one): its 履歴.
    const int book = RowUnder(event->globalPos());
    QAction* history = nullptr;
    if (book >= 0 && m_Links.openHistory) {
        menu.addSeparator();
        history = menu.addAction(LoadResString(IDS_HISTORY) + QStringLiteral("\tF4"));
    }
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == undo || chosen == redo) {
        UndoOrRedo(chosen == undo);
    } else if (chosen != nullptr && chosen == history) {
        m_Links.openHistory(book);
    }
}

int CCompareDlg::RowUnder(const QPoint& globalPos) const {
    if (m_View == nullptr) {
        return -1;
    }
    const QModelIndex under = m_View->indexAt(m_View->viewport()->mapFromGlobal(globalPos));
    return m_Model->BookIndexOf(under.isValid() ? under.row() : m_View->currentIndex().row());
}

void CCompareDlg::MakeColumnsMovable() {
    QHeaderView* header = m_View->horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &CCompareDlg::ShowColumnMenu);
    // A reset of the model (a new filter, a full refill) keeps the columns as the user left
    // them: order, widths, hidden ones and the sort.
    // The headers' own reset sizes the sections: no width of the user's.
    connect(m_Model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_HeaderState = m_View->horizontalHeader()->saveState();
        m_SizingColumns = true;
    });
    connect(m_Model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_HeaderState.isEmpty()) {
            m_View->horizontalHeader()->restoreState(m_HeaderState);
        }
        m_View->setColumnHidden(static_cast<int>(CompareColumn::Name), true);
        m_SizingColumns = false;
    });
    if (BookHasPosition()) {
        // The holder's columns next to 名称 and 種別.
        int place = static_cast<int>(CompareColumn::Kind) + 1;
        for (int column = static_cast<int>(CompareColumn::Quantity); column < kCompareColumnCount;
             ++column) {
            header->moveSection(header->visualIndex(column), place++);
        }
    }
    m_DefaultColumns = ColumnsText();
}

// The columns in the order shown, after the names: their keys, a hidden one with a "-"
// ("Kind,Quantity,-Spread,…").
std::string CCompareDlg::ColumnsText() const {
    const QHeaderView* header = m_View->horizontalHeader();
    std::string text;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column == static_cast<int>(CompareColumn::Name)) {
            continue;
        }
        text += text.empty() ? "" : ",";
        text += header->isSectionHidden(column) ? "-" : "";
        text += ColumnKey(static_cast<CompareColumn>(column));
    }
    return text;
}

// The columns as kept: those named in their order after the names, each shown or hidden as
// written; a name this version does not know is passed over, and a column the text does not
// name (one added since) keeps its place after them.
void CCompareDlg::ApplyColumnsText(const std::string& text) {
    QHeaderView* header = m_View->horizontalHeader();
    int place = 1;
    for (const QString& item : QString::fromStdString(text).split(QLatin1Char(','))) {
        const bool hidden = item.startsWith(QLatin1Char('-'));
        const std::optional<CompareColumn> column =
            ColumnOfKey((hidden ? item.mid(1) : item).trimmed().toStdString());
        if (!column || *column == CompareColumn::Name) {
            continue;
        }
        const int logical = static_cast<int>(*column);
        header->moveSection(header->visualIndex(logical), place++);
        header->setSectionHidden(logical, hidden);
    }
}

// The names' width is their own view's (the table's name column is hidden); a drag of either
// header's edge is the user's width.
void CCompareDlg::FollowColumnWidths() {
    connect(m_View->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) {
                if (column != static_cast<int>(CompareColumn::Name)) {
                    OnColumnResized(column, oldWidth, newWidth);
                }
            });
    connect(m_Names->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) {
                if (column == static_cast<int>(CompareColumn::Name)) {
                    OnColumnResized(column, oldWidth, newWidth);
                }
            });
}

void CCompareDlg::OnColumnResized(int column, int oldWidth, int newWidth) {
    // A hidden column's width goes to 0 and comes back: it keeps the one it had.
    if (m_SizingColumns || oldWidth <= 0 || newWidth <= 0) {
        return;
    }
    m_WidthGiven[static_cast<std::size_t>(column)] = true;
    if (column == static_cast<int>(CompareColumn::Name)) {
        SetColumnWidth(CompareColumn::Name, newWidth);
    } else {
        m_Widths[static_cast<std::size_t>(column)] = newWidth;
    }
}

// The widths the user gave, by column key ("Name:180,PriceL:64"); hidden columns too.
std::string CCompareDlg::WidthsText() const {
    std::vector<ColumnWidth> given;
    for (int column = 0; column < kCompareColumnCount; ++column) {
        const auto at = static_cast<std::size_t>(column);
        if (m_WidthGiven[at]) {
            given.push_back({static_cast<CompareColumn>(column), m_Widths[at]});
        }
    }
    return ColumnWidthsText(given);
}

// A kept width is held between a few digits and some thousands of pixels; the columns the
// text does not name keep the width the window measured for them.
void CCompareDlg::ApplyWidthsText(const std::string& text) {
    const int least = m_View->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    for (const ColumnWidth& kept : ReadColumnWidths(text, least, kMostColumnWidth)) {
        SetColumnWidth(kept.column, kept.width);
        m_WidthGiven[static_cast<std::size_t>(kept.column)] = true;
    }
}

// The names' pane is as wide as its column, and no wider than half the screen: the window
// stays within its screen with room for the figures.
void CCompareDlg::SetColumnWidth(CompareColumn column, int width) {
    if (column == CompareColumn::Name) {
        width = std::min(width, screen()->availableGeometry().width() / 2);
    }
    m_Widths[static_cast<std::size_t>(column)] = width;
    if (column == CompareColumn::Name) {
        const bool sizing = std::exchange(m_SizingColumns, true);
        m_Names->setFixedWidth(width);
        m_Names->setColumnWidth(0, width);
        m_SizingColumns = sizing;
    } else {
        m_View->setColumnWidth(static_cast<int>(column), width);
    }
}

void CCompareDlg::ApplyKeptView() {
    // The widths before the columns are hidden, so that a hidden one keeps its own.
    ApplyWidthsText(m_pBook->m_CompareWidths);
    if (!m_pBook->m_CompareColumns.empty()) {
        ApplyColumnsText(m_pBook->m_CompareColumns);
    }
    const QString kind = QString::fromStdString(m_pBook->m_CompareKind);
    const KindFilter kept = kind == QLatin1String("Calls")  ? KindFilter::Calls
                            : kind == QLatin1String("Puts") ? KindFilter::Puts
                                                            : KindFilter::All;
    m_Kinds->button(static_cast<int>(kept))->setChecked(true);
    m_Filter->setText(QString::fromStdString(m_pBook->m_CompareFilter));
    OnFilterChanged();
    const QStringList sort = QString::fromStdString(m_pBook->m_CompareSort).split(QLatin1Char(','));
    if (const std::optional<CompareColumn> column = ColumnOfKey(sort.front().toStdString())) {
        const bool ascending = sort.size() > 1 && sort[1] == QLatin1String("asc");
        m_View->sortByColumn(static_cast<int>(*column),
                             ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    m_OpenedView = ViewTexts();
}

CCompareDlg::ViewState CCompareDlg::ViewTexts() const {
    ViewState view;
    // What is as the window opens by default is not written.
    const std::string columns = ColumnsText();
    view.columns = columns == m_DefaultColumns ? std::string() : columns;
    const std::optional<CompareColumn> sorted = m_Rows.SortColumn();
    view.sort = sorted
                    ? std::string(ColumnKey(*sorted)) + (m_Rows.SortAscending() ? ",asc" : ",desc")
                    : std::string();
    view.filter = m_Filter->text().toStdString();
    const auto kind = static_cast<KindFilter>(m_Kinds->checkedId());
    view.kind = kind == KindFilter::Calls ? "Calls" : kind == KindFilter::Puts ? "Puts" : "";
    view.widths = WidthsText();
    return view;
}

void CCompareDlg::RecordView() {
    if (m_View == nullptr) {
        return;
    }
    // Only what changed since the window opened replaces the book's text, so that a line the
    // file holds (written by hand, or by a later version) stays as it is written.
    const ViewState now = ViewTexts();
    const auto record = [](const std::string& shown, const std::string& opened, std::string& kept) {
        if (shown != opened) {
            kept = shown;
        }
    };
    record(now.columns, m_OpenedView.columns, m_pBook->m_CompareColumns);
    record(now.sort, m_OpenedView.sort, m_pBook->m_CompareSort);
    record(now.filter, m_OpenedView.filter, m_pBook->m_CompareFilter);
    record(now.kind, m_OpenedView.kind, m_pBook->m_CompareKind);
    record(now.widths, m_OpenedView.widths, m_pBook->m_CompareWidths);
}

bool CCompareDlg::BookHasPosition() const {
    for (const CompareRow& row : m_Rows.Rows()) {
        if (row.stored.m_Quantity) {
            return true;
        }
    }
    return false;
}

void CCompareDlg::ShowColumnMenu(const QPoint& at) {
    QHeaderView* header = m_View->horizontalHeader();
    QMenu menu(this);
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column == static_cast<int>(CompareColumn::Name)) {
            continue;  // the names are always there, beside the table
        }
        QAction* action = menu.addAction(LoadResString(IDS_COMPARE_HEADER_FIRST + column));
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        action->setData(column);
    }
    const QAction* chosen = menu.exec(header->mapToGlobal(at));
    if (chosen != nullptr) {
        const int column = chosen->data().toInt();
        m_View->setColumnHidden(column, !chosen->isChecked());
    }
}

QWidget* CCompareDlg::MakeFilterRow(QWidget* parent) {
    auto* row = new WrappingRow(parent);
    row->setObjectName(QStringLiteral("compareFilterRow"));
    QWidget* filters = row->First();
    auto* layout = new QHBoxLayout(filters);
    layout->setContentsMargins(0, 0, 0, 0);
    m_Filter = new QLineEdit(filters);
    m_Filter->setObjectName(QStringLiteral("compareFilter"));
    m_Filter->setPlaceholderText(LoadResString(IDS_COMPARE_FILTER_HINT));
    m_Filter->setAccessibleName(LoadResString(IDS_COMPARE_FILTER_HINT));
    m_Filter->setClearButtonEnabled(true);
    m_Filter->setMinimumWidth(m_Filter->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    connect(m_Filter, &QLineEdit::textChanged, this, &CCompareDlg::OnFilterChanged);
    layout->addWidget(m_Filter);
    m_Kinds = new QButtonGroup(filters);
    const struct {
        int text;
        KindFilter kind;
    } kinds[] = {{IDS_COMPARE_ALL, KindFilter::All},
                 {IDS_COMPARE_CALLS, KindFilter::Calls},
                 {IDS_COMPARE_PUTS, KindFilter::Puts}};
    for (const auto& k : kinds) {
        auto* button = new QRadioButton(LoadResString(k.text), filters);
        m_Kinds->addButton(button, static_cast<int>(k.kind));
        layout->addWidget(button);
    }
    m_Kinds->button(static_cast<int>(KindFilter::All))->setChecked(true);
    connect(m_Kinds, &QButtonGroup::idClicked, this, &CCompareDlg::OnFilterChanged);
    layout->addStretch(1);
    QWidget* commands = row->Second();
    auto* buttons = new QHBoxLayout(commands);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto addButton = [&](int text, const char* name, void (CCompareDlg::*handler)()) {
        auto* button = new QPushButton(LoadResString(text), commands);
        if (name != nullptr) {
            button->setObjectName(QLatin1String(name));
        }
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    addButton(IDS_COMPARE_COPY, nullptr, &CCompareDlg::OnCopy);
    addButton(IDS_QUOTES_PASTE, "pasteQuotes", &CCompareDlg::OnPasteQuotes);
    addButton(IDS_QUOTES_LOAD_CSV, "loadQuotes", &CCompareDlg::OnLoadCsv);
    addButton(IDS_COMPARE_SAVE_CSV, nullptr, &CCompareDlg::OnSaveCsv);
    return row;
}

// The names stay in sight while the figures scroll sideways: a second view over the same model
// and selection, showing only the name column, beside the table (whose own name column is
// hidden).
void CCompareDlg::MakeFrozenNames(QWidget* pane) {
    m_Names = new QTableView(pane);
    m_Names->setObjectName(QStringLiteral("compareNames"));
    m_Names->setModel(m_Model);
    m_Names->setSelectionModel(m_View->selectionModel());
    m_Names->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Names->setFocusPolicy(Qt::NoFocus);
    m_Names->setFrameShape(QFrame::NoFrame);  // it lies inside the pane's frame
    m_Names->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Names->setWordWrap(false);
    m_Names->verticalHeader()->hide();
    m_Names->verticalHeader()->setMinimumSectionSize(1);
    m_Names->verticalHeader()->setDefaultSectionSize(
        m_View->verticalHeader()->defaultSectionSize());
    m_Names->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_Names->horizontalHeader()->setSortIndicatorShown(true);
    m_Names->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_Names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Names->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Names->setColumnWidth(0, m_View->columnWidth(0));
    m_Names->setFixedWidth(m_View->columnWidth(0));
    m_View->setColumnHidden(0, true);
    ShowOnlyNames();
    connect(m_Model, &QAbstractItemModel::modelReset, this, &CCompareDlg::ShowOnlyNames);
    connect(m_View->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                m_Names->horizontalHeader()->setSortIndicator(section == 0 ? 0 : -1, order);
            });
    connect(m_View->horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            &CCompareDlg::StartColumnsAtTheEdge);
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
    // The model outlives the content, so its modelReset can still arrive once the overlay is gone.
    if (m_Names == nullptr) {
        return;
    }
    for (int column = 1; column < kCompareColumnCount; ++column) {
        m_Names->setColumnHidden(column, true);
    }
    PlaceNames();
}

// Scrolled to its end the table aligns its last column with the right edge, which cuts the
// first one in sight: the columns move on to start with a whole one.
void CCompareDlg::StartColumnsAtTheEdge() {
    if (m_View == nullptr) {
        return;
    }
    QHeaderView* header = m_View->horizontalHeader();
    const int first = header->logicalIndexAt(0);
    if (first < 0 || header->sectionViewportPosition(first) >= 0) {
        return;
    }
    const int next = header->sectionPosition(first) + header->sectionSize(first);
    header->setOffset(next);
    m_View->viewport()->update();
}

void CCompareDlg::PlaceNames() {
    if (m_Names == nullptr) {
        return;
    }
    const bool sizing = std::exchange(m_SizingColumns, true);
    m_Names->setColumnWidth(0, m_Names->width());
    m_SizingColumns = sizing;
    // The same header height, and no taller than the table's rows (its scroll bar below them),
    // so that the rows of the two views line up and scroll together to the last.
    m_Names->horizontalHeader()->setFixedHeight(m_View->horizontalHeader()->height());
    m_Names->setFixedHeight(m_View->viewport()->height() + m_View->horizontalHeader()->height());
}

void CCompareDlg::OnContentDestroyed() {
    m_Change = nullptr;
    m_DateGiven = nullptr;
    m_Date = nullptr;
    m_Positions = nullptr;
    m_Names = nullptr;
    m_View = nullptr;
    m_Filter = nullptr;
    m_Kinds = nullptr;
}

// Only the first m_nWarrant entries of the book's array are in use. Sync copies the records it
// needs, so the span need not outlive the call. The model is not told here; OnBookChanged does
// that next.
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

void CCompareDlg::OnHistoryRecorded(const std::vector<int>& bookIndices) {
    if (!WindowExists()) {
        return;
    }
    const CurrentCell current = Current();
    m_Rows.RefreshVolatilityPositions(bookIndices);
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

// Double-clicks in both views and Enter end here. The total row, and row -1 when there is no
// current cell, give book position -1 and choose nothing.
void CCompareDlg::OnChooseRow(int viewRow) {
    const int book = m_Model->BookIndexOf(viewRow);
    if (book >= 0 && m_Links.selectWarrant) {
        m_Links.selectWarrant(book);
    }
}

// Takes the whole table as shown, whatever row is selected.
void CCompareDlg::OnCopy() {
    QApplication::clipboard()->setText(
        QString::fromStdString(SheetAsTabText(m_Model->ShownSheet())));
}

void CCompareDlg::OnSaveCsv() {
    const QString suggested = QDir::home().filePath(LoadResString(IDS_COMPARE_FILE_NAME));
    // The CSV is built when SaveWithDialog calls the function, not beforehand, and so holds the
    // rows shown at that moment.
    SaveWithDialog(this, SavedFileKind::Csv, suggested,
                   [this] { return SheetAsCsv(m_Model->ShownSheet()); });
}

void CCompareDlg::OnPasteQuotes() {
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    OpenQuotes(ReadSheetText(std::string_view(text.constData(), std::size_t(text.size()))));
}

void CCompareDlg::OnLoadCsv() {
    const QString path = AskOpenFileName(this, LoadResString(IDS_QUOTES_LOAD_CSV), QDir::homePath(),
                                         QStringLiteral("CSV (*.csv *.txt);;* (*)"));
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    // A quotes table is small; a file far larger is no such table and is not read whole.
    constexpr qint64 kLargestTable = 16 * 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTable) {
        ShowMessageBox(this,
                       LoadResString(IDS_QUOTES_READ_FAILED).arg(QDir::toNativeSeparators(path)),
                       LoadResString(IDS_QUOTES_TITLE), QMessageBox::Warning);
        return;
    }
    const QByteArray bytes = file.readAll();
    OpenQuotes(ReadSheetText(
        DecodeSheetBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())))));
}

void CCompareDlg::OpenQuotes(std::vector<std::vector<std::string>> cells) {
    if (!CommitEdit()) {
        return;  // a refused cell is told first and stays open
    }
    if (cells.empty()) {
        ShowMessageBox(this, LoadResString(IDS_QUOTES_NOTHING), LoadResString(IDS_QUOTES_TITLE),
                       QMessageBox::Information);
        return;
    }
    const std::optional<LocalDate> today = LocalDateOf(CTime::GetCurrentTime().GetTime());
    const std::optional<std::int64_t> midnight =
        today ? LocalMidnight(today->year, today->month, today->day) : std::nullopt;
    auto* preview = new CQuotesDlg(
        std::move(cells),
        std::span<const CWarrant>(m_pBook->m_Warrant, std::size_t(m_pBook->m_nWarrant)),
        midnight ? CTime(*midnight) : CTime::GetCurrentTime(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::ApplicationModal);
    // Nothing is stored until 適用; the book cannot change while the preview is open.
    connect(preview, &QDialog::accepted, this, [this, preview] {
        if (m_Links.storeQuotes) {
            m_Links.storeQuotes(preview->Records(), preview->NewWarrants());
        }
    });
    preview->open();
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
    RecordView();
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
    if (m_View != nullptr && watched == m_View->viewport() && event->type() == QEvent::Resize) {
        PlaceNames();
        StartColumnsAtTheEdge();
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
        if (key->matches(QKeySequence::Paste)) {
            OnPasteQuotes();
            return true;
        }
    }
    return CWarrantWindowDlg::eventFilter(watched, event);
}
