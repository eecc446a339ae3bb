// The windows the main window opens on its book: every graph 1, graph 2, price table and 履歴
// window of this run, and the one comparison window. The graph and table objects are kept, closed
// ones too, until the main window ends (a run has room for MAX_WARRANT openings of each kind; one
// more is refused with a message), and owned here; each is held by a QPointer, so a window gone
// for any other reason is passed over rather than reached through a dangling pointer.
#pragma once

#include <QPointer>
#include <cstddef>
#include <utility>
#include <vector>

#include "WarrantBook.h"

class QIcon;
class QWidget;
class CValueGraphDlg;
class CPathGraphDlg;
class CPriceTableDlg;
class CCompareDlg;
class CHistoryDlg;
class QuotesHistory;

// The windows of one kind opened in this run, in the order they were opened.
template <class Dlg>
class OpenedWindows {
  public:
    int Count() const { return static_cast<int>(m_Windows.size()); }
    // The i-th opened; null once its object is gone.
    Dlg* At(int i) const { return m_Windows.at(static_cast<std::size_t>(i)); }
    bool Full() const { return Count() >= MAX_WARRANT; }
    void Add(Dlg* window) { m_Windows.emplace_back(window); }
    // Every object still there, forgotten.
    std::vector<QPointer<Dlg>> TakeAll() { return std::exchange(m_Windows, {}); }

  private:
    std::vector<QPointer<Dlg>> m_Windows;
};

class ChildWindows {
  public:
    ChildWindows() = default;
    ~ChildWindows();
    ChildWindows(const ChildWindows&) = delete;
    ChildWindows& operator=(const ChildWindows&) = delete;

    // Opens one more window of the kind on a copy of the record, beside the owner's frame. A
    // message instead once the run has opened MAX_WARRANT of them; a window that refuses its
    // copy (a price table for a warrant that cannot be evaluated) is not kept.
    void OpenValueGraph(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                        const QIcon& icon);
    void OpenPathGraph(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                       const QIcon& icon);
    void OpenPriceTable(QWidget& owner, CWarrantBook& book, const CWarrant& warrant,
                        const QIcon& icon);
    // A 履歴 window reads `history` (null: none to read) while it opens.
    void OpenHistory(QWidget& owner, CWarrantBook& book, const CWarrant& warrant, const QIcon& icon,
                     QuotesHistory* history);

    // The comparison window: null until one is made; it stays (closed or not) until the next.
    CCompareDlg* Compare() const;
    // Takes the new comparison window; the one before goes.
    void SetCompare(CCompareDlg* window);

    // Every window still open records its placement in the book (for a last save before they
    // close).
    void RecordOpenPlacements();
    // Every window still open handles its close request at once (recording its placement in
    // the book); then every object goes.
    void CloseAll();

    OpenedWindows<CValueGraphDlg> valueGraphs;
    OpenedWindows<CPathGraphDlg> pathGraphs;
    OpenedWindows<CPriceTableDlg> priceTables;
    OpenedWindows<CHistoryDlg> historyWindows;

  private:
    QPointer<CCompareDlg> m_Compare;
};
