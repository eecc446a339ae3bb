// The program's one main window: the list of the book's warrants, the fields of the selected
// one, its evaluated results and the profit forecast.
//
// Data path: the list selection decides which book slot the fields belong to. A store
// (OnCalculate, run by "計算", Enter/Esc/F5, leaving a stored field, a date change, call/put)
// reads every field through DoDataExchange over a copy of the slot, replaces the slot and saves
// the whole book. Showing (ShowSelected) evaluates a copy of the slot and puts its rounded
// results into the members; results never go back into the book. When the selection moves,
// the fields are first written back into the slot losing it, then the new slot is shown.
//
// The fields shared with the record are one table (WarrantFields.h) that the exchange, the store
// and the show walk; saving and its failure boxes live in BookSaver. The book's rows (the list's
// items in step with the slots) and the undo stack are BookRows; the windows opened from this
// one are ChildWindows.
#pragma once

#include <QIcon>
#include <functional>
#include <optional>
#include <vector>

#include "AskedCalculation.h"
#include "BookRows.h"
#include "BookSaver.h"
#include "ChildWindows.h"
#include "DataExchange.h"
#include "DialogTemplate.h"
#include "FailureReason.h"
#include "InputDoubts.h"
#include "QuoteMatch.h"
#include "QuotesRecorder.h"
#include "ReentryCount.h"
#include "WarrantBook.h"
#include "WarrantFields.h"

class QLineEdit;
class QListWidget;
class QItemSelection;
class AcceleratorFilter;
class WiderLayout;

// What the main window asks of the application shell; set before the window runs.
struct SimulatorLinks {
    std::function<void()> openHomePage;
    std::function<void()> openIssuerSearchPage;
    std::function<void(QWidget* owner)> showAboutBox;
};

class CSimulatorDlg : public CDialog {
    Q_OBJECT
  public:
    explicit CSimulatorDlg(QWidget* parent = nullptr);
    ~CSimulatorDlg() override;

    void SetLinks(SimulatorLinks links) { m_Links = std::move(links); }

    // Runs the initialisation once (also done by the first show), then the modal loop.
    int DoModal();
    void Create();

    // Operations of the window.
    int GetSelectedIndex() const;
    void SelectItem(int index);
    bool ReadFields(CWarrant& record);
    void ShowSelected();
    void TrimName();
    void UpdateForecastInputs();
    void FillList();
    void AddAt(int index);
    void DeleteAt(int index);

    // Handlers.
    void OnCalculate();
    // The calculation the user asks for ("計算", Enter, Esc, F5): OnCalculate, and a box when
    // no volatility fits.
    void OnCalculateCommand();
    void OnDateChange();
    void OnAdd();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnListItemChanged(int item, bool selectedBefore, bool selectedAfter);
    void DiscardTypedDates();
    void OnForecastMode();
    void OnOpenURL();
    void OnClose();
    // The session ends (logout, SIGTERM, SIGINT): stores a position being typed in the
    // comparison window and the fields if they read, else keeps the book as last stored, saves
    // and closes, without a box; a failed save goes to stderr.
    void OnEndSession();
    // On a screen lower than the layout, the window as high as the screen allows, its
    // contents scrolling inside (the modal run does it before the window shows).
    void FitToScreen();
    void OnGraph1();
    void OnGraph2();
    void OnPriceTable();
    // The comparison window: opened, or brought to the front when it is open.
    void OnCompare();
    // The 履歴 window of the selected warrant (F4), or of the warrant at a book position.
    void OnHistory();
    void OpenHistory(int index);
    // The quotes history the stores write (null while there is none to read).
    QuotesHistory* History() { return m_Quotes.History(); }
    void OnSysCommand(unsigned id);
    // A command as the accelerator table or a button sends it.
    void OnCommand(int id);

    // Undoes or redoes the deletes, adds, moves and stored edits of this run (Ctrl+Z,
    // Ctrl+Shift+Z, Ctrl+Y and the window's menu).
    void Undo();
    void Redo();

    // The windows opened from this one. The tests and the screenshot tool reach the graph and
    // table windows through it, as a user reaches them on the screen.
    ChildWindows& Windows() { return m_Windows; }

    // BookChanged's index when warrants were added, removed or moved: read every row again.
    static constexpr int kRowsChanged = BookRows::kRowsChanged;

