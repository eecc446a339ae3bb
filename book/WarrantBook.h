// The user's book: up to MAX_WARRANT warrants held by value, in list order, and the remembered
// placement of the main window and the two graph windows. Load and Save keep it in the
// settings file beside the executable.
#pragma once

#include <cstdint>
#include <string>

#include "Warrant.h"

inline constexpr int MAX_WARRANT = 1024;

// What a save reports: the book in memory is never changed by a failed save.
struct SaveResult {
    bool ok = true;
    std::string error;  // why it failed (for the user), empty on success
};

class CWarrantBook {
public:
    CWarrantBook() = default;
    virtual ~CWarrantBook() = default;

    // Returns false (and changes nothing) when p is negative or the book is full.
    bool InsertAt(int p, const CWarrant& warrant);
    void RemoveAt(int p);
    void Swap(int i, int j);
    void ClampCount();

    void Load();
    SaveResult Save() const;

    std::int32_t m_WinX = 1;
    std::int32_t m_WinY = 1;
    std::int32_t m_WinGraphX = 1;
    std::int32_t m_WinGraphY = 1;
    std::int32_t m_WinGraphSX = 400;
    std::int32_t m_WinGraphSY = 400;
    std::int32_t m_WinGraph2X = 1;
    std::int32_t m_WinGraph2Y = 1;
    std::int32_t m_WinGraph2SX = 400;
    std::int32_t m_WinGraph2SY = 400;
    std::int32_t m_nWarrant = 0;
    CWarrant m_Warrant[MAX_WARRANT];
};
