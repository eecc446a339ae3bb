#include "SimulatorDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <type_traits>

#include "AcceleratorFilter.h"
#include "BookCommands.h"
#include "BookKeys.h"
#include "CompareDlg.h"
#include "DateTimeCtrl.h"
#include "EmptyListHint.h"
#include "FailureReason.h"
#include "FieldEdit.h"
#include "InputDoubts.h"
#include "MenuKey.h"
#include "MessageBox.h"
#include "Resources.h"
#include "ResultUnits.h"
#include "ScreenPlacement.h"
#include "SwallowedClick.h"
#include "TrimBlanks.h"
#include "UndoKeys.h"
#include "VolatilityFailureBox.h"
#include "WarrantFields.h"
#include "WebAddress.h"
#include "WiderLayout.h"

namespace {

constexpr CTimeSpan kHundredDays{8640000};
constexpr int kDatePickers[] = {IDC_EXPIRY, IDC_TODAY, IDC_FORECAST_DATE};

bool IsForecastEdit(int id) {
    for (int mode = 0; mode < kForecastModeCount; ++mode) {
        if (GivenForecastEdit(mode) == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

CSimulatorDlg::CSimulatorDlg(QWidget* parent)
    : CDialog(parent),
      m_Rows(m_Book, RowsLinks{[this](int index) { SelectItem(index); }, [this] { ShowSelected(); },
                               [this](int index) { TellBookChanged(index); }}) {
    m_hIcon = LoadAppIcon();
    BuildDialog(*this, LoadDialogTemplate(IDD_SIMULATOR_DIALOG), {{}, m_hIcon});
    m_Rows.Attach(FindControlAs<QListWidget>(*this, IDC_LIST));
    for (int id : FieldsWithoutControl(*this)) {
        // A field row without its control in the layout: say which, rather than run on and
        // fail at the first use of a control that is not there.
        qFatal(
            "WarrantFields: the row of control %d has no control in the main window's layout "
            "(res/Dialogs.cpp)",
            id);
    }
    ConnectHandlers();
    WatchFocusLoss();
    ShowResultUnits(*this);
    m_Wider = new WiderLayout(*this, FindControl(*this, IDC_LIST),
                              {FindControl(*this, IDC_NAME), FindControl(*this, IDC_URL)});
}

CSimulatorDlg::~CSimulatorDlg() {
    PostNcDestroy();
}

int CSimulatorDlg::DoModal() {
    Create();
    if (m_Stage == Stage::Closed) {
        return result();  // the session ended while a box of the initialisation was up
    }
    FitToScreen();
    // Modal to its own (absent) parent only: the graph windows it opens are top-level windows
    // of their own and must keep taking keys and the pointer while this loop runs.
    setWindowModality(Qt::WindowModal);
    return exec();
}

void CSimulatorDlg::Create() {
    if (m_Stage != Stage::Built) {
        return;
    }
    m_Stage = Stage::Running;
    OnInitDialog();
}

void CSimulatorDlg::ConnectHandlers() {
    const auto onClick = [this](int id, void (CSimulatorDlg::*handler)()) {
        auto* button = FindControlAs<QAbstractButton>(*this, id);
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    onClick(IDC_CALCULATE, &CSimulatorDlg::OnCalculateCommand);
    onClick(IDC_KIND_CALL, &CSimulatorDlg::OnCalculate);
    onClick(IDC_KIND_PUT, &CSimulatorDlg::OnCalculate);
    onClick(IDC_ADD, &CSimulatorDlg::OnAdd);
    onClick(IDC_DELETE, &CSimulatorDlg::OnDelete);
    onClick(IDC_MOVE_UP, &CSimulatorDlg::OnMoveUp);
    onClick(IDC_MOVE_DOWN, &CSimulatorDlg::OnMoveDown);
    onClick(IDC_OPEN_URL, &CSimulatorDlg::OnOpenURL);
    onClick(IDC_GRAPH1, &CSimulatorDlg::OnGraph1);
    onClick(IDC_GRAPH2, &CSimulatorDlg::OnGraph2);
    for (int id : ForecastModeButtons()) {
        onClick(id, &CSimulatorDlg::OnForecastMode);
    }
    for (int id : kDatePickers) {
        connect(FindControlAs<DateTimeCtrl>(*this, id), &QDateEdit::dateChanged, this,
                &CSimulatorDlg::OnDateChange);
    }
    auto* list = FindControlAs<QListWidget>(*this, IDC_LIST);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSimulatorDlg::OnSelectionChanged);
}

void CSimulatorDlg::WatchFocusLoss() {
    for (int id : StoringControls()) {
        FindControl(*this, id)->installEventFilter(this);
    }
}

void CSimulatorDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_FORECAST_STOCK_CHANGE, m_editForecastStockChange);
    DDX_Control(pDX, IDC_FORECAST_STOCK_PRICE, m_editForecastStockPrice);
    DDX_Control(pDX, IDC_FORECAST_CHANGE, m_editForecastChange);
    DDX_Control(pDX, IDC_FORECAST_PRICE, m_editForecastPrice);
    DDX_Control(pDX, IDC_LIST, m_List);
    for (const WarrantField& entry : WarrantFields()) {
        std::visit([&](const auto& field) { ExchangeField(pDX, field, this->*field.member); },
                   entry);
    }
}

template <class T>
void CSimulatorDlg::ExchangeField(CDataExchange* pDX, const Field<T>& field, T& value) {
    if constexpr (std::is_same_v<T, CTime>) {
        DDX_DateTimeCtrl(pDX, field.id, value);
    } else if constexpr (std::is_same_v<T, int>) {
        DDX_Radio(pDX, field.id, value);
    } else if constexpr (std::is_same_v<T, WarrantKind>) {
        // The group's position is the kind; a group with no button checked keeps the member.
        int position = static_cast<int>(value);
        DDX_Radio(pDX, field.id, position);
        if (pDX->m_bSaveAndValidate && position >= 0) {
            value = position == 0 ? WarrantKind::Call : WarrantKind::Put;
        }
    } else if constexpr (std::is_same_v<T, double>) {
        if (field.exchange == Exchange::Result) {
            DDX_Result(pDX, field.id, value);
        } else {
            DDX_Text(pDX, field.id, value);
        }
    } else {
        DDX_Text(pDX, field.id, value);
    }
}

// While the shown warrant could not be evaluated, every result and the forecast fields that its
// mode does not give are shown empty rather than as figures that do not exist (the spread stays
// when only the volatility failed), and the volatility field says why; a forecast date before
// the valuation date empties the computed forecast alone. An empty or marked read-only field
// reads back as its member's value, and so does a given forecast field left empty while its
// figures are hidden: that is no typing error to stop the user for.
void CSimulatorDlg::DDX_Result(CDataExchange* pDX, int id, double& value) {
    auto* edit = FindControlAs<FieldEdit>(*this, id);
    if (pDX->Failed() || edit == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        const bool blank = edit->text().isEmpty() && (edit->isReadOnly() || FiguresHidden());
        if (!blank && !(edit->isReadOnly() && edit->ShowsFailure())) {
            DDX_Text(pDX, id, value);
        }
        return;
    }
    if (id == IDC_VOLATILITY) {
        edit->SetFailure(FailureReason(m_Failure));
        if (m_Failure != EvaluationFailure::None) {
            return;
        }
    }
    if (ShownBlank(id)) {
        SetFieldTextSilently(edit, QString());
        return;
    }
    DDX_Text(pDX, id, value);
}

QLineEdit* CSimulatorDlg::Edit(int id) const {
    return id == 0 ? nullptr : FindControlAs<QLineEdit>(*this, id);
}

bool CSimulatorDlg::FiguresHidden() const {
    return m_Failure != EvaluationFailure::None ||
           m_Doubts.forecastDate == ForecastDateDoubt::BeforeToday;
}

// The given forecast field that the user left empty stays so while the same warrant's figures
// are hidden, until a number is typed there.
bool CSimulatorDlg::ShownBlank(int id) const {
    if (id == GivenForecastEdit(m_ForecastMode)) {
        return FiguresHidden() && !m_ShowingAnother && Edit(id)->text().isEmpty();
    }
    if (m_Failure != EvaluationFailure::None) {
        return !(id == IDC_SPREAD && SpreadEvaluated(m_Failure));
    }
    return m_Doubts.forecastDate == ForecastDateDoubt::BeforeToday && IsForecastEdit(id);
}

bool CSimulatorDlg::OnInitDialog() {
    UpdateData(false);
    m_AboutMenuText = LoadResString(IDS_ABOUTBOX);
    setWindowIcon(m_hIcon);
    m_hAccel = &LoadAccelerators(IDR_ACCELERATOR);
    m_AcceleratorFilter =
        new AcceleratorFilter(this, *m_hAccel, [this](int command) { OnCommand(command); });
    new UndoKeys(
        this, [this] { Undo(); }, [this] { Redo(); });

    m_Today = CTime::GetCurrentTime();
    m_Expiry = m_Today + kHundredDays;
    // A forecast date never set starts at the valuation date, as a loaded warrant's does.
    m_ForecastDate = m_Today;
    UpdateData(false);
    const LoadResult loaded = m_Book.Load();
    resize(KeptWidth(), height());
    // The frame is not known before the window shows: room for a usual title bar and border.
    const QSize outerSize = size().grownBy(QMargins(4, 30, 4, 4));
    move(PlaceOnDesktop(QPoint(m_Book.m_WinX, m_Book.m_WinY), outerSize));
    raise();
    FillList();
    ShowHintWhileEmpty(m_List, LoadResString(IDS_EMPTY_LIST_HINT));
    UpdateInputsEditable();
    FindControl(*this, IDC_NAME)->setFocus(Qt::OtherFocusReason);
    m_Saver.ReportLoadFailure(this, loaded);
    return true;
}

// ---- selection ----------------------------------------------------------------------------

int CSimulatorDlg::GetSelectedIndex() const {
    return m_Rows.SelectedIndex();
}

void CSimulatorDlg::SelectItem(int index) {
    ShowSelected();
    if (index >= 0 && index < m_List->count()) {
        m_List->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        m_List->scrollToItem(m_List->item(index));
    }
    ShowSelected();
}

void CSimulatorDlg::OnSelectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    if (m_Rows.ChangingList()) {
        return;
    }
    // Write-back of the item losing the selection comes before the show of the one gaining it.
    for (const QModelIndex& index : deselected.indexes()) {
        OnListItemChanged(index.row(), true, m_List->selectionModel()->isSelected(index));
    }
    for (const QModelIndex& index : selected.indexes()) {
        OnListItemChanged(index.row(), false, true);
    }
    UpdateInputsEditable();
}

void CSimulatorDlg::OnListItemChanged(int item, bool selectedBefore, bool selectedAfter) {
    if (!selectedBefore && selectedAfter) {
        DiscardTypedDates();  // a date refused for the warrant before is not this one's
        ShowSelected();
    }
    if (!selectedBefore || item < 0 || item >= m_Book.m_nWarrant) {
        return;
    }
    // Inputs only: the slot keeps its results. Not a change of the user's to undo.
    CWarrant record = m_Book.m_Warrant[item];
    if (ReadFields(record)) {
        m_Rows.StoreRow(item, record);
    }
}

void CSimulatorDlg::DiscardTypedDates() {
    for (int id : kDatePickers) {
        FindControlAs<DateTimeCtrl>(*this, id)->DiscardTyping();
    }
}

void CSimulatorDlg::FillList() {
    m_Rows.Fill();
    if (m_Book.m_nWarrant > 0) {
        SelectItem(0);
    }
}

void CSimulatorDlg::TellBookChanged(int index) {
    if (index == kRowsChanged) {
        m_ShownSlot = -1;  // another warrant may lie in the slot shown
        UpdateInputsEditable();
    }
    emit BookChanged(index);
}

// ---- list commands ------------------------------------------------------------------------

void CSimulatorDlg::OnAdd() {
    AddAt(m_Book.m_nWarrant);
}

void CSimulatorDlg::AddAt(int index) {
    const ReentryCount::Scope scope(m_Handlers);
    if (m_Book.m_nWarrant >= MAX_WARRANT) {
        ShowMessageBox(this, LoadResString(IDS_BOOK_FULL).arg(MAX_WARRANT), windowTitle(),
                       QMessageBox::Information);
        return;
    }
    CWarrant record;
    if (!ReadFields(record)) {
        return;
    }
    if (index < 0 || index > m_Book.m_nWarrant) {
        return;
    }
    m_Rows.Push(NewInsertCommand(m_Rows, index, record));
}

void CSimulatorDlg::OnDelete() {
    const int i = GetSelectedIndex();
    if (i >= 0) {
        DeleteAt(i);
    }
}

void CSimulatorDlg::DeleteAt(int i) {
    const ReentryCount::Scope scope(m_Handlers);
    if (i < 0 || i >= m_Book.m_nWarrant) {
        return;
    }
    m_Rows.Push(NewRemoveCommand(m_Rows, i, m_Book.m_Warrant[i]));
}

void CSimulatorDlg::OnMoveUp() {
    const ReentryCount::Scope scope(m_Handlers);
    const int i = GetSelectedIndex();
    if (i <= 0) {
        return;
    }
    m_Rows.Push(NewMoveCommand(m_Rows, i, i - 1, m_Book.m_Warrant[i].m_Name));
}

void CSimulatorDlg::OnMoveDown() {
    const ReentryCount::Scope scope(m_Handlers);
    const int i = GetSelectedIndex();
    if (i < 0 || i + 1 == m_List->count()) {
        return;
    }
    m_Rows.Push(NewMoveCommand(m_Rows, i, i + 1, m_Book.m_Warrant[i].m_Name));
}

// ---- undo ---------------------------------------------------------------------------------

void CSimulatorDlg::Undo() {
    const ReentryCount::Scope scope(m_Handlers);
    m_Rows.Undo();
}

void CSimulatorDlg::Redo() {
    const ReentryCount::Scope scope(m_Handlers);
    m_Rows.Redo();
}

// ---- reading and showing ------------------------------------------------------------------

bool CSimulatorDlg::ReadFields(CWarrant& record) {
    if (!UpdateData(true)) {
        return false;
    }
    TrimName();
    if (m_Name.empty()) {
        return false;
    }
    CopyStoredFields(*this, record);
    return true;
}

void CSimulatorDlg::TrimName() {
    UpdateData(true);
    m_Name = CString(TrimBlanks(m_Name, Blanks::Typed));
    UpdateData(false);
}

void CSimulatorDlg::ShowSelected() {
    const int i = GetSelectedIndex();
    if (i < 0 || i >= m_Book.m_nWarrant) {
        return;
    }
    CWarrant copy = m_Book.m_Warrant[i];
    m_Failure = EvaluateForShow(copy);
    m_Doubts = DoubtsOf(copy, m_Failure);
    m_ShowingAnother = i != m_ShownSlot;
    m_ShownSlot = i;
    CopyShownFields(copy, *this);
    UpdateData(false);
    m_ShowingAnother = false;
    MarkDoubts(*this, m_Doubts);
    UpdateForecastInputs();
    if (m_Failure == EvaluationFailure::NoVolatility || m_Failure == EvaluationFailure::Expired) {
        ReportNoVolatility();
    }
}

void CSimulatorDlg::OnCalculateCommand() {
    const AskedCalculation::Scope asked(m_CalculateAsked);
    HintIfBookEmpty();
    OnCalculate();
}

// An empty book has nothing to calculate or draw: the command stores nothing, and the list's
// hint lights up for a moment to say how the book fills.
void CSimulatorDlg::HintIfBookEmpty() {
    if (m_Book.m_nWarrant == 0) {
        FlashEmptyListHint(m_List);
    }
}

// The box is for the calculation the user asked for, once per command; every other show (a
// field left, a date, call or put, another warrant) says it in the volatility field only, so
// no box takes the keys of someone still typing.
void CSimulatorDlg::ReportNoVolatility() {
    if (m_CalculateAsked.TellInABox()) {
        ShowVolatilityFailureBox(this, m_Failure);
    }
}

void CSimulatorDlg::UpdateForecastInputs() {
    if (!UpdateData(true)) {
        return;
    }
    const QWidget* given =
        InputsTakeTyping() ? FindControl(*this, GivenForecastEdit(m_ForecastMode)) : nullptr;
    for (QLineEdit* edit : {m_editForecastStockPrice, m_editForecastStockChange,
                            m_editForecastPrice, m_editForecastChange}) {
        SetEditReadOnly(edit, edit != given);
    }
}

// ---- storing ------------------------------------------------------------------------------

void CSimulatorDlg::OnCalculate() {
    const ReentryCount::Scope scope(m_Handlers);
    const int i = GetSelectedIndex();
    if (i < 0) {
        return;
    }
    // The slot's record with the window's fields over it: a key the window does not show (the
    // position, typed in 銘柄比較) keeps what the slot holds.
    CWarrant record = m_Book.m_Warrant[i];
    if (!ReadFields(record)) {
        return;
    }
    const CWarrant before = m_Book.m_Warrant[i];
    if (SameInputs(record, before)) {
        m_Rows.StoreRow(i, record);  // nothing of the user's to undo
    } else {
        m_Rows.Push(NewStoreCommand(m_Rows, i, before, record));
    }
    // The book first: it is the truth, and a history that fails never stops it. A store the
    // file did not take is not recorded either (the history never runs ahead of the book).
    if (m_Saver.Save(this) && m_Quotes.Record(this, m_Book, i, before)) {
        emit HistoryRecorded({i});
    }
    SelectItem(i);
}

void CSimulatorDlg::OnDateChange() {
    OnCalculate();
}

bool CSimulatorDlg::InputsTakeTyping() const {
    return GetSelectedIndex() != -1 || m_Book.m_nWarrant == 0;
}

// Nothing selected in a book that has warrants: what is typed would belong to no warrant and be
// lost at the next selection, so the inputs take nothing (and look it) until one is selected.
// An empty book's fields stay open: they are what "追加" adds.
void CSimulatorDlg::UpdateInputsEditable() {
    const bool editable = InputsTakeTyping();
    for (const WarrantField& entry : WarrantFields()) {
        std::visit(
            [&](const auto& field) {
                if (field.kept == Kept::Result || field.exchange == Exchange::Result) {
                    return;  // results, and the forecast figures (UpdateForecastInputs)
                }
                QWidget* control = FindControl(*this, field.id);
                if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                    SetEditReadOnly(edit, !editable);
                } else if (QButtonGroup* group = RadioGroupOf(*this, field.id)) {
                    for (QAbstractButton* button : group->buttons()) {
                        button->setEnabled(editable);
                    }
                } else if (control != nullptr) {
                    control->setEnabled(editable);  // a date picker
                }
            },
            entry);
    }
    if (!editable) {
        for (QLineEdit* edit : {m_editForecastStockPrice, m_editForecastStockChange,
                                m_editForecastPrice, m_editForecastChange}) {
            SetEditReadOnly(edit, true);
        }
    }
}

