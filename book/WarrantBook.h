// The user's book: up to MAX_WARRANT warrants held by value, in list order, and the remembered
// placement of the main window, the two graph windows, the price table and 銘柄比較. Load and Save
// keep it in the settings file beside the executable.
#pragma once

#include <cstdint>

#include "FileResult.h"
#include "Warrant.h"

inline constexpr int MAX_WARRANT = 1024;

// What a load or a save reports. The book in memory is never changed by a failed save; a
// failed load leaves the defaults.
using LoadResult = FileResult;
using SaveResult = FileResult;

class CWarrantBook {
  public:
    CWarrantBook() = default;
    virtual ~CWarrantBook() = default;

    // Puts a copy of the record at p, moving the records from p on one up. Returns false (and
    // changes nothing) when p is negative, past the append position, or the book is full.
    bool InsertAt(int p, const CWarrant& warrant);
    // Removes the record at p, moving the later ones down; the freed last slot keeps a stale
    // copy. A position not in use changes nothing.
    void RemoveAt(int p);
    // Exchanges two records in use (every field); any other position changes nothing.
    void Swap(int i, int j);
    // Brings m_nWarrant into 0 to MAX_WARRANT.
    void ClampCount();

    // Replaces the placements, the count and the records in use with the settings file's
    // contents (ReadBoundProfileFile); what is absent or unreadable takes the defaults. A
    // missing file is no failure; a file that exists but cannot be read is.
    LoadResult Load();
    // Writes the placements, the count and the records in use into the settings file. Lines
    // that the book does not own (edited by hand, sections past the count) are kept; the first
    // save of a file that does not exist yet starts from its seed's lines. A seed that cannot
    // be read is left alone: nothing is written while the book holds no warrant.
    SaveResult Save() const;

    std::int32_t m_WinX = 1;
    std::int32_t m_WinY = 1;
    std::int32_t m_WinSX = 0;  // the main window's width once widened; 0: its layout's own
    std::int32_t m_WinGraphX = 1;
    std::int32_t m_WinGraphY = 1;
    std::int32_t m_WinGraphSX = 400;
    std::int32_t m_WinGraphSY = 400;
    std::int32_t m_WinGraph2X = 1;
    std::int32_t m_WinGraph2Y = 1;
    std::int32_t m_WinGraph2SX = 400;
    std::int32_t m_WinGraph2SY = 400;
    std::int32_t m_WinTableX = 1;  // the price table, in a section of its own
    std::int32_t m_WinTableY = 1;
    std::int32_t m_WinTableSX = 1040;
    std::int32_t m_WinTableSY = 640;
    std::int32_t m_WinCompareX = 1;  // the comparison window, in a section of its own
    std::int32_t m_WinCompareY = 1;
    std::int32_t m_WinCompareSX = 1000;
    std::int32_t m_WinCompareSY = 560;
    std::int32_t m_WinHistoryX = 1;  // the 履歴 windows, in a section of their own
    std::int32_t m_WinHistoryY = 1;
    std::int32_t m_WinHistorySX = 900;
    std::int32_t m_WinHistorySY = 560;
    // The price table, the comparison window and the 履歴 windows have been placed (their
    // sections are written from then on).
    bool m_TablePlaced = false;
    bool m_ComparePlaced = false;
    // How the comparison window was left, in the texts it writes; empty: as it opens.
    std::string m_CompareColumns;
    std::string m_CompareSort;
    std::string m_CompareFilter;
    std::string m_CompareKind;
    std::string m_CompareWidths;  // the columns the user sized, "Name:180,PriceL:64"
    bool m_HistoryPlaced = false;
    std::int32_t m_nWarrant = 0;
    CWarrant m_Warrant[MAX_WARRANT];
};
