// The main window's graph, price-table and comparison commands, and the closing of those
// windows.
#include <QListWidget>

#include "BookCommands.h"
#include "BookKeys.h"
#include "CompareDlg.h"
#include "MessageBox.h"
#include "PathGraphDlg.h"
#include "PriceTableDlg.h"
#include "Resources.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"

namespace {

// Opens one more window of one kind on a copy of the selected slot as stored. The window
// objects are kept (and owned) until the main window ends, so a run has room for MAX_WARRANT
// openings of each kind; one more is refused with a message. A window that refuses its copy
// (a price table for a warrant that cannot be evaluated) is not kept.
template <class GraphDlg>
void OpenGraphWindow(CSimulatorDlg& owner, GraphDlg* (&windows)[MAX_WARRANT], int& count) {
    const int index = owner.GetSelectedIndex();
    if (index == -1) {
        return;
    }
    if (count >= MAX_WARRANT) {
        ShowMessageBox(&owner, LoadResString(IDS_WINDOW_LIMIT).arg(MAX_WARRANT),
                       owner.windowTitle(), QMessageBox::Information);
        return;
    }
    auto* window = new GraphDlg(&owner.m_Book, owner.m_Book.m_Warrant[index], owner.m_hIcon);
    window->Create();
    if (!window->WindowExists()) {
        delete window;
        return;
    }
    windows[count] = window;
    ++count;
    window->PlaceAndShow(owner.frameGeometry());
}

// A window still open handles its close request at once (recording its placement in the
// book); then the object goes.
template <class GraphDlg>
void CloseAndDelete(GraphDlg* (&windows)[MAX_WARRANT], int count) {
    for (int i = 0; i < count; ++i) {
        if (windows[i] == nullptr) {
            continue;
        }
        if (windows[i]->WindowExists()) {
            windows[i]->close();
        }
        delete windows[i];
        windows[i] = nullptr;
    }
}

}  // namespace

void CSimulatorDlg::OnGraph1() {
    HintIfBookEmpty();
    OpenGraphWindow(*this, m_ValueGraphs, m_ValueGraphCount);
}

void CSimulatorDlg::OnGraph2() {
    HintIfBookEmpty();
    OpenGraphWindow(*this, m_PathGraphs, m_PathGraphCount);
}

void CSimulatorDlg::OnPriceTable() {
    HintIfBookEmpty();
    OpenGraphWindow(*this, m_PriceTables, m_PriceTableCount);
}

void CSimulatorDlg::OnCompare() {
    if (m_CompareWindow != nullptr && m_CompareWindow->WindowExists()) {
        m_CompareWindow->raise();
        m_CompareWindow->activateWindow();
        return;
    }
    delete m_CompareWindow;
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
    links.storePosition = [this](int index, const CWarrant& typed) { StorePosition(index, typed); };
    m_CompareWindow = new CCompareDlg(&m_Book, std::move(links), m_hIcon);
    connect(this, &CSimulatorDlg::BookChanged, m_CompareWindow, &CCompareDlg::OnBookChanged);
    m_CompareWindow->Create();
    m_CompareWindow->PlaceAndShow(frameGeometry());
}

void CSimulatorDlg::StorePosition(int index, const CWarrant& typed) {
    if (index < 0 || index >= m_Book.m_nWarrant || m_Stage == Stage::Closed) {
        return;
    }
    // The slot's record with the keys 銘柄比較 owns taken from what it typed.
    CWarrant record = m_Book.m_Warrant[index];
    CopyOwnedFields(typed, record, Owner::Compare);
    // An edit like a store: undone with the others, and saved at once.
    m_Rows.Push(NewStoreCommand(m_Rows, index, m_Book.m_Warrant[index], record));
    m_Saver.Save(this);
}

void CSimulatorDlg::CloseGraphWindows() {
    CloseAndDelete(m_ValueGraphs, m_ValueGraphCount);
    CloseAndDelete(m_PathGraphs, m_PathGraphCount);
    CloseAndDelete(m_PriceTables, m_PriceTableCount);
    if (m_CompareWindow != nullptr) {
        if (m_CompareWindow->WindowExists()) {
            m_CompareWindow->close();
        }
        delete m_CompareWindow;
        m_CompareWindow = nullptr;
    }
}