void CSimulatorDlg::OnForecastMode() {
    UpdateForecastInputs();
}

// ---- links, menu, close -------------------------------------------------------------------

void CSimulatorDlg::OnOpenURL() {
    const ReentryCount::Scope scope(m_Handlers);
    if (!UpdateData(true)) {
        return;
    }
    OpenWebAddress(this, QString::fromStdString(m_URL));
}

void CSimulatorDlg::OnCommand(int id) {
    switch (id) {
        case IDC_CALCULATE:
            OnCalculateCommand();
            break;
        case IDC_GRAPH1:
            OnGraph1();
            break;
        case ID_PRICE_TABLE:
            OnPriceTable();
            break;
        case ID_HISTORY:
            OnHistory();
            break;
        case ID_COMPARE:
            OnCompare();
            break;
        case ID_OPEN_HOME_PAGE:
            if (m_Links.openHomePage) {
                m_Links.openHomePage();
            }
            break;
        case ID_OPEN_ISSUER_SEARCH_PAGE:
            if (m_Links.openIssuerSearchPage) {
                m_Links.openIssuerSearchPage();
            }
            break;
        default:
            break;  // Alt+F4's command 8 has no handler: the key is just consumed
    }
}

void CSimulatorDlg::OnSysCommand(unsigned id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX && m_Links.showAboutBox) {
        const ReentryCount::Scope scope(m_Handlers);
        m_Links.showAboutBox(this);
    }
}

void CSimulatorDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The system menu's "バージョン情報" lives here: the window manager owns the real one.
    QMenu menu(this);
    const auto undoEntry = [&](int id, const QString& change, const char* keys, bool enabled) {
        const QString what = LoadResString(id);
        QAction* action =
            menu.addAction((change.isEmpty() ? what : what + QStringLiteral(": ") + change) +
                           QLatin1Char('\t') + QLatin1String(keys));
        action->setEnabled(enabled);
        return action;
    };
    QAction* undo = undoEntry(IDS_UNDO, m_Rows.UndoText(), "Ctrl+Z", m_Rows.CanUndo());
    QAction* redo = undoEntry(IDS_REDO, m_Rows.RedoText(), "Ctrl+Shift+Z", m_Rows.CanRedo());
    menu.addSeparator();
    QAction* table = menu.addAction(LoadResString(IDS_PRICE_TABLE) + QStringLiteral("\tF7"));
    table->setEnabled(GetSelectedIndex() != -1);
    QAction* compare = menu.addAction(LoadResString(IDS_COMPARE) + QStringLiteral("\tF6"));
    QAction* history = menu.addAction(LoadResString(IDS_HISTORY) + QStringLiteral("\tF4"));
    history->setEnabled(GetSelectedIndex() != -1);
    QAction* help = menu.addAction(LoadResString(IDS_HELP_MENU) + QStringLiteral("\tF12"));
    QAction* about = m_AboutMenuText.isEmpty() ? nullptr : menu.addAction(m_AboutMenuText);
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == undo) {
        Undo();
    } else if (chosen == redo) {
        Redo();
    } else if (chosen == table) {
        OnPriceTable();
    } else if (chosen == compare) {
        OnCompare();
    } else if (chosen == history) {
        OnHistory();
    } else if (chosen == help) {
        OnCommand(ID_OPEN_HOME_PAGE);
    } else if (chosen != nullptr && chosen == about) {
        OnSysCommand(IDM_ABOUTBOX);
    }
}

