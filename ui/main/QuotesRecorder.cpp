#include "QuotesRecorder.h"

#include <QWidget>
#include <filesystem>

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

// Another slot holds the same warrant (an added copy): its past stays where it is.
bool HeldElsewhere(const CWarrantBook& book, int index, const HistoryIdentity& identity) {
    for (int i = 0; i < book.m_nWarrant; ++i) {
        if (i != index && book.m_Warrant[i].m_Name == identity.name &&
            IdentityOf(book.m_Warrant[i]) == identity) {
            return true;
        }
    }
    return false;
}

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
    if (index < 0 || index >= book.m_nWarrant || !EnsureOpen(owner, true)) {
        return false;
    }
    const CWarrant& stored = book.m_Warrant[index];
    const HistoryIdentity old = IdentityOf(before);
    const bool carry = !HeldElsewhere(book, index, old);
    const HistoryResult result =
        m_History.Record(IdentityOf(stored), QuoteRowOf(stored), carry ? &old : nullptr);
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
