// The main window's list commands and the four row operations every change of the book goes
// through (store, insert, remove, swap), with undo and redo over them.
#include "SimulatorDlg.h"

#include <QListWidget>

#include "BookCommands.h"
#include "MessageBox.h"
#include "Resources.h"

// ---- list commands ------------------------------------------------------------------------

void CSimulatorDlg::OnAdd() {
    AddAt(m_Book.m_nWarrant);
}

// An index equal to the warrant count is accepted and appends: with 3 warrants, 0 to 3 pass and 4
// is dropped. The room check comes before the fields are read, so a full book is reported first.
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
    // Pushing runs the command's redo at once, so this line does the insert; it also drops
    // commands undone earlier, which can then no longer be redone.
    m_UndoStack.push(NewInsertCommand(*this, index, record));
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
    // The command gets the slot's record along with its position, because the slot no longer holds
    // it when an undo has to put it back.
    m_UndoStack.push(NewRemoveCommand(*this, i, m_Book.m_Warrant[i]));
}

void CSimulatorDlg::OnMoveUp() {
    const ReentryCount::Scope scope(m_Handlers);
    const int i = GetSelectedIndex();
    // Covers both no selection (-1) and the top row, which has no slot above it.
    if (i <= 0) {
        return;
    }
    m_UndoStack.push(NewMoveCommand(*this, i, i - 1, m_Book.m_Warrant[i].m_Name));
}

void CSimulatorDlg::OnMoveDown() {
    const ReentryCount::Scope scope(m_Handlers);
    const int i = GetSelectedIndex();
    if (i < 0 || i + 1 == m_List->count()) {
        return;
    }
    m_UndoStack.push(NewMoveCommand(*this, i, i + 1, m_Book.m_Warrant[i].m_Name));
}

// ---- the book's changes -------------------------------------------------------------------

void CSimulatorDlg::StoreRow(int index, const CWarrant& record) {
    if (index < 0 || index >= m_Book.m_nWarrant) {
        return;
    }
    m_Book.m_Warrant[index] = record;
    SetListText(index, record.m_Name);
    TellBookChanged(index);
}

// The book goes first because it can refuse the record; the list is then left as it was and no
// signal is raised, so both keep the same rows.
bool CSimulatorDlg::InsertRow(int index, const CWarrant& record) {
    if (!m_Book.InsertAt(index, record)) {
        return false;
    }
    SetListItemsSilently([&] { m_List->insertItem(index, QString::fromStdString(record.m_Name)); });
    TellBookChanged(kRowsChanged);
    return true;
}

void CSimulatorDlg::RemoveRow(int index) {
    if (index < 0 || index >= m_Book.m_nWarrant) {
        return;
    }
    // Removing an item is not a selection change of the user's: nothing is written back, and
    // no neighbour is selected behind the window's back.
    SetListItemsSilently([&] {
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete m_List->takeItem(index);
        m_List->clearSelection();
    });
    m_Book.RemoveAt(index);
    TellBookChanged(kRowsChanged);
}

// Both indices must be slots of the book, as they are used unchecked. The list items stay where
// they are and just exchange their texts.
void CSimulatorDlg::SwapRows(int first, int second) {
    m_Book.Swap(first, second);
    SetListText(first, m_Book.m_Warrant[first].m_Name);
    SetListText(second, m_Book.m_Warrant[second].m_Name);
    TellBookChanged(kRowsChanged);
}

void CSimulatorDlg::TellBookChanged(int index) {
    if (index == kRowsChanged) {
        m_ShownSlot = -1;  // another warrant may lie in the slot shown
        UpdateInputsEditable();
    }
    // Raised last, when the shown slot and the inputs are already up to date for whoever is
    // connected.
    emit BookChanged(index);
}

// ---- undo ---------------------------------------------------------------------------------

void CSimulatorDlg::Undo() {
    if (!m_UndoStack.canUndo()) {
        return;
    }
    const ReentryCount::Scope scope(m_Handlers);
    m_UndoStack.undo();
}

void CSimulatorDlg::Redo() {
    if (!m_UndoStack.canRedo()) {
        return;
    }
    const ReentryCount::Scope scope(m_Handlers);
    m_UndoStack.redo();
}
