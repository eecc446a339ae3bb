// The quotes history at its full size: five years of trading days (1300) for 1024 warrants,
// about 1.33 million rows, in a file on the machine's temp folder (built once per run, its size
// reported as a counter). One store's history write, a paste's write of every warrant's day,
// one warrant's 履歴 window opened (offscreen), and IV位置 for all 1024 warrants.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HistoryDlg.h"
#include "LocalCalendar.h"
#include "QuotesHistory.h"
#include "WarrantBook.h"

namespace {

constexpr int kDays = 1300;

CWarrant Warrant(int i, CTime today) {
    CWarrant w;
    w.m_Name = "日経平均株価連動型コールワラント第" + std::to_string(1000 + i);
    w.m_PriceL = 12.5;
    w.m_PriceH = 13.5;
    w.m_StockPrice = 10500.25;
    w.m_StrikePrice = 11000 + i;
    w.m_Ratio = 0.01;
    w.m_InterestRate = 0.05;
    w.m_Dividend = 1.2;
    w.m_Today = today;
    w.m_Expiry = CTime(*LocalMidnight(2032, 6, 1));
    w.m_ForecastDate = today;
    return w;
}

// The last recorded day: the warrants' valuation date.
CTime Today() {
    return CTime(*LocalMidnight(2027, 1, 4));
}

class HistoryFile {
  public:
    HistoryFile() {
        std::string folder = (std::filesystem::temp_directory_path() / "poterima-bench-XXXXXX");
        m_Folder = ::mkdtemp(folder.data()) ? folder : std::string();
        m_History.Open(m_Folder + "/" + kHistoryFileName, true);
        RefreshLocalTimeZone();
        for (int i = 0; i < MAX_WARRANT; ++i) {
            std::vector<QuoteRow> rows;
            rows.reserve(kDays);
            for (int d = kDays; d >= 1; --d) {
                // Trading days: five of every seven calendar days back from today.
                const int back = d / 5 * 7 + d % 5;
                QuoteRow row;
                row.day = LocalDayNumber(CTime(*LocalDaysLater(Today().GetTime(), -back)));
                row.bid = 10 + (d * 7 + i) % 50 * 0.1;
                row.ask = row.bid + 1;
                row.stockPrice = 10000 + (d * 13 + i) % 900;
                row.volatility = 20 + (d * 31 + i * 7) % 300 * 0.1;
                rows.push_back(row);
            }
            m_History.RecordDays(IdentityOf(Warrant(i, Today())), rows);
        }
        m_Book->m_nWarrant = MAX_WARRANT;
        for (int i = 0; i < MAX_WARRANT; ++i) {
            m_Book->m_Warrant[i] = Warrant(i, Today());
        }
    }
    ~HistoryFile() {
        m_History.Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    QuotesHistory& History() { return m_History; }
    CWarrantBook& Book() { return *m_Book; }
    double Bytes() const {
        std::error_code ignored;
        double bytes = 0;
        for (const char* suffix : {"", "-wal"}) {
            const auto size =
                std::filesystem::file_size(m_Folder + "/" + kHistoryFileName + suffix, ignored);
            bytes += ignored ? 0 : static_cast<double>(size);
        }
        return bytes;
    }

  private:
    std::string m_Folder;
    QuotesHistory m_History;
    std::unique_ptr<CWarrantBook> m_Book = std::make_unique<CWarrantBook>();
};

HistoryFile& File() {
    static HistoryFile file;
    return file;
}

// One store's history write: the stored warrant evaluated and today's row replaced, in one
// transaction.
void BM_StoreWrite(benchmark::State& state) {
    HistoryFile& file = File();
    CWarrant w = file.Book().m_Warrant[512];
    int k = 0;
    for (auto _ : state) {
        w.m_PriceL = 12 + (++k % 10) * 0.05;
        benchmark::DoNotOptimize(file.History().Record(w, &w));
    }
    state.counters["file_MB"] = file.Bytes() / 1e6;
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond);

// Pasted quotes for the whole book applied: every warrant evaluated and its row of the day
// replaced, all in one transaction, as the main window records them after the book's save.
void BM_PasteWrite(benchmark::State& state) {
    HistoryFile& file = File();
    std::vector<CWarrant> stored(file.Book().m_Warrant, file.Book().m_Warrant + MAX_WARRANT);
    int k = 0;
    for (auto _ : state) {
        ++k;
        std::vector<HistoryEntry> entries;
        entries.reserve(stored.size());
        for (CWarrant& w : stored) {
            w.m_PriceL = 12 + (k % 10) * 0.05;
            entries.push_back({IdentityOf(w), QuoteRowOf(w), IdentityOf(w)});
        }
        benchmark::DoNotOptimize(file.History().RecordMany(entries));
    }
    state.counters["file_MB"] = file.Bytes() / 1e6;
}
BENCHMARK(BM_PasteWrite)->Unit(benchmark::kMillisecond);

// The same write alone: the rows made beforehand (what SQLite costs of it).
void BM_PasteWriteRowsGiven(benchmark::State& state) {
    HistoryFile& file = File();
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < MAX_WARRANT; ++i) {
        const CWarrant& w = file.Book().m_Warrant[i];
        entries.push_back({IdentityOf(w), QuoteRowOf(w), IdentityOf(w)});
    }
    int k = 0;
    for (auto _ : state) {
        ++k;
        for (HistoryEntry& entry : entries) {
            entry.row.bid = 12 + (k % 10) * 0.05;
        }
        benchmark::DoNotOptimize(file.History().RecordMany(entries));
    }
}
BENCHMARK(BM_PasteWriteRowsGiven)->Unit(benchmark::kMillisecond);

// One warrant's 履歴 window: its 1300 days read, both charts built, the window shown.
void BM_WindowOpened(benchmark::State& state) {
    HistoryFile& file = File();
    for (auto _ : state) {
        CHistoryDlg window(&file.Book(), file.Book().m_Warrant[300], {}, &file.History());
        window.Create();
        window.PlaceAndShow();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.Points().size());
        window.close();
    }
}
BENCHMARK(BM_WindowOpened)->Unit(benchmark::kMillisecond);

// IV位置 of every warrant: each one's identity found and its past year ranked.
void BM_VolatilityPositionAll(benchmark::State& state) {
    HistoryFile& file = File();
    const int today = LocalDayNumber(Today());
    for (auto _ : state) {
        for (int i = 0; i < MAX_WARRANT; ++i) {
            const CWarrant& w = file.Book().m_Warrant[i];
            benchmark::DoNotOptimize(
                file.History().VolatilityPercentile(IdentityOf(w), today, 25.0 + i % 10));
        }
    }
}
BENCHMARK(BM_VolatilityPositionAll)->Unit(benchmark::kMillisecond);

}  // namespace
