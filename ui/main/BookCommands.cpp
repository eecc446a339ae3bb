/*
 * Turns each change to the book's rows into a command that can be undone and redone. A command
 * keeps whole records or row numbers and acts through the RowEditor, which must outlive it.
 * Pushing a command on a QUndoStack calls its redo, so the push itself makes the change. The row
 * numbers stay right because the stack undoes and redoes strictly in order.
 */
#include "BookCommands.h"

#include <utility>

#include "Resources.h"

namespace {

QString ChangeText(int id, const CString& name) {
    return LoadResString(id).arg(QString::fromStdString(name));
}

class StoreCommand : public QUndoCommand {
  public:
    StoreCommand(RowEditor& rows, int index, const CWarrant& before, const CWarrant& after)
        : QUndoCommand(ChangeText(IDS_CHANGE_EDIT, after.m_Name)),
          m_Rows(rows),
          m_Index(index),
          m_Before(before),
          m_After(after) {}
    // The first time, the store that pushes the command shows the warrant itself.
    void redo() override { Put(m_After, std::exchange(m_Pushed, true)); }
    void undo() override { Put(m_Before, true); }

  private:
    // The record is stored first, so that selecting the row shows the new values.
    void Put(const CWarrant& record, bool show) {
        m_Rows.StoreRow(m_Index, record);
        if (show) {
            m_Rows.SelectRow(m_Index);
        }
    }
    // Still false at the first redo, which therefore leaves the selection alone; exchange sets it
    // to true, and each later redo selects the row.
    bool m_Pushed = false;
    RowEditor& m_Rows;
    int m_Index;
    CWarrant m_Before;
    CWarrant m_After;
};

// Several stores in one step; the selection stays where it is and shows the new values.
class StoreManyCommand : public QUndoCommand {
  public:
    // The count in the text is read before the records are moved away, as the base class is
    // initialised ahead of the members.
    StoreManyCommand(RowEditor& rows, std::vector<StoredRecord> records, QUndoCommand* parent)
        : QUndoCommand(LoadResString(IDS_CHANGE_QUOTES).arg(records.size()), parent),
          m_Rows(rows),
          m_Records(std::move(records)) {}
    void redo() override { Put(&StoredRecord::after); }
    void undo() override { Put(&StoredRecord::before); }

  private:
    // which points to the member to store, so one function serves both directions.
    void Put(CWarrant StoredRecord::*which) {
        m_Rows.StoreRows(m_Records, which);
        m_Rows.ShowSelected();
    }
    RowEditor& m_Rows;
    std::vector<StoredRecord> m_Records;
};

// Adding and deleting are one command read both ways.
class RowCommand : public QUndoCommand {
  public:
    RowCommand(RowEditor& rows, int index, const CWarrant& record, bool inserts,
               QUndoCommand* parent = nullptr)
        : QUndoCommand(ChangeText(inserts ? IDS_CHANGE_ADD : IDS_CHANGE_DELETE, record.m_Name),
                       parent),
          m_Rows(rows),
          m_Index(index),
          m_Record(record),
          m_Inserts(inserts) {}
    void redo() override { Apply(m_Inserts); }
    void undo() override { Apply(!m_Inserts); }

  private:
    // An adding command inserts on redo and removes on undo; a deleting one does the reverse,
    // putting back the record it kept.
    void Apply(bool insert) {
        if (insert) {
            m_Rows.InsertRow(m_Index, m_Record);
            m_Rows.SelectRow(m_Index);
        } else {
            m_Rows.RemoveRow(m_Index);
            // The row that moved into the place, else the new last one.
            const int count = m_Rows.RowCount();
            // Of five rows, removing index 2 selects 2 again, and removing index 4 selects 3.
            // Removing the only row selects -1.
            m_Rows.SelectRow(m_Index < count ? m_Index : m_Index - 1);
        }
        // After a removal the selected number can be the same as before with another warrant
        // behind it, so it is shown anew.
        m_Rows.ShowSelected();
    }
    RowEditor& m_Rows;
    int m_Index;
    CWarrant m_Record;
    bool m_Inserts;
};

class MoveCommand : public QUndoCommand {
  public:
    MoveCommand(RowEditor& rows, int from, int to, const CString& name)
        : QUndoCommand(ChangeText(to < from ? IDS_CHANGE_MOVE_UP : IDS_CHANGE_MOVE_DOWN, name)),
          m_Rows(rows),
          m_From(from),
          m_To(to) {}
    void redo() override { Move(m_To); }
    void undo() override { Move(m_From); }

  private:
    // The moved warrant stays selected, wherever it goes.
    void Move(int target) {
        // A swap is its own inverse, so the same call serves both directions and only the row to
        // select differs. Moving from 3 to 2 selects 2, and undoing it selects 3.
        m_Rows.SwapRows(m_From, m_To);
        m_Rows.SelectRow(target);
    }
    RowEditor& m_Rows;
    int m_From;
    int m_To;
};

}  // namespace

QUndoCommand* NewStoreCommand(RowEditor& rows, int index, const CWarrant& before,
                              const CWarrant& after) {
    return new StoreCommand(rows, index, before, after);
}

// A command made with a parent belongs to that parent and runs as part of it, so only the parent
// is pushed. One made without a parent is the caller's until a stack takes it.
QUndoCommand* NewStoreManyCommand(RowEditor& rows, std::vector<StoredRecord> records,
                                  QUndoCommand* parent) {
    return new StoreManyCommand(rows, std::move(records), parent);
}

QUndoCommand* NewInsertCommand(RowEditor& rows, int index, const CWarrant& record,
                               QUndoCommand* parent) {
    return new RowCommand(rows, index, record, /*inserts=*/true, parent);
}

QUndoCommand* NewRemoveCommand(RowEditor& rows, int index, const CWarrant& record) {
    return new RowCommand(rows, index, record, /*inserts=*/false);
}

QUndoCommand* NewMoveCommand(RowEditor& rows, int from, int to, const CString& name) {
    return new MoveCommand(rows, from, to, name);
}
