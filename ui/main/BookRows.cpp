/*
 * Carries each change of the book's rows to three places in turn: the slot in the book, the
 * matching list item, and the window through its changed link. Row n of the list must stand for
 * slot n of the book, so inserting and removing alter both. The window is told last, when slots
 * and items agree again.
 */
#include "BookRows.h"

#include <QListWidget>
#include <optional>

// Inserts without clearing, so the list must be empty when this runs.
void BookRows::Fill() {
    for (int i = 0; i < m_Book.m_nWarrant; ++i) {
        m_List->insertItem(i, QString::fromStdString(m_Book.m_Warrant[i].m_Name));
    }
}

int BookRows::SelectedIndex() const {
    for (int row = 0; row < m_List->count(); ++row) {
        if (m_List->item(row)->isSelected()) {
            return row;
        }
    }
    return -1;
}

void BookRows::SetText(int row, const CString& name) {
    if (QListWidgetItem* listItem = m_List->item(row)) {
        listItem->setText(QString::fromStdString(name));
    }
}

bool BookRows::Undo() {
    if (!m_Undo.canUndo()) {
        return false;
    }
    m_Undo.undo();
    return true;
}

bool BookRows::Redo() {
    if (!m_Undo.canRedo()) {
        return false;
    }
    m_Undo.redo();
    return true;
}

void BookRows::StoreRow(int index, const CWarrant& record) {
    if (index < 0 || index >= m_Book.m_nWarrant) {
        return;
    }
    m_Book.m_Warrant[index] = record;
    SetText(index, record.m_Name);
    m_Links.changed(index);
}

void BookRows::StoreRows(std::span<const StoredRecord> records, CWarrant StoredRecord::*which) {
    // One slot is told as StoreRow tells it; more, as a change of the rows.
    std::optional<int> told;
    for (const StoredRecord& r : records) {
        if (r.index >= 0 && r.index < m_Book.m_nWarrant) {
            m_Book.m_Warrant[r.index] = r.*which;
            SetText(r.index, (r.*which).m_Name);
            // The test is whether a value is held, so slot 0 counts as told. Records for slots 2
            // and 5 take it from empty to 2 to -1; a record outside the book leaves it as it was.
            told = told ? kRowsChanged : r.index;
        }
    }
    if (told) {
        m_Links.changed(*told);
    }
}

bool BookRows::InsertRow(int index, const CWarrant& record) {
    if (!m_Book.InsertAt(index, record)) {
        return false;
    }
    {
        // While this scope lives, ChangingList() is true and the window ignores selection changes
        // the insertion causes. It ends before the window is told.
        const ReentryCount::Scope scope(m_ChangingList);
        m_List->insertItem(index, QString::fromStdString(record.m_Name));
    }
    m_Links.changed(kRowsChanged);
    return true;
}

void BookRows::RemoveRow(int index) {
    if (index < 0 || index >= m_Book.m_nWarrant) {
        return;
    }
    // Removing an item is not a selection change of the user's: nothing is written back, and
    // no neighbour is selected behind the window's back.
    {
        const ReentryCount::Scope scope(m_ChangingList);
        delete m_List->takeItem(index);
        m_List->clearSelection();
    }
    m_Book.RemoveAt(index);
    m_Links.changed(kRowsChanged);
}

// Both indices must be occupied slots: they are used unchecked to read the swapped names back.
void BookRows::SwapRows(int first, int second) {
    m_Book.Swap(first, second);
    SetText(first, m_Book.m_Warrant[first].m_Name);
    SetText(second, m_Book.m_Warrant[second].m_Name);
    m_Links.changed(kRowsChanged);
}