void CSimulatorDlg::keyPressEvent(QKeyEvent* event) {
    if (!SendShiftF10AsMenuRequest(*this, *event)) {
        CDialog::keyPressEvent(event);
    }
}

void CSimulatorDlg::OnClose() {
    const ReentryCount::Scope scope(m_Handlers);
    // A position being typed in the comparison window is stored first, as a field is.
    if (m_Windows.Compare() != nullptr && !m_Windows.Compare()->CommitEdit()) {
        return;
    }
    if (!UpdateData(true)) {
        return;
    }
    StoreWindowPosition();
    OnCalculate();
    if (!m_Saver.SaveOrCloseAnyway(this)) {
        return;
    }
    FinishClose();
}

void CSimulatorDlg::OnEndSession() {
    if (m_Stage == Stage::Closed) {
        return;
    }
    const ReentryCount::Scope scope(m_Handlers);
    const MessageBoxesSuppressed nobodyToAnswer;
    if (m_Windows.Compare() != nullptr) {
        m_Windows.Compare()->CommitEdit();  // a position that does not read is not stored
    }
    StoreWindowPosition();
    OnCalculate();  // a field that does not read leaves the slot as last stored
    m_Saver.SaveWithoutBox();
    // A graph or table window may still be inside a dialog or menu of its own whose loop was
    // only told to end: its windows go with this object, once every loop has unwound.
    FinishClose(Teardown::Later);
}