  signals:
    // The book has changed: slot index's record was replaced in place, or (kRowsChanged) the
    // rows were added, removed or reordered.
    void BookChanged(int index);
    // The warrants of these slots have a new day in the quotes history (one store, or every
    // warrant of pasted quotes at once).
    void HistoryRecorded(const std::vector<int>& indices);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    bool OnInitDialog();
    // The one place BookChanged is raised.
    void TellBookChanged(int index);
    // Whether the inputs take typing: a warrant is selected, or the book is empty.
    bool InputsTakeTyping() const;
    void UpdateInputsEditable();
    // Undo and redo keys: a field with its own typing to undo takes them first.
    bool UndoKey(QKeyEvent* event);
    void ConnectHandlers();
    void WatchFocusLoss();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void StoreWindowPosition();
    int KeptWidth() const;
    // Ends the modal run and closes the graph windows.
    enum class Teardown { Now, Later };
    void FinishClose(Teardown teardown = Teardown::Now);
    template <class T>
    void ExchangeField(CDataExchange* pDX, const Field<T>& field, T& value);
    // A result field, shown empty while the shown warrant (or its forecast) has no figures.
    void DDX_Result(CDataExchange* pDX, int id, double& value);
    // Whether the shown warrant's figures, or its forecast's, are hidden; which field is empty.
    bool FiguresHidden() const;
    bool ShownBlank(int id) const;
    QLineEdit* Edit(int id) const;
    void HintIfBookEmpty();
    void OpenOnSelected(void (ChildWindows::*opener)(QWidget&, CWarrantBook&, const CWarrant&,
                                                     const QIcon&));
    void PostNcDestroy();
    // A cell typed in the comparison window: the fields it owns taken from `typed` into the
    // slot, and saved.
    void StorePosition(int index, const CWarrant& typed, const QString& change = {});
    // Pasted quotes from 銘柄比較: whole records over their slots and new warrants after the
    // last (over the window's inputs, as 追加 takes them), as one undo step.
    void StoreQuotes(const std::vector<std::pair<int, CWarrant>>& records,
                     const std::vector<NewWarrant>& added = {});
    // The quotes history of pasted quotes just saved: the stored slots and `added` warrants
    // from firstAdded on, in one transaction; 銘柄比較 told once.
    void RecordQuotes(const std::vector<StoredRecord>& stores, int firstAdded, int added);
    // The records of new warrants over what 追加 would store, as many as the book has room
    // for; nothing when the window's inputs are refused (the box has told why).
    std::optional<std::vector<CWarrant>> RecordsToAdd(const std::vector<NewWarrant>& added);

  public:
    // The book, held by the window. Tests read and prepare it here (what the file keeps is
    // checked through the file itself).
    CWarrantBook m_Book;

  private:
    friend struct WarrantFieldTable;  // the field table names the bound members
    // Members in their declared order (the book above).
    const std::vector<AcceleratorEntry>* m_hAccel = nullptr;

    QLineEdit* m_editForecastStockChange = nullptr;
    QLineEdit* m_editForecastStockPrice = nullptr;
    QLineEdit* m_editForecastChange = nullptr;
    QLineEdit* m_editForecastPrice = nullptr;
    QListWidget* m_List = nullptr;

    CString m_Name = "ぽてりま名";
    double m_StockPrice = 0.0;
    double m_StrikePrice = 0.0;
    double m_Ratio = 0.0;
    double m_InterestRate = 0.0;
    CTime m_Expiry{0};
    CTime m_Today{0};
    WarrantKind m_Kind = WarrantKind::Call;
    CString m_URL;
    double m_Volatility = 0.0;
    double m_Dividend = 0.0;
    double m_TimeValue = 0.0;
    double m_IntrinsicValue = 0.0;
    double m_DaysLeft = 0.0;
    double m_Premium = 0.0;
    double m_BreakEven = 0.0;
    double m_EffectiveGearing = 0.0;
    double m_Delta = 0.0;
    double m_Gearing = 0.0;
    double m_Theta = 0.0;
    double m_Vega = 0.0;
    double m_ForecastPrice = 0.0;
    CTime m_ForecastDate{0};
    double m_ForecastChange = 0.0;
    double m_ForecastStockPrice = 0.0;
    double m_ForecastStockChange = 0.0;
    int m_ForecastMode = -1;
    double m_PriceL = 0.0;
    double m_PriceH = 0.0;
    double m_Spread = 0.0;

    QIcon m_hIcon;

  private:
    SimulatorLinks m_Links;
    QString m_AboutMenuText;
    // Consults m_hAccel before any control sees a key (the window's PreTranslateMessage).
    AcceleratorFilter* m_AcceleratorFilter = nullptr;
    WiderLayout* m_Wider = nullptr;  // owned by the window
    // Built, then initialised by the first Create, then closed for good.
    enum class Stage { Built, Running, Closed };
    Stage m_Stage = Stage::Built;
    BookSaver m_Saver{m_Book};
    // Every change of the book goes through its rows (the undo stack's commands too); each
    // keeps the list in step and ends in TellBookChanged.
    BookRows m_Rows;
    QuotesRecorder m_Quotes;  // the quotes history each store records into
    ChildWindows m_Windows;   // every graph and table window of this run, and 銘柄比較
    ReentryCount m_ForwardingFocusOut;
    ReentryCount m_Handlers;  // a handler runs: its own focus changes are not the user's
    // Why the shown warrant has no results (None when it has them).
    EvaluationFailure m_Failure = EvaluationFailure::None;
    InputDoubts m_Doubts;           // what the shown warrant's marks say
    int m_ShownSlot = -1;           // the slot last shown; -1 once the rows have changed
    bool m_ShowingAnother = false;  // a show of another warrant than the one last shown runs
    AskedCalculation m_CalculateAsked;
    void ReportNoVolatility();
};
