// The main window's side of the quotes history: each store records the stored warrants' days
// (one for a store, every changed and added one for pasted quotes), after the book's save; the
// history is opened at the first store (or the first window that reads it) beside the settings
// file. A history that cannot be opened or written is told once per run in a box, then left alone:
// it never stops a store or a save.
#pragma once

#include <span>

#include "QuotesHistory.h"

class QWidget;
class CWarrantBook;

// A slot of the book just stored, and what it held until then (null: a warrant just added).
struct StoredSlot {
    int index = -1;
    const CWarrant* before = nullptr;
};

class QuotesRecorder {
  public:
    // Records slot `index` of the book as just stored; `before` is what the slot held until
    // then. Its past follows a renamed warrant unless another slot still holds the old one.
    // False when nothing was recorded.
    bool Record(QWidget* owner, const CWarrantBook& book, int index, const CWarrant& before);
    // The same for many slots, in one transaction: all are recorded, or none.
    bool Record(QWidget* owner, const CWarrantBook& book, std::span<const StoredSlot> storedSlots);
    // The history to read: opened when the file exists; null while there is none to read.
    QuotesHistory* History();

  private:
    // Opens the file beside the settings file once; a damaged one stays closed for the run.
    bool EnsureOpen(QWidget* owner, bool create);
    void Tell(QWidget* owner, const HistoryResult& result);

    QuotesHistory m_History;
    bool m_Told = false;
    bool m_GivenUp = false;  // damaged: not tried again this run
};