// The width the book keeps, within what the window may take and the screen can show; a width
// never widened (0) is the layout's own.
int CSimulatorDlg::KeptWidth() const {
    const int base = m_Wider->BaseSize().width();
    int width = std::max(base, m_Book.m_WinSX);
    if (const QScreen* screen = this->screen()) {
        width = std::min(width, std::max(base, screen->availableGeometry().width()));
    }
    return width;
}

// A screen lower than the layout (with room for a usual title bar and border) gets a window as
// high as it allows, its contents scrolling inside.
void CSimulatorDlg::FitToScreen() {
    constexpr int kFrameHeight = 34;
    if (const QScreen* screen = this->screen()) {
        m_Wider->FitHeight(screen->availableGeometry().height() - kFrameHeight);
    }
}

void CSimulatorDlg::StoreWindowPosition() {
    if (!isMinimized()) {
        m_Book.m_WinX = x();
        m_Book.m_WinY = y();
        if (!isMaximized() && !isFullScreen()) {
            const int content = m_Wider->ContentWidth();
            m_Book.m_WinSX = content > m_Wider->BaseSize().width() ? content : 0;
        }
    }
    // The windows still open close only after the last save: their placements go into it.
    m_Windows.RecordOpenPlacements();
}

void CSimulatorDlg::FinishClose(Teardown teardown) {
    m_Stage = Stage::Closed;
    m_AcceleratorFilter->SetEnabled(false);
    done(0);
    if (teardown == Teardown::Now) {
        PostNcDestroy();
    }
}

void CSimulatorDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_Stage != Stage::Closed) {
        OnClose();
    }
}

void CSimulatorDlg::reject() {
    // Esc is an accelerator (calculate); the window closes only through OnClose.
}

void CSimulatorDlg::showEvent(QShowEvent* event) {
    Create();
    CDialog::showEvent(event);
}

// Run at the close and again by the destructor: the second finds no window left.
void CSimulatorDlg::PostNcDestroy() {
    m_Windows.CloseAll();
}

// ---- the windows opened from this one ------------------------------------------------------

// A graph or table window on a copy of the selected slot as stored (not of the fields).
void CSimulatorDlg::OpenOnSelected(void (ChildWindows::*opener)(QWidget&, CWarrantBook&,
                                                                const CWarrant&, const QIcon&)) {
    const int index = GetSelectedIndex();
    if (index != -1) {
        (m_Windows.*opener)(*this, m_Book, m_Book.m_Warrant[index], m_hIcon);
    }
}

void CSimulatorDlg::OnGraph1() {
    HintIfBookEmpty();
    OpenOnSelected(&ChildWindows::OpenValueGraph);
}

void CSimulatorDlg::OnGraph2() {
    HintIfBookEmpty();
    OpenOnSelected(&ChildWindows::OpenPathGraph);
}

