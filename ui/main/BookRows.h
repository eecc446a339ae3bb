// The book's rows as the main window lists them: the book's four changes (store, insert,
// remove, swap), each keeping the list's items in step with the slots, and the undo stack of
// the changes of this run. The undo commands (BookCommands.h) see only the RowEditor face; the
// window is told of every change and does the selecting and showing.
#pragma once

#include <QUndoStack>
#include <functional>

#include "BookCommands.h"
#include "ReentryCount.h"
#include "WarrantBook.h"

class QListWidget;

// What the rows ask of the window they are listed in.
struct RowsLinks {
    // Moves the selection to the row and shows it (the window's SelectItem).
    std::function<void(int index)> select;
    // Shows the selected warrant again (the window's ShowSelected).
    std::function<void()> show;
    // A change is made: slot index's record replaced, or BookRows::kRowsChanged.
    std::function<void(int index)> changed;
};

class BookRows final : public RowEditor {
  public:
    // The index told when warrants were added, removed or moved: read every row again.
    static constexpr int kRowsChanged = -1;

    BookRows(CWarrantBook& book, RowsLinks links) : m_Book(book), m_Links(std::move(links)) {}

    // The list whose items show the slots' names; owned by the window.
    void Attach(QListWidget* list) { m_List = list; }
    // One item per warrant of the book, in slot order.
    void Fill();
    // The first selected row, or -1.
    int SelectedIndex() const;
    void SetText(int row, const CString& name);
    // The rows change the list's items: its selection changes are not the user's.
    bool ChangingList() const { return m_ChangingList.Active(); }

    // A change the user can undo, done now.
    void Push(QUndoCommand* command) { m_Undo.push(command); }
    // False when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    // What Undo and Redo would take back or do again ("削除「トヨタ コール」"); empty when
    // nothing.
    QString UndoText() const { return m_Undo.canUndo() ? m_Undo.undoText() : QString(); }
    QString RedoText() const { return m_Undo.canRedo() ? m_Undo.redoText() : QString(); }
    bool CanUndo() const { return m_Undo.canUndo(); }
    bool CanRedo() const { return m_Undo.canRedo(); }

    // RowEditor: they leave the selection to their caller and save nothing.
    int RowCount() const override { return m_Book.m_nWarrant; }
    void StoreRow(int index, const CWarrant& record) override;
    void StoreRows(std::span<const StoredRecord> records, CWarrant StoredRecord::*which) override;
    bool InsertRow(int index, const CWarrant& record) override;
    void RemoveRow(int index) override;
    void SwapRows(int first, int second) override;
    void SelectRow(int index) override { m_Links.select(index); }
    void ShowSelected() override { m_Links.show(); }

  private:
    CWarrantBook& m_Book;
    RowsLinks m_Links;
    QListWidget* m_List = nullptr;
    QUndoStack m_Undo;
    ReentryCount m_ChangingList;
};
