/*
 * Keeps one quote per warrant and day in an SQLite database and reads them back as rows or as a
 * volatility percentile. Open comes first: it connects, creates the tables and prepares the
 * statements the other methods share. Record turns a warrant into an identity and a row;
 * RecordMany then opens a transaction in which ResolveWarrant finds or makes the warrant's id and
 * PutQuote writes the day under it. A failure rolls the whole transaction back. Reads look the
 * identity up without creating it.
 */
#include "QuotesHistory.h"

#include <sqlite3.h>

#include <algorithm>

#include "LocalCalendar.h"

namespace {

// Identities and days. A warrant without a code has none (NULL), so many may share "none".
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS warrant("
    " id INTEGER PRIMARY KEY,"
    " code TEXT UNIQUE,"
    " name TEXT NOT NULL, kind INTEGER NOT NULL, strike REAL NOT NULL, expiry INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS warrant_terms ON warrant(name, kind, strike, expiry);"
    "CREATE TABLE IF NOT EXISTS quote("
    " warrant INTEGER NOT NULL REFERENCES warrant(id),"
    " day INTEGER NOT NULL,"
    " bid REAL NOT NULL, ask REAL NOT NULL, stock REAL NOT NULL,"
    " volatility REAL, failure INTEGER NOT NULL,"
    " PRIMARY KEY(warrant, day)) WITHOUT ROWID;";

// Binds in order; text is bound as a copy-free view that lives through the step.
void BindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Fills four parameters in a row, starting at first. The SQL in Prepare that finds, inserts and
// renames by these terms numbers them in the same order.
void BindTerms(sqlite3_stmt* s, const HistoryIdentity& id, int first) {
    BindText(s, first, id.name);
    sqlite3_bind_int(s, first + 1, id.kind);
    sqlite3_bind_double(s, first + 2, id.strike);
    sqlite3_bind_int(s, first + 3, id.expiryDay);
}

// An empty code goes in as NULL, which the UNIQUE column accepts any number of times and which the
// rename's coalesce(?5, code) reads as leaving the stored code alone.
void BindCode(sqlite3_stmt* s, int i, const std::string& code) {
    if (code.empty()) {
        sqlite3_bind_null(s, i);
    } else {
        BindText(s, i, code);
    }
}

// Runs a statement to its end and makes it ready for the next use.
int StepOnce(sqlite3_stmt* s) {
    const int code = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return code;
}

// Either the name or the terms may change, not both: a new name with kind, strike and expiry kept,
// or corrected terms under the same name. When both change, ResolveWarrant starts a new row.
bool Near(const HistoryIdentity& a, const HistoryIdentity& b) {
    return a.name == b.name ||
           (a.kind == b.kind && a.strike == b.strike && a.expiryDay == b.expiryDay);
}

// Plain subtraction on yyyymmdd: 20240229 gives 20230229, which is no date but still sorts between
// 20230228 and 20230301, and that is all the percentile query needs.
int YearBefore(int day) {
    return day - 10000;
}

}  // namespace

std::string HistoryPathBeside(const std::string& bookPath) {
    const auto slash = bookPath.find_last_of("/\\");
    const std::string folder =
        slash == std::string::npos ? std::string() : bookPath.substr(0, slash + 1);
    return folder + kHistoryFileName;
}

// Packs the local date as yyyymmdd, so 15 March 2024 is 20240315 and the numbers sort as the dates
// do. 0 stands for a time with no usable date; the stores skip such rows.
int LocalDayNumber(CTime time) {
    const std::optional<LocalDate> date = LocalDateOf(time.GetTime());
    if (!date || date->year < 1 || date->year > 9999) {
        return 0;
    }
    return date->year * 10000 + date->month * 100 + date->day;
}

HistoryIdentity IdentityOf(const CWarrant& warrant) {
    HistoryIdentity id;
    id.name = warrant.m_Name;
    // These numbers are stored in the warrant table and compared by its lookups, so changing them
    // would cut existing rows off from their warrants.
    id.kind = IsCall(warrant.m_Kind) ? 0 : 1;
    id.strike = warrant.m_StrikePrice;
    id.expiryDay = LocalDayNumber(warrant.m_Expiry);
    return id;
}

QuoteRow QuoteRowOf(const CWarrant& stored) {
    QuoteRow row;
    row.day = LocalDayNumber(stored.m_Today);
    row.bid = stored.m_PriceL;
    row.ask = stored.m_PriceH;
    row.stockPrice = stored.m_StockPrice;
    // The evaluation gets a copy, and the volatility is read back out of it; the stored record
    // stays as it is. After a failure the row has no volatility, only the failure.
    CWarrant copy = stored;
    row.failure = EvaluateForShow(copy);
    if (row.failure == EvaluationFailure::None) {
        row.volatility = copy.m_Volatility;
    }
    return row;
}

QuotesHistory::~QuotesHistory() {
    Close();
}

void QuotesHistory::Finalize() {
    // Finalizing a null statement does nothing, so this also cleans up after a Prepare that
    // stopped halfway. Nulling the members lets it run again.
    for (sqlite3_stmt** s : {&m_FindByCode, &m_FindByTerms, &m_InsertWarrant, &m_RenameWarrant,
                             &m_PutQuote, &m_SelectQuotes, &m_Rank}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void QuotesHistory::Close() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is left, and the
    // connection would stay open.
    Finalize();
    if (m_Db != nullptr) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
}

HistoryResult QuotesHistory::Fault(HistoryFault fault) {
    // The message describes the connection's latest error, so it must be fetched before a ROLLBACK
    // or Close replaces or ends it. After a failed open, a null handle means SQLite could not
    // allocate one.
    HistoryResult result{fault, m_Db != nullptr ? sqlite3_errmsg(m_Db) : "out of memory"};
    return result;
}

HistoryResult QuotesHistory::FaultOf(int code) {
    // Extended result codes carry the primary code in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fault(HistoryFault::Locked);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Fault(HistoryFault::Damaged);
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Fault(HistoryFault::CannotOpen);
        default:
            return Fault(HistoryFault::WriteFailed);
    }
}

HistoryResult QuotesHistory::Open(const std::string& path, bool create) {
    Close();
    m_Path = path;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int code = sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr);
    if (code != SQLITE_OK) {
        // Without create, a file SQLite cannot open is taken as not there yet and is no fault. The
        // object stays closed, though: Rows is then empty and a transaction reports that the
        // history is not open.
        const bool missing = !create && (code & 0xff) == SQLITE_CANTOPEN;
        HistoryResult result = missing ? HistoryResult{} : FaultOf(code);
        Close();
        return result;
    }
    // A store never waits for another process: a locked history is told, not waited for.
    sqlite3_busy_timeout(m_Db, 0);
    // WAL keeps every committed store whole across a crash; NORMAL syncs at checkpoints only,
    // so a store costs no fsync of its own (the book's save is the durable copy).
    code = sqlite3_exec(m_Db,
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        "PRAGMA foreign_keys=ON;",
                        nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(m_Db, kSchema, nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK || !Prepare()) {
        HistoryResult result = FaultOf(code != SQLITE_OK ? code : sqlite3_errcode(m_Db));
        Close();
        return result;
    }
    return {};
}

bool QuotesHistory::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&m_FindByCode, "SELECT id FROM warrant WHERE code = ?1"},
        {&m_FindByTerms,
         "SELECT id FROM warrant WHERE name = ?1 AND kind = ?2 AND strike = ?3 AND expiry = ?4"},
        {&m_InsertWarrant,
         "INSERT INTO warrant(name, kind, strike, expiry, code) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&m_RenameWarrant,
         "UPDATE warrant SET name = ?1, kind = ?2, strike = ?3, expiry = ?4,"
         " code = coalesce(?5, code) WHERE id = ?6"},
        {&m_PutQuote,
         "INSERT OR REPLACE INTO quote(warrant, day, bid, ask, stock, volatility, failure)"
         " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"},
        {&m_SelectQuotes,
         "SELECT day, bid, ask, stock, volatility, failure FROM quote WHERE warrant = ?1"
         " ORDER BY day"},
        {&m_Rank,
         "SELECT count(volatility), sum(volatility < ?2), sum(volatility = ?2) FROM quote"
         " WHERE warrant = ?1 AND day > ?3 AND day < ?4"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(m_Db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> QuotesHistory::FindWarrant(const HistoryIdentity& identity) {
    std::optional<std::int64_t> found;
    // The code decides when it is found; the four terms are the fallback, which also finds a row
    // stored without a code.
    if (!identity.code.empty()) {
        BindText(m_FindByCode, 1, identity.code);
        if (sqlite3_step(m_FindByCode) == SQLITE_ROW) {
            found = sqlite3_column_int64(m_FindByCode, 0);
        }
        sqlite3_reset(m_FindByCode);
        sqlite3_clear_bindings(m_FindByCode);
        if (found) {
            return found;
        }
    }
    BindTerms(m_FindByTerms, identity, 1);
    if (sqlite3_step(m_FindByTerms) == SQLITE_ROW) {
        found = sqlite3_column_int64(m_FindByTerms, 0);
    }
    sqlite3_reset(m_FindByTerms);
    sqlite3_clear_bindings(m_FindByTerms);
    return found;
}

// The stored identity's row: its own, else before's rewritten to it (the warrant was renamed
// or corrected), else a new one.
std::optional<std::int64_t> QuotesHistory::ResolveWarrant(const HistoryIdentity& identity,
                                                          const HistoryIdentity* before) {
    if (std::optional<std::int64_t> id = FindWarrant(identity)) {
        return id;
    }
    if (before != nullptr && *before != identity && Near(*before, identity)) {
        if (std::optional<std::int64_t> old = FindWarrant(*before)) {
            // Rewriting the old row keeps its id, and quotes refer to the warrant by id, so the
            // days already recorded carry over to the new identity.
            BindTerms(m_RenameWarrant, identity, 1);
            BindCode(m_RenameWarrant, 5, identity.code);
            sqlite3_bind_int64(m_RenameWarrant, 6, *old);
            if (StepOnce(m_RenameWarrant) != SQLITE_DONE) {
                return std::nullopt;
            }
            return old;
        }
    }
    BindTerms(m_InsertWarrant, identity, 1);
    BindCode(m_InsertWarrant, 5, identity.code);
    if (StepOnce(m_InsertWarrant) != SQLITE_DONE) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(m_Db);
}

HistoryResult QuotesHistory::Record(const CWarrant& stored, const CWarrant* before) {
    const HistoryIdentity identity = IdentityOf(stored);
    if (before == nullptr) {
        return Record(identity, QuoteRowOf(stored));
    }
    const HistoryIdentity old = IdentityOf(*before);
    return Record(identity, QuoteRowOf(stored), &old);
}

// The table's key is warrant and day, so a second store for the same day replaces the first.
int QuotesHistory::PutQuote(std::int64_t warrant, const QuoteRow& row) {
    sqlite3_stmt* s = m_PutQuote;
    sqlite3_bind_int64(s, 1, warrant);
    sqlite3_bind_int(s, 2, row.day);
    sqlite3_bind_double(s, 3, row.bid);
    sqlite3_bind_double(s, 4, row.ask);
    sqlite3_bind_double(s, 5, row.stockPrice);
    // A missing volatility is stored as NULL, not 0, so that the percentile's count and sums pass
    // the day over.
    if (row.volatility) {
        sqlite3_bind_double(s, 6, *row.volatility);
    } else {
        sqlite3_bind_null(s, 6);
    }
    sqlite3_bind_int(s, 7, static_cast<int>(row.failure));
    return StepOnce(s);
}

template <class Writes>
HistoryResult QuotesHistory::InTransaction(Writes writes) {
    if (m_Db == nullptr) {
        return {HistoryFault::CannotOpen, "the history is not open"};
    }
    // IMMEDIATE takes the write lock here, before ResolveWarrant reads. As Open sets no busy
    // timeout, another writer makes this fail at once as Locked, not halfway through the writes.
    int code = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FaultOf(code);
    }
    // The callback must return SQLITE_DONE for success; another code, or a failed COMMIT, leads to
    // the rollback below.
    code = writes();
    if (code == SQLITE_DONE) {
        code = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            return {};
        }
    }
    HistoryResult result = FaultOf(code);
    sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

HistoryResult QuotesHistory::Record(const HistoryIdentity& identity, const QuoteRow& row,
                                    const HistoryIdentity* before) {
    HistoryEntry entry{identity, row, std::nullopt};
    if (before != nullptr) {
        entry.before = *before;
    }
    return RecordMany(std::span(&entry, 1));
}

int QuotesHistory::PutEntry(const HistoryEntry& entry) {
    if (entry.row.day == 0) {
        return SQLITE_DONE;  // a valuation date the calendar cannot name has no day to keep
    }
    const std::optional<std::int64_t> warrant =
        ResolveWarrant(entry.identity, entry.before ? &*entry.before : nullptr);
    return warrant ? PutQuote(*warrant, entry.row) : sqlite3_errcode(m_Db);
}

HistoryResult QuotesHistory::RecordMany(std::span<const HistoryEntry> entries) {
    if (std::ranges::none_of(entries, [](const HistoryEntry& e) { return e.row.day != 0; })) {
        return {};  // no day to keep: the file is not even touched
    }
    return InTransaction([&] {
        for (const HistoryEntry& entry : entries) {
            if (const int code = PutEntry(entry); code != SQLITE_DONE) {
                return code;
            }
        }
        return SQLITE_DONE;
    });
}

HistoryResult QuotesHistory::RecordDays(const HistoryIdentity& identity,
                                        const std::vector<QuoteRow>& rows) {
    return InTransaction([&] {
        // The warrant is resolved once for all the rows. No earlier identity is passed, so this
        // path does not rename a row.
        const std::optional<std::int64_t> warrant = ResolveWarrant(identity, nullptr);
        if (!warrant) {
            return sqlite3_errcode(m_Db);
        }
        for (const QuoteRow& row : rows) {
            if (row.day == 0) {
                continue;
            }
            if (const int code = PutQuote(*warrant, row); code != SQLITE_DONE) {
                return code;
            }
        }
        return SQLITE_DONE;
    });
}

std::vector<QuoteRow> QuotesHistory::Rows(const HistoryIdentity& identity) {
    std::vector<QuoteRow> rows;
    if (m_Db == nullptr) {
        return rows;
    }
    const std::optional<std::int64_t> warrant = FindWarrant(identity);
    if (!warrant) {
        return rows;
    }
    sqlite3_stmt* s = m_SelectQuotes;
    sqlite3_bind_int64(s, 1, *warrant);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QuoteRow row;
        row.day = sqlite3_column_int(s, 0);
        row.bid = sqlite3_column_double(s, 1);
        row.ask = sqlite3_column_double(s, 2);
        row.stockPrice = sqlite3_column_double(s, 3);
        // sqlite3_column_double would turn NULL into 0.0, so the type is tested first to keep such
        // a day's volatility empty.
        if (sqlite3_column_type(s, 4) != SQLITE_NULL) {
            row.volatility = sqlite3_column_double(s, 4);
        }
        row.failure = static_cast<EvaluationFailure>(sqlite3_column_int(s, 5));
        rows.push_back(row);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rows;
}

// Ranks a volatility among the warrant's recorded days of the year before day, with both ends left
// out: for 20240315, the days after 20230315 and before 20240315.
std::optional<double> QuotesHistory::VolatilityPercentile(const HistoryIdentity& identity, int day,
                                                          double volatility) {
    if (m_Db == nullptr || day == 0) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> warrant = FindWarrant(identity);
    if (!warrant) {
        return std::nullopt;
    }
    sqlite3_stmt* s = m_Rank;
    sqlite3_bind_int64(s, 1, *warrant);
    sqlite3_bind_double(s, 2, volatility);
    sqlite3_bind_int(s, 3, YearBefore(day));
    sqlite3_bind_int(s, 4, day);
    std::optional<double> percentile;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const std::int64_t days = sqlite3_column_int64(s, 0);
        // With no day that has a volatility the sums are NULL and the division would be by zero,
        // so the result stays empty.
        if (days > 0) {
            const double below = static_cast<double>(sqlite3_column_int64(s, 1));
            const double equal = static_cast<double>(sqlite3_column_int64(s, 2));
            // Days equal to the given volatility count half: with 4 days, 2 below and 1 equal, 100
            // * (2 + 0.5) / 4 = 62.5.
            percentile = 100.0 * (below + 0.5 * equal) / static_cast<double>(days);
        }
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return percentile;
}