void CSimulatorDlg::OnPriceTable() {
    HintIfBookEmpty();
    OpenOnSelected(&ChildWindows::OpenPriceTable);
}

void CSimulatorDlg::OnHistory() {
    HintIfBookEmpty();
    OpenHistory(GetSelectedIndex());
}

void CSimulatorDlg::OpenHistory(int index) {
    if (index >= 0 && index < m_Book.m_nWarrant) {
        m_Windows.OpenHistory(*this, m_Book, m_Book.m_Warrant[index], m_hIcon, History());
    }
}

void CSimulatorDlg::OnCompare() {
    if (CCompareDlg* open = m_Windows.Compare(); open != nullptr && open->WindowExists()) {
        open->raise();
        open->activateWindow();
        return;
    }
    CompareLinks links;
    // As a click on the list item: the fields go back into the slot losing the selection,
    // then the chosen one is shown.
    links.selectWarrant = [this](int index) {
        if (index < 0 || index >= m_List->count()) {
            return;
        }
        m_List->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        m_List->scrollToItem(m_List->item(index));
        raise();
        activateWindow();
    };
    links.storePosition = [this](int index, const CWarrant& typed, const QString& change) {
        StorePosition(index, typed, change);
    };
    links.undo = [this] { Undo(); };
    links.redo = [this] { Redo(); };
    links.undoText = [this] { return m_Rows.UndoText(); };
    links.redoText = [this] { return m_Rows.RedoText(); };
    links.openHistory = [this](int index) { OpenHistory(index); };
    links.volatilityPosition = [this](const CWarrant& stored,
                                      double volatility) -> std::optional<double> {
        QuotesHistory* history = History();
        if (history == nullptr) {
            return std::nullopt;
        }
        return history->VolatilityPercentile(IdentityOf(stored), LocalDayNumber(stored.m_Today),
                                             volatility);
    };
    links.storeQuotes = [this](const auto& records, const auto& added) {
        StoreQuotes(records, added);
    };
    auto* window = new CCompareDlg(&m_Book, std::move(links), m_hIcon);
    m_Windows.SetCompare(window);
    connect(this, &CSimulatorDlg::BookChanged, window, &CCompareDlg::OnBookChanged);
    connect(this, &CSimulatorDlg::HistoryRecorded, window, &CCompareDlg::OnHistoryRecorded);
    window->Create();
    window->PlaceAndShow(frameGeometry());
}

void CSimulatorDlg::StorePosition(int index, const CWarrant& typed, const QString& change) {
    if (index < 0 || index >= m_Book.m_nWarrant || m_Stage == Stage::Closed) {
        return;
    }
    // The slot's record with the keys 銘柄比較 owns taken from what it typed.
    CWarrant record = m_Book.m_Warrant[index];
    CopyOwnedFields(typed, record, Owner::Compare);
    // An edit like a store: undone with the others, and saved at once.
    QUndoCommand* command = NewStoreCommand(m_Rows, index, m_Book.m_Warrant[index], record);
    if (!change.isEmpty()) {
        command->setText(
            LoadResString(IDS_CHANGE_COLUMN).arg(change, QString::fromStdString(record.m_Name)));
    }
    m_Rows.Push(command);
    m_Saver.Save(this);
}

