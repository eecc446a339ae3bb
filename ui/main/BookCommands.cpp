/*
 * Wraps changes to the warrant list as undo commands that act through the main window. The
 * commands keep copies of the warrants and a row index, not pointers to rows, so an index is right
 * only while changes are undone and redone in stack order. QUndoStack runs redo as a command is
 * pushed, so creating one changes nothing yet. The window is held by reference and has to outlive
 * the commands.
 */
#include "BookCommands.h"

#include <utility>

#include "Resources.h"
#include "SimulatorDlg.h"

namespace {

QString ChangeText(int id, const CString& name) {
    return LoadResString(id).arg(QString::fromStdString(name));
}

class StoreCommand : public QUndoCommand {
  public:
    // The text takes the name after the edit, so a renamed warrant is listed under its new name.
    StoreCommand(CSimulatorDlg& window, int index, const CWarrant& before, const CWarrant& after)
        : QUndoCommand(ChangeText(IDS_CHANGE_EDIT, after.m_Name)),
          m_Window(window),
          m_Index(index),
          m_Before(before),
          m_After(after) {}
    // The first time, the store that pushes the command shows the warrant itself.
    void redo() override { Put(m_After, std::exchange(m_Pushed, true)); }
    void undo() override { Put(m_Before, true); }

  private:
    void Put(const CWarrant& record, bool show) {
        m_Window.StoreRow(m_Index, record);
        if (show) {
            m_Window.SelectItem(m_Index);
        }
    }
    // False only until the first redo; std::exchange hands out the old value while setting it, so
    // later redos select the row, as undo does.
    bool m_Pushed = false;
    CSimulatorDlg& m_Window;
    int m_Index;
    CWarrant m_Before;
    CWarrant m_After;
};

// Adding and deleting are one command read both ways.
class RowCommand : public QUndoCommand {
  public:
    // For a removal the record has to be the row as it stands, because undo inserts this copy
    // again.
    RowCommand(CSimulatorDlg& window, int index, const CWarrant& record, bool inserts)
        : QUndoCommand(ChangeText(inserts ? IDS_CHANGE_ADD : IDS_CHANGE_DELETE, record.m_Name)),
          m_Window(window),
          m_Index(index),
          m_Record(record),
          m_Inserts(inserts) {}
    void redo() override { Apply(m_Inserts); }
    void undo() override { Apply(!m_Inserts); }

  private:
    void Apply(bool insert) {
        if (insert) {
            m_Window.InsertRow(m_Index, m_Record);
            m_Window.SelectItem(m_Index);
        } else {
            m_Window.RemoveRow(m_Index);
            // The row that moved into the place, else the new last one.
            const int count = m_Window.m_Book.m_nWarrant;
            // The count is taken after the removal: deleting index 4 of 5 leaves 4 rows and
            // selects 3, deleting index 2 selects 2 again. Removing the only row passes -1.
            m_Window.SelectItem(m_Index < count ? m_Index : m_Index - 1);
        }
        m_Window.ShowSelected();
    }
    CSimulatorDlg& m_Window;
    int m_Index;
    CWarrant m_Record;
    bool m_Inserts;
};

class MoveCommand : public QUndoCommand {
  public:
    MoveCommand(CSimulatorDlg& window, int from, int to, const CString& name)
        : QUndoCommand(ChangeText(to < from ? IDS_CHANGE_MOVE_UP : IDS_CHANGE_MOVE_DOWN, name)),
          m_Window(window),
          m_From(from),
          m_To(to) {}
    void redo() override { Move(m_To); }
    void undo() override { Move(m_From); }

  private:
    // The moved warrant stays selected, wherever it goes.
    void Move(int target) {
        // Swapping the same two rows again restores them, so undo and redo make the same call and
        // differ only in the row selected: from 3 to 2, redo selects 2 and undo 3.
        m_Window.SwapRows(m_From, m_To);
        m_Window.SelectItem(target);
    }
    CSimulatorDlg& m_Window;
    int m_From;
    int m_To;
};

}  // namespace

// The caller owns the new command until it is pushed on a QUndoStack, which then deletes it.
QUndoCommand* NewStoreCommand(CSimulatorDlg& window, int index, const CWarrant& before,
                              const CWarrant& after) {
    return new StoreCommand(window, index, before, after);
}

QUndoCommand* NewInsertCommand(CSimulatorDlg& window, int index, const CWarrant& record) {
    return new RowCommand(window, index, record, /*inserts=*/true);
}

QUndoCommand* NewRemoveCommand(CSimulatorDlg& window, int index, const CWarrant& record) {
    return new RowCommand(window, index, record, /*inserts=*/false);
}

QUndoCommand* NewMoveCommand(CSimulatorDlg& window, int from, int to, const CString& name) {
    return new MoveCommand(window, from, to, name);
}
