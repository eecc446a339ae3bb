/*
 * Opens, tracks and tears down the windows that belong to the main window. The public openers all
 * go through one template, which checks the limit, creates the window and keeps it only if
 * creation succeeded. Closing empties each kind's list first and then closes and deletes its
 * windows, so running it again from the destructor finds nothing left.
 */
#include "ChildWindows.h"

#include "CompareDlg.h"
#include "HistoryDlg.h"
#include "MessageBox.h"
#include "PathGraphDlg.h"
#include "PriceTableDlg.h"
#include "Resources.h"
#include "ValueGraphDlg.h"

namespace {

// `extra`: what a kind of window takes besides the book, the copy and the icon.
template <class Dlg, class... Extra>
void Open(OpenedWindows<Dlg>& windows, QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
          const QIcon& icon, Extra... extra) {
    // Entries are never dropped one by one, so closed windows still count towards the limit.
    if (windows.Full()) {
        ShowMessageBox(&owner, LoadResString(IDS_WINDOW_LIMIT).arg(MAX_WARRANT),
                       owner.windowTitle(), QMessageBox::Information);
        return;
    }
    auto* window = new Dlg(&book, warrant, icon, extra...);
    window->Create();
    // Tested before Add, so a window that refused its copy is freed here and uses up none of the
    // MAX_WARRANT openings.
    if (!window->WindowExists()) {
        delete window;
        return;
    }
    windows.Add(window);
    window->PlaceAndShow(owner.frameGeometry());
}

void CloseAndDelete(CWarrantWindowDlg* window) {
    if (window == nullptr) {
        return;
    }
    // The close request must come before the delete: it is what lets an open window record its
    // placement in the book.
    if (window->WindowExists()) {
        window->close();
    }
    delete window;
}

template <class Dlg>
void CloseAndDeleteAll(OpenedWindows<Dlg>& windows) {
    // TakeAll leaves the member list empty before the first window closes. The QPointers turn null
    // if closing one window destroys another, and CloseAndDelete passes over null.
    for (const QPointer<Dlg>& window : windows.TakeAll()) {
        CloseAndDelete(window);
    }
}

// The placements of the windows of a kind still open go into the book, the latest opened last.
template <class Dlg>
void RecordPlacements(const OpenedWindows<Dlg>& windows) {
    for (int i = 0; i < windows.Count(); ++i) {
        if (Dlg* window = windows.At(i)) {
            window->RecordPlacement();
        }
    }
}

}  // namespace

ChildWindows::~ChildWindows() {
    CloseAll();
}

void ChildWindows::OpenValueGraph(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                                  const QIcon& icon) {
    Open(valueGraphs, owner, book, warrant, icon);
}

void ChildWindows::OpenPathGraph(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                                 const QIcon& icon) {
    Open(pathGraphs, owner, book, warrant, icon);
}

void ChildWindows::OpenPriceTable(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                                  const QIcon& icon) {
    Open(priceTables, owner, book, warrant, icon);
}

void ChildWindows::OpenHistory(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                               const QIcon& icon, QuotesHistory* history) {
    Open(historyWindows, owner, book, warrant, icon, history);
}

CCompareDlg* ChildWindows::Compare() const {
    return m_Compare;
}

// The old window is deleted without a close request, and the new one must be a different object,
// or the pointer kept would be to a deleted window.
void ChildWindows::SetCompare(CCompareDlg* window) {
    delete m_Compare;
    m_Compare = window;
}

void ChildWindows::RecordOpenPlacements() {
    RecordPlacements(valueGraphs);
    RecordPlacements(pathGraphs);
    RecordPlacements(priceTables);
    if (m_Compare != nullptr) {
        m_Compare->RecordPlacement();
        m_Compare->RecordView();
    }
}

void ChildWindows::CloseAll() {
    CloseAndDeleteAll(valueGraphs);
    CloseAndDeleteAll(pathGraphs);
    CloseAndDeleteAll(priceTables);
    CloseAndDeleteAll(historyWindows);
    CloseAndDelete(m_Compare);
    m_Compare = nullptr;
}
