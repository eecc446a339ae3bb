// The commands of the main window's undo stack. Each holds what it needs to do and undo one
// change (the records themselves, not the fields) and calls the row changes of a RowEditor,
// which call the book's own operations; the book knows nothing of undo.
#pragma once

#include <QUndoCommand>
#include <span>
#include <vector>

#include "Warrant.h"

// What the commands change: the book's rows, kept in step with the list, and the selection.
// One record stored over each of several slots (pasted quotes): done and undone as one step.
struct StoredRecord {
    int index;
    CWarrant before;
    CWarrant after;
};

class RowEditor {
  public:
    virtual int RowCount() const = 0;
    virtual void StoreRow(int index, const CWarrant& record) = 0;
    // Each record's `which` (before or after) over its slot, the book's change told once: a
    // paste of 1024 warrants brings the windows in step once, not 1024 times.
    virtual void StoreRows(std::span<const StoredRecord> records,
                           CWarrant StoredRecord::*which) = 0;
    virtual bool InsertRow(int index, const CWarrant& record) = 0;
    virtual void RemoveRow(int index) = 0;
    virtual void SwapRows(int first, int second) = 0;
    // Moves the selection to the row and shows it.
    virtual void SelectRow(int index) = 0;
    // Shows the selected warrant again.
    virtual void ShowSelected() = 0;

  protected:
    ~RowEditor() = default;
};

// A record stored over slot index (calculate, leaving a field, a date, call or put).
QUndoCommand* NewStoreCommand(RowEditor& rows, int index, const CWarrant& before,
                              const CWarrant& after);
// parent: a step that holds this one among others (done in order, undone in reverse), or null.
QUndoCommand* NewStoreManyCommand(RowEditor& rows, std::vector<StoredRecord> records,
                                  QUndoCommand* parent = nullptr);
// A warrant added at index (追加).
QUndoCommand* NewInsertCommand(RowEditor& rows, int index, const CWarrant& record,
                               QUndoCommand* parent = nullptr);
// The warrant at index deleted (削除).
QUndoCommand* NewRemoveCommand(RowEditor& rows, int index, const CWarrant& record);
// The warrant at from moved one row up or down to to (上へ, 下へ).
QUndoCommand* NewMoveCommand(RowEditor& rows, int from, int to, const CString& name);
