// The comparison window (銘柄比較): every warrant of the book in one sortable table, with the
// figures a buyer compares and the user's position in yen, a name and kind filter, and the
// 合計 row of the rows shown. One window per run of the main window (F6 brings it back).
//
// Data path: the main window hands over its book (read, never written here) and calls
// OnBookChanged after each change; the rows are brought in step with CompareRows::Sync, which
// evaluates only what changed. A typed position and a row chosen with a double-click or Enter
// go back to the main window through CompareLinks, which stores, saves and selects as its own
// commands do; a typed position is read, held to its range and stored the moment its editor
// commits (the shared editing rule of EditingRule.h). Frame and placement are the warrant window
// base's, remembered in the book's [Compare] members once the window has been placed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "CompareModel.h"
#include "CompareRows.h"
#include "QuoteMatch.h"
#include "WarrantWindowDlg.h"

class DateTimeCtrl;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTableView;
class TypedCellDelegate;

struct CompareLinks {
    // Selects the warrant at this book position in the main window, as a click on its list item.
    std::function<void(int bookIndex)> selectWarrant;
    // Stores what was typed for the warrant at this book position (the record as stored with
    // the typed cell over it), and saves the book; `change` names the edit for the undo menu
    // (the column's header). Called while the cell's editor commits, before any other event is
    // handled.
    std::function<void(int bookIndex, const CWarrant& typed, const QString& change)> storePosition;
    // The main window's undo stack: Ctrl+Z and Ctrl+Shift+Z here undo and redo its edits, and
    // the menu names them as the main window's does ("数量「トヨタ自動車 コール」"; empty when
    // there is nothing to undo or redo).
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<QString()> undoText;
    std::function<QString()> redoText;
    // Opens the 履歴 window of the warrant at this book position (the row menu's "履歴").
    std::function<void(int bookIndex)> openHistory;
    // Where a warrant's volatility stands in its history (IV位置).
    VolatilityPositionSource volatilityPosition;
    // Stores the records of pasted quotes over their slots and adds the new warrants after the
    // last (over what 追加 would store), as one step, and saves the book.
    std::function<void(const std::vector<std::pair<int, CWarrant>>& records,
                       const std::vector<NewWarrant>& added)>
        storeQuotes;
};

class CCompareDlg : public CWarrantWindowDlg {
    Q_OBJECT
  public:
    // book: the main window's, not owned.
    CCompareDlg(CWarrantBook* book, CompareLinks links, const QIcon& icon = {});
    ~CCompareDlg() override;

    // The book has changed (a store, an add, a delete, a move, an undo): the rows follow.
    void OnBookChanged();
    // The row's warrant is chosen (double-click, Enter).
    void OnChooseRow(int viewRow);
    // The rows shown, to the clipboard as tab-separated text.
    void OnCopy();
    // The rows shown, as a CSV file where the user chooses.
    void OnSaveCsv();
    // Quotes from the clipboard (Ctrl+V, "気配を貼り付け…"), shown in their preview.
    void OnPasteQuotes();
    // Quotes from a CSV file the user chooses (the window's own CSV among them).
    void OnLoadCsv();
    // The preview of a table of quotes; 適用 stores its changes as one step.
    void OpenQuotes(std::vector<std::vector<std::string>> cells);
    // Commits a cell being edited, as Enter does: false when its text is refused (told in a
    // box; the editor stays open). The main window calls it before it closes or the session
    // ends, so a position being typed is stored with the rest.
    bool CommitEdit();
    // The warrants at these book positions have a new day in their history: their IV位置
    // follows.
    void OnHistoryRecorded(const std::vector<int>& bookIndices);
    // Records its columns, sort, filter and the widths the user gave its columns in the book
    // (the main window saves it), each only where it differs from how the window opens by
    // default. The close does it; the main window tells the window before its last save, as
    // it does of the placement.
    void RecordView();

    const CompareRows& Rows() const { return m_Rows; }

  protected:
    QWidget* CreateContent(QWidget* parent) override;
    void OnContentDestroyed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    // "元に戻す" and "やり直し", naming what they undo and redo.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QWidget* MakeFilterRow(QWidget* parent);
    // 株価変化[%] and 評価日: one scenario for the whole book.
    QWidget* MakeScenarioRow(QWidget* parent);
    void OnScenarioChanged();
    void UndoOrRedo(bool undo);
    // The header's menu shows and hides columns; a drag moves them.
    void MakeColumnsMovable();
    void ShowColumnMenu(const QPoint& at);
    bool BookHasPosition() const;
    std::string ColumnsText() const;
    void ApplyColumnsText(const std::string& text);
    // The columns, the sort and the filter as the book keeps them from the last window.
    void ApplyKeptView();
    // The view as the book's texts would keep it.
    struct ViewState {
        std::string columns, sort, filter, kind, widths;
    };
    ViewState ViewTexts() const;
    // The widths the user gave the columns: kept in the book's text, applied from it.
    void FollowColumnWidths();
    void OnColumnResized(int column, int oldWidth, int newWidth);
    std::string WidthsText() const;
    void ApplyWidthsText(const std::string& text);
    void SetColumnWidth(CompareColumn column, int width);
    void MakeFrozenNames(QWidget* pane);
    // The frozen view shows the name column alone, as wide as the table's.
    void ShowOnlyNames();
    void PlaceNames();
    void StartColumnsAtTheEdge();
    void OnFilterChanged();
    // The book position of the row under the pointer, else of the current row; -1: none.
    int RowUnder(const QPoint& globalPos) const;
    void SyncRows();
    // The current cell: its warrant's book position (-1: none) and its column.
    struct CurrentCell {
        int book;
        int column;
    };
    CurrentCell Current() const;
    // Keeps the current cell on the same warrant across a change of the rows.
    void RefreshKeepingCurrent(CurrentCell current);

    CompareLinks m_Links;
    CompareRows m_Rows;
    CompareModel* m_Model = nullptr;  // owned by the window object
    QTableView* m_View = nullptr;
    QTableView* m_Names = nullptr;  // the name column, kept in sight beside m_View
    QByteArray m_HeaderState;       // the columns as left, across a reset of the model
    std::string m_DefaultColumns;   // ColumnsText as the window opened, before the kept one
    ViewState m_OpenedView;         // ViewTexts once the kept view was applied
    // Each column's width as last shown (a hidden column keeps its own), and whether the user
    // gave it (a drag of the header's edge, or the book's text) or the window measured it.
    std::array<int, kCompareColumnCount> m_Widths{};
    std::array<bool, kCompareColumnCount> m_WidthGiven{};
    bool m_SizingColumns = false;  // the window sizes them itself (a reset of the model)
    QLineEdit* m_Change = nullptr;
    QCheckBox* m_DateGiven = nullptr;
    DateTimeCtrl* m_Date = nullptr;
    QLineEdit* m_Filter = nullptr;
    QButtonGroup* m_Kinds = nullptr;
    TypedCellDelegate* m_Positions = nullptr;  // the editing of 数量 and 取得単価, owned by m_View
};
