// Save and load of a full book: 1024 warrants with 22-character Japanese names and
// 55-character addresses, in a settings file on the machine's temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "WarrantBook.h"

namespace {

class BookFile {
  public:
    BookFile() {
        std::string folder = (std::filesystem::temp_directory_path() / "poterima-bench-XXXXXX");
        m_Folder = ::mkdtemp(folder.data()) ? folder : std::string();
        SetProfileFilePath(m_Folder + "/poterima.ini");
        m_Book->m_nWarrant = 0;
        for (int i = 0; i < MAX_WARRANT; ++i) {
            CWarrant w;
            // 22 characters: 18 of kanji and kana, then four digits.
            w.m_Name = "日経平均株価連動型コールワラント第" + std::to_string(1000 + i);
            w.m_URL =
                "https://www.example.co.jp/warrant/detail?code=" + std::to_string(100000000 + i);
            w.m_PriceL = 12.5 + i;
            w.m_PriceH = 13.5 + i;
            w.m_StockPrice = 10500.25;
            w.m_StrikePrice = 11000;
            w.m_Ratio = 0.001;
            w.m_InterestRate = 0.05;
            w.m_Dividend = 1.2;
            w.m_Kind = KindOfNumber(i % 2);
            // Dates spread over the years, as in a real book.
            w.m_Today = CTime(*LocalMidnight(2003, 1, 1 + i));
            w.m_Expiry = CTime(*LocalMidnight(2004, 1, 1 + 2 * i));
            m_Book->InsertAt(i, w);
        }
        m_Book->Save();
    }
    ~BookFile() {
        SetProfileFilePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    CWarrantBook& Book() { return *m_Book; }

  private:
    std::string m_Folder;
    std::unique_ptr<CWarrantBook> m_Book = std::make_unique<CWarrantBook>();
};

// One save after one edit, as the window saves when a field loses focus: re-read, apply,
// write the temporary file, flush it to disk, rename.
void BM_SaveFullBookAfterAnEdit(benchmark::State& state) {
    BookFile file;
    int edit = 0;
    for (auto _ : state) {
        file.Book().m_Warrant[edit % MAX_WARRANT].m_PriceL += 1;
        ++edit;
        const SaveResult result = file.Book().Save();
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveFullBookAfterAnEdit)->Unit(benchmark::kMillisecond);

// A save with nothing changed since the last one: no write at all.
void BM_SaveFullBookUnchanged(benchmark::State& state) {
    BookFile file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.Book().Save());
    }
}
BENCHMARK(BM_SaveFullBookUnchanged)->Unit(benchmark::kMillisecond);

void BM_LoadFullBook(benchmark::State& state) {
    BookFile file;
    auto loaded = std::make_unique<CWarrantBook>();
    for (auto _ : state) {
        loaded->Load();
        benchmark::DoNotOptimize(loaded->m_nWarrant);
    }
    if (loaded->m_nWarrant != MAX_WARRANT) {
        state.SkipWithError("the book did not load");
    }
}
BENCHMARK(BM_LoadFullBook)->Unit(benchmark::kMillisecond);

}  // namespace