void CSimulatorDlg::StoreQuotes(const std::vector<std::pair<int, CWarrant>>& records,
                                const std::vector<NewWarrant>& added) {
    if (m_Stage == Stage::Closed) {
        return;
    }
    const ReentryCount::Scope scope(m_Handlers);
    const std::optional<std::vector<CWarrant>> inserts = RecordsToAdd(added);
    if (!inserts) {
        return;
    }
    std::vector<StoredRecord> stores;
    for (const auto& [index, record] : records) {
        if (index >= 0 && index < m_Book.m_nWarrant && !(m_Book.m_Warrant[index] == record)) {
            stores.push_back({index, m_Book.m_Warrant[index], record});
        }
    }
    if (!stores.empty() || !inserts->empty()) {
        const int firstAdded = m_Book.m_nWarrant;
        // One step, undone with one Ctrl+Z, and saved at once as any store is.
        if (inserts->empty()) {
            m_Rows.Push(NewStoreManyCommand(m_Rows, stores));
        } else {
            auto* step = new QUndoCommand(
                LoadResString(IDS_CHANGE_QUOTES_ADDED).arg(stores.size()).arg(inserts->size()));
            if (!stores.empty()) {
                NewStoreManyCommand(m_Rows, stores, step);
            }
            for (std::size_t k = 0; k < inserts->size(); ++k) {
                NewInsertCommand(m_Rows, firstAdded + static_cast<int>(k), (*inserts)[k], step);
            }
            m_Rows.Push(step);
        }
        // As a single store: the book first, and the history only of what its file took.
        if (m_Saver.Save(this)) {
            RecordQuotes(stores, firstAdded, static_cast<int>(inserts->size()));
        }
    }
    if (inserts->size() < added.size()) {
        ShowMessageBox(this,
                       LoadResString(IDS_QUOTES_NOT_ADDED)
                           .arg(MAX_WARRANT)
                           .arg(added.size() - inserts->size()),
                       windowTitle(), QMessageBox::Information);
    }
}

void CSimulatorDlg::RecordQuotes(const std::vector<StoredRecord>& stores, int firstAdded,
                                 int added) {
    std::vector<StoredSlot> storedSlots;
    storedSlots.reserve(stores.size() + static_cast<std::size_t>(added));
    for (const StoredRecord& store : stores) {
        storedSlots.push_back({store.index, &store.before});
    }
    for (int k = 0; k < added; ++k) {
        storedSlots.push_back({firstAdded + k, nullptr});
    }
    if (m_Quotes.Record(this, m_Book, storedSlots)) {
        std::vector<int> indices;
        indices.reserve(storedSlots.size());
        for (const StoredSlot& slot : storedSlots) {
            indices.push_back(slot.index);
        }
        emit HistoryRecorded(indices);
    }
}

std::optional<std::vector<CWarrant>> CSimulatorDlg::RecordsToAdd(
    const std::vector<NewWarrant>& added) {
    std::vector<CWarrant> records;
    if (added.empty()) {
        return records;
    }
    CWarrant from;
    // The name comes from the row; the rest is read as 追加 reads it.
    if (!UpdateData(true)) {
        return std::nullopt;
    }
    CopyStoredFields(*this, from);
    const auto room = static_cast<std::size_t>(MAX_WARRANT - m_Book.m_nWarrant);
    for (std::size_t k = 0; k < added.size() && k < room; ++k) {
        records.push_back(NewWarrantOver(added[k], from));
    }
    return records;
}

// ---- events -------------------------------------------------------------------------------

bool CSimulatorDlg::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the storing edits only. The edit handles its own focus loss first (as the
    // notification follows it), so a rejected number keeps the selection the read gave it.
    if (event->type() != QEvent::FocusOut || m_ForwardingFocusOut.Active()) {
        return false;
    }
    // A menu opening over the field (its own cut and paste, the window's menu) does not take
    // the field from the user: the focus comes back when the menu closes.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
        return false;
    }
    {
        const ReentryCount::Scope forwarding(m_ForwardingFocusOut);
        QCoreApplication::sendEvent(watched, event);
    }
    if (m_Stage == Stage::Closed || m_Handlers.Active() || IsMessageBoxShowing()) {
        return true;
    }
    const int boxesBefore = MessageBoxesShown();
    OnCalculate();
    // A box raised by a click elsewhere swallows that click, as a modal box does.
    const bool byClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
    if (byClick && MessageBoxesShown() != boxesBefore) {
        DropClickBeingDelivered();
    }
    return true;
}
