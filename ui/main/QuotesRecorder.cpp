#include "QuotesRecorder.h"

#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "WarrantBook.h"

namespace {

int ReasonText(HistoryFault fault) {
    switch (fault) {
        case HistoryFault::Locked:
            return IDS_HISTORY_LOCKED;
        case HistoryFault::Damaged:
            return IDS_HISTORY_DAMAGED;
        case HistoryFault::CannotOpen:
            return IDS_HISTORY_CANNOT_OPEN;
        case HistoryFault::None:
        case HistoryFault::WriteFailed:
            break;
    }
    return IDS_HISTORY_WRITE_FAILED;
}

// Who holds a warrant by its name, so that many stores ask about their own names only.
class SlotsByName {
  public:
    explicit SlotsByName(const CWarrantBook& book) : m_Book(book) {
        for (int i = 0; i < book.m_nWarrant; ++i) {
            m_Slots.emplace(book.m_Warrant[i].m_Name, i);
        }
    }
    // Another slot holds the same warrant (an added copy): its past stays where it is.
    bool HeldElsewhere(int index, const HistoryIdentity& identity) const {
        const auto [first, last] = m_Slots.equal_range(identity.name);
        return std::any_of(first, last, [&](const auto& slot) {
            return slot.second != index && IdentityOf(m_Book.m_Warrant[slot.second]) == identity;
        });
    }

  private:
    const CWarrantBook& m_Book;
    std::unordered_multimap<std::string, int> m_Slots;
};

// The path is UTF-8, as SQLite takes it (also on Windows, where a plain string would be read in
// the ANSI code page).
bool HistoryFileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())),
                                   ignored);
}

}  // namespace

void QuotesRecorder::Tell(QWidget* owner, const HistoryResult& result) {
    if (result.ok() || m_Told || owner == nullptr) {
        return;
    }
    m_Told = true;
    ShowMessageBox(
        owner,
        LoadResString(IDS_HISTORY_FAILED)
            .arg(QString::fromStdString(m_History.Path()), LoadResString(ReasonText(result.fault))),
        owner->windowTitle(), QMessageBox::Warning);
}

bool QuotesRecorder::EnsureOpen(QWidget* owner, bool create) {
    // A file deleted while open would take every later store with it: a new one starts.
    if (m_History.IsOpen() && !HistoryFileExists(m_History.Path())) {
        m_History.Close();
    }
    if (m_History.IsOpen()) {
        return true;
    }
    if (m_GivenUp || GetProfileFilePath().empty()) {
        return false;
    }
    const HistoryResult opened = m_History.Open(HistoryPathBeside(GetProfileFilePath()), create);
    // A read (no owner) only finds nothing; a store tells it, once, and gives a damaged file up.
    if (!opened.ok() && owner != nullptr) {
        m_GivenUp = opened.fault == HistoryFault::Damaged;
        Tell(owner, opened);
    }
    return m_History.IsOpen();
}

bool QuotesRecorder::Record(QWidget* owner, const CWarrantBook& book, int index,
                            const CWarrant& before) {
    const StoredSlot slot{index, &before};
    return Record(owner, book, std::span(&slot, 1));
}

bool QuotesRecorder::Record(QWidget* owner, const CWarrantBook& book,
                            std::span<const StoredSlot> storedSlots) {
    const bool inBook = std::ranges::all_of(storedSlots, [&](const StoredSlot& s) {
        return s.index >= 0 && s.index < book.m_nWarrant;
    });
    if (storedSlots.empty() || !inBook || !EnsureOpen(owner, true)) {
        return false;
    }
    const SlotsByName holders(book);
    std::vector<HistoryEntry> entries;
    entries.reserve(storedSlots.size());
    for (const StoredSlot& slot : storedSlots) {
        const CWarrant& stored = book.m_Warrant[slot.index];
        HistoryEntry& entry = entries.emplace_back(
            HistoryEntry{IdentityOf(stored), QuoteRowOf(stored), std::nullopt});
        if (slot.before != nullptr) {
            HistoryIdentity old = IdentityOf(*slot.before);
            if (!holders.HeldElsewhere(slot.index, old)) {
                entry.before = std::move(old);
            }
        }
    }
    const HistoryResult result = m_History.RecordMany(entries);
    if (result.fault == HistoryFault::Damaged) {
        m_History.Close();
        m_GivenUp = true;
    }
    Tell(owner, result);
    return result.ok();
}

QuotesHistory* QuotesRecorder::History() {
    return EnsureOpen(nullptr, false) ? &m_History : nullptr;
}
