// The quotes history: every store of a warrant records that day's quotes (計算日, 買値, 売値,
// 原資産価値) and the solved volatility, or why there is none, one row per warrant and valuation
// day; a later store of the same day replaces the row. The rows live in an SQLite file beside
// the book (WAL, one transaction per store). The book stays the truth: the history is never read
// back into it, and a history that cannot be opened or written only reports it.
//
// A warrant's identity: its code when the record has one, else its name, kind, strike and expiry.
// A store that changes the identity of a slot's warrant (a renamed warrant, a corrected strike)
// carries its past along when the old and the new identity share the name or the kind, strike
// and expiry: the identity row is rewritten, so the quotes stay with it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EvaluationFailure.h"
#include "FileResult.h"
#include "Warrant.h"

struct sqlite3;
struct sqlite3_stmt;

// The file's name, beside the book.
inline constexpr const char* kHistoryFileName = "poterima-history.sqlite";
// The history's path beside the settings file at bookPath.
std::string HistoryPathBeside(const std::string& bookPath);

// Who a warrant is, for its history.
struct HistoryIdentity {
    std::string code;  // the exchange's code; empty while the record has none
    std::string name;
    int kind = 0;  // 0 a call, 1 a put
    double strike = 0.0;
    int expiryDay = 0;  // yyyymmdd of the local calendar
    bool operator==(const HistoryIdentity&) const = default;
};
HistoryIdentity IdentityOf(const CWarrant& warrant);

// A day of the local calendar as yyyymmdd; 0 when the year does not fit.
int LocalDayNumber(CTime time);

// One recorded day.
struct QuoteRow {
    int day = 0;  // 計算日, yyyymmdd
    double bid = 0.0;
    double ask = 0.0;
    double stockPrice = 0.0;
    std::optional<double> volatility;  // percent per year; empty when no volatility fits
    EvaluationFailure failure = EvaluationFailure::None;
    bool operator==(const QuoteRow&) const = default;
};

// What a store records: the day's row of the warrant as stored, evaluated on a copy.
QuoteRow QuoteRowOf(const CWarrant& stored);

// One warrant's day to record. `before` is the identity the slot held before the store, when
// its past may follow (see Record); empty for a new warrant or a copy.
struct HistoryEntry {
    HistoryIdentity identity;
    QuoteRow row;
    std::optional<HistoryIdentity> before;
};

// What went wrong with the history file.
enum class HistoryFault {
    None,
    CannotOpen,  // the file cannot be made or opened (no folder, no permission)
    Locked,      // another process holds it
    Damaged,     // not a database, or its pages are corrupt
    WriteFailed  // full disk, read-only, an I/O error
};
struct HistoryResult {
    HistoryFault fault = HistoryFault::None;
    std::string detail;  // SQLite's message, for standard error
    bool ok() const { return fault == HistoryFault::None; }
};

class QuotesHistory {
  public:
    QuotesHistory() = default;
    ~QuotesHistory();
    QuotesHistory(const QuotesHistory&) = delete;
    QuotesHistory& operator=(const QuotesHistory&) = delete;

    // Opens the file, making it (and its tables) when `create` and it does not exist. Without
    // `create`, a missing file is no fault: the history stays closed and reads find nothing.
    HistoryResult Open(const std::string& path, bool create);
    bool IsOpen() const { return m_Db != nullptr; }
    void Close();
    const std::string& Path() const { return m_Path; }

    // Records the stored warrant's day in one transaction. `before` is what the slot held
    // before the store (nothing for a new warrant): when the stored identity is new and
    // before's is known and near it, before's past becomes the stored warrant's.
    HistoryResult Record(const CWarrant& stored, const CWarrant* before = nullptr);
    // The same with the row given.
    HistoryResult Record(const HistoryIdentity& identity, const QuoteRow& row,
                         const HistoryIdentity* before = nullptr);

    // Many warrants' days in one transaction (pasted quotes applied): each as Record does it.
    // Nothing is kept when one of them fails.
    HistoryResult RecordMany(std::span<const HistoryEntry> entries);

    // Many days of one warrant in one transaction (an import), each replacing its day's row.
    HistoryResult RecordDays(const HistoryIdentity& identity, const std::vector<QuoteRow>& rows);

    // Every recorded day of the warrant, oldest first.
    std::vector<QuoteRow> Rows(const HistoryIdentity& identity);
    // Where `volatility` stands among the warrant's recorded volatilities of the year before
    // `day` (the days after the same date a year earlier, before `day`): 100 × (days below +
    // half the days equal) / days, in percent. Empty without such a day.
    std::optional<double> VolatilityPercentile(const HistoryIdentity& identity, int day,
                                               double volatility);

  private:
    HistoryResult Fault(HistoryFault fault);
    HistoryResult FaultOf(int code);
    bool Prepare();
    std::optional<std::int64_t> FindWarrant(const HistoryIdentity& identity);
    std::optional<std::int64_t> ResolveWarrant(const HistoryIdentity& identity,
                                               const HistoryIdentity* before);
    void Finalize();
    int PutQuote(std::int64_t warrant, const QuoteRow& row);
    // The entry's identity resolved and its day put; SQLITE_DONE when it is kept.
    int PutEntry(const HistoryEntry& entry);
    // Runs `writes` inside BEGIN IMMEDIATE … COMMIT; rolled back when it returns an SQLite code
    // other than SQLITE_DONE.
    template <class Writes>
    HistoryResult InTransaction(Writes writes);

    sqlite3* m_Db = nullptr;
    std::string m_Path;
    sqlite3_stmt* m_FindByCode = nullptr;
    sqlite3_stmt* m_FindByTerms = nullptr;
    sqlite3_stmt* m_InsertWarrant = nullptr;
    sqlite3_stmt* m_RenameWarrant = nullptr;
    sqlite3_stmt* m_PutQuote = nullptr;
    sqlite3_stmt* m_SelectQuotes = nullptr;
    sqlite3_stmt* m_Rank = nullptr;
};
