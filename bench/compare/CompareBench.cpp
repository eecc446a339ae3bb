// Speed of the comparison window over a full book of 1024 warrants: the window built and
// filled (offscreen), every row evaluated, a new order, the rows brought in step after one
// store, a scenario for the whole book (every row valued again), and pasted quotes for every
// warrant planned, and applied with the rows evaluated; the same 適用 in the main window (the
// book saved, the quotes history written, the window told). DoNotOptimize takes const
// references only (see bench/pricing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CompareDlg.h"
#include "CompareRows.h"
#include "LocalCalendar.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "QuoteMatch.h"
#include "QuotesDlg.h"
#include "QuotesHistory.h"
#include "Resources.h"
#include "SheetReading.h"
#include "SimulatorDlg.h"

namespace {

const CTime kToday{1705276800};

// 1024 warrants on three shares: calls and puts at strikes around each share price, expiries
// from a month to two years, a position on every third one, and a few quoted under their
// intrinsic value (no volatility fits them).
std::vector<CWarrant> FullBook() {
    const double shares[] = {1000, 4800, 23000};
    std::vector<CWarrant> book;
    for (int i = 0; i < 1024; ++i) {
        CWarrant w;
        const double S = shares[i % 3];
        w.m_Name = "銘柄 " + std::to_string(i);
        w.m_Kind = KindOfNumber(i % 2);
        w.m_StockPrice = S;
        w.m_StrikePrice = S * (0.8 + 0.05 * (i % 9));
        w.m_Ratio = 0.1;
        w.m_InterestRate = 0.1;
        w.m_Dividend = 1.0;
        w.m_Today = kToday;
        w.m_Expiry = kToday + CTimeSpan(std::int64_t{30 + (i * 7) % 700} * 86400);
        w.m_ForecastDate = kToday + CTimeSpan(std::int64_t{20} * 86400);
        const double quote = i % 50 == 49 ? 0.1 : S * 0.1 * (0.03 + 0.01 * (i % 7));
        w.m_PriceL = quote;
        w.m_PriceH = quote * 1.04;
        if (i % 3 == 0) {
            w.m_Quantity = 1000 * (1 + i % 5);
            w.m_CostPrice = quote * 0.9;
        }
        book.push_back(w);
    }
    return book;
}

// The same warrants in a book, as the main window holds them.
std::unique_ptr<CWarrantBook> FullWarrantBook() {
    auto book = std::make_unique<CWarrantBook>();
    for (const CWarrant& w : FullBook()) {
        book->InsertAt(book->m_nWarrant, w);
    }
    return book;
}

void BM_EvaluateAll(benchmark::State& state) {
    const std::vector<CWarrant> book = FullBook();
    for (auto _ : state) {
        CompareRows rows;
        const int evaluated = rows.Sync(book);
        benchmark::DoNotOptimize(evaluated);
    }
}
BENCHMARK(BM_EvaluateAll)->Unit(benchmark::kMillisecond);

void BM_Resort(benchmark::State& state) {
    CompareRows rows;
    rows.Sync(FullBook());
    bool ascending = true;
    for (auto _ : state) {
        rows.SortBy(CompareColumn::EffectiveGearing, ascending);
        ascending = !ascending;
        benchmark::DoNotOptimize(rows.Shown().data());
    }
}
BENCHMARK(BM_Resort)->Unit(benchmark::kMillisecond);

// A store changes one warrant: the rows are brought in step (one evaluation) and re-sorted.
void BM_OneStore(benchmark::State& state) {
    std::vector<CWarrant> book = FullBook();
    CompareRows rows;
    rows.Sync(book);
    rows.SortBy(CompareColumn::EffectiveGearing, false);
    int k = 0;
    for (auto _ : state) {
        book[512].m_PriceL = 10 + (k++ % 2);
        const int evaluated = rows.Sync(book);
        benchmark::DoNotOptimize(evaluated);
    }
}
BENCHMARK(BM_OneStore)->Unit(benchmark::kMillisecond);

// A new scenario: every held row valued at the shifted share price and date.
void BM_ScenarioRows(benchmark::State& state) {
    CompareRows rows;
    rows.Sync(FullBook());
    rows.SortBy(CompareColumn::ScenarioGain, false);
    int k = 0;
    for (auto _ : state) {
        rows.SetScenario(CompareScenario{-5.0 - (k++ % 2), kToday + CTimeSpan(30 * 86400)});
        benchmark::DoNotOptimize(rows.Shown().data());
    }
}
BENCHMARK(BM_ScenarioRows)->Unit(benchmark::kMillisecond);

// What the user waits for after F6: the window built, every row evaluated and the table
// filled and laid out, before it is shown.
void BM_WindowBuiltAndFilled(benchmark::State& state) {
    const auto book = FullWarrantBook();
    for (auto _ : state) {
        CCompareDlg window(book.get(), {});
        window.Create();
        auto* view = window.findChild<QTableView*>(QStringLiteral("compareTable"));
        view->resize(1200, 600);
        benchmark::DoNotOptimize(view->horizontalHeader());
    }
}
BENCHMARK(BM_WindowBuiltAndFilled)->Unit(benchmark::kMillisecond);

// F6 to painted: the window built, filled, placed and shown as the main window opens it, and
// its first picture drawn (offscreen, the whole window at its stored size).
void BM_WindowShownAndPainted(benchmark::State& state) {
    const auto book = FullWarrantBook();
    for (auto _ : state) {
        CCompareDlg window(book.get(), {});
        window.Create();
        window.PlaceAndShow();
        QCoreApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_WindowShownAndPainted)->Unit(benchmark::kMillisecond);

// The window's share of one store: the rows in step and the view told (a full book open).
void BM_WindowOneStore(benchmark::State& state) {
    const auto book = FullWarrantBook();
    CCompareDlg window(book.get(), {});
    window.Create();
    window.findChild<QTableView*>(QStringLiteral("compareTable"))
        ->sortByColumn(static_cast<int>(CompareColumn::EffectiveGearing), Qt::DescendingOrder);
    int k = 0;
    for (auto _ : state) {
        book->m_Warrant[512].m_PriceL = 10 + (k++ % 2);
        window.OnBookChanged();
    }
}
BENCHMARK(BM_WindowOneStore)->Unit(benchmark::kMillisecond);

// A change typed into 株価変化[%] with a date given, the window open on a full book sorted by
// 想定損益: every row valued again, the order and the view brought in step.
void BM_WindowScenarioChange(benchmark::State& state) {
    auto book = std::make_unique<CWarrantBook>();
    for (const CWarrant& w : FullBook()) {
        book->InsertAt(book->m_nWarrant, w);
    }
    CCompareDlg window(book.get(), {});
    window.Create();
    window.findChild<QTableView*>(QStringLiteral("compareTable"))
        ->sortByColumn(static_cast<int>(CompareColumn::ScenarioGain), Qt::DescendingOrder);
    window.findChild<QCheckBox*>(QStringLiteral("compareScenarioDateGiven"))->click();
    auto* change = window.findChild<QLineEdit*>(QStringLiteral("compareScenarioChange"));
    int k = 0;
    for (auto _ : state) {
        change->setText(k++ % 2 ? QStringLiteral("-10") : QStringLiteral("5"));
        emit change->editingFinished();
    }
}
BENCHMARK(BM_WindowScenarioChange)->Unit(benchmark::kMillisecond);
// An evening's quotes for the whole book, as a broker's page copies them: code, name, bid, ask,
// share price, one row per warrant.
std::string QuotesForEveryWarrant(std::vector<CWarrant>& book) {
    std::string text = "コード\t銘柄名\t買気配\t売気配\t株価\n";
    for (std::size_t i = 0; i < book.size(); ++i) {
        book[i].m_Code = std::to_string(1000 + i);
        text += book[i].m_Code + "\t" + book[i].m_Name + "\t" +
                std::to_string(book[i].m_PriceL + 0.5) + "\t" +
                std::to_string(book[i].m_PriceH + 0.5) + "\t2,500円\n";
    }
    return text;
}

// The preview's work without its widgets: the text read into cells, the columns guessed, every
// row matched and its changes planned.
void BM_QuotesPlanned(benchmark::State& state) {
    std::vector<CWarrant> book = FullBook();
    const std::string text = QuotesForEveryWarrant(book);
    for (auto _ : state) {
        const QuoteCells cells = ReadSheetText(text);
        const QuoteLayout layout = GuessQuoteLayout(cells, book, ReadQuoteDate);
        const QuotePlan plan = PlanQuotes(cells, layout, book, {kToday, ReadQuoteDate});
        const std::size_t planned = plan.rows.size();
        benchmark::DoNotOptimize(planned);
    }
}
BENCHMARK(BM_QuotesPlanned)->Unit(benchmark::kMillisecond);

// The preview dialog built and filled for the same paste (offscreen).
void BM_QuotesPreviewBuilt(benchmark::State& state) {
    std::vector<CWarrant> book = FullBook();
    const std::string text = QuotesForEveryWarrant(book);
    for (auto _ : state) {
        CQuotesDlg preview(ReadSheetText(text), book, kToday);
        const std::size_t changes = preview.Records().size();
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_QuotesPreviewBuilt)->Unit(benchmark::kMillisecond);

// 適用's work on the rows: every warrant's new record evaluated (the rows brought in step).
void BM_QuotesAppliedAndEvaluated(benchmark::State& state) {
    std::vector<CWarrant> book = FullBook();
    const std::string text = QuotesForEveryWarrant(book);
    const QuoteCells cells = ReadSheetText(text);
    const QuotePlan plan = PlanQuotes(cells, GuessQuoteLayout(cells, book, ReadQuoteDate), book,
                                      {kToday, ReadQuoteDate});
    for (auto _ : state) {
        state.PauseTiming();
        CompareRows rows;
        rows.Sync(book);
        std::vector<CWarrant> applied = book;
        state.ResumeTiming();
        for (const PastedRow* row : plan.Changes()) {
            applied[static_cast<std::size_t>(row->bookIndex)] = row->updated;
        }
        rows.Sync(applied);
        const std::size_t shown = rows.Rows().size();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_QuotesAppliedAndEvaluated)->Unit(benchmark::kMillisecond);

// 銘柄比較 told of a new history day for every warrant: once for the whole paste (as the main
// window tells it), or once per warrant (each re-sorting the rows and refreshing the view).
void BM_WindowHistoryRecorded(benchmark::State& state) {
    const auto book = FullWarrantBook();
    CCompareDlg window(book.get(), {});
    window.Create();
    window.findChild<QTableView*>(QStringLiteral("compareTable"))
        ->sortByColumn(static_cast<int>(CompareColumn::EffectiveGearing), Qt::DescendingOrder);
    std::vector<int> all(static_cast<std::size_t>(book->m_nWarrant));
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    const bool oneByOne = state.range(0) != 0;
    for (auto _ : state) {
        if (oneByOne) {
            for (int i : all) {
                window.OnHistoryRecorded({i});
            }
        } else {
            window.OnHistoryRecorded(all);
        }
    }
}
BENCHMARK(BM_WindowHistoryRecorded)
    ->ArgName("one_by_one")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The evening's quotes as a broker's page copies them, a little up or down from the book's.
std::string EveningQuotes(const std::vector<CWarrant>& book, int evening) {
    const double move = evening % 2 == 0 ? 1.0 : 1.01;
    std::string text = "コード\t銘柄名\t買気配\t売気配\t株価\n";
    for (const CWarrant& w : book) {
        text += w.m_Code + "\t" + w.m_Name + "\t" + std::to_string(w.m_PriceL * move) + "\t" +
                std::to_string(w.m_PriceH * move) + "\t" + std::to_string(w.m_StockPrice * move) +
                "\n";
    }
    return text;
}

// A settings folder of its own for the main window, gone with it.
class BenchFolder {
  public:
    BenchFolder() {
        std::string folder = (std::filesystem::temp_directory_path() / "poterima-bench-XXXXXX");
        m_Path = ::mkdtemp(folder.data()) ? folder : std::string();
        SetProfileFilePath(m_Path + "/poterima.ini");
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string File(const char* name) const { return m_Path + "/" + name; }

  private:
    std::string m_Path;
};

// 適用 of the evening's quotes for the whole book in the main window, 銘柄比較 open: every
// warrant stored as one undo step, the book saved (both fsyncs), every warrant's day written to
// the quotes history in one transaction, and 銘柄比較 brought in step. The preview is built with
// the clock stopped. Arg 1: the history is damaged (told once, then left alone), so the apply
// costs what it did before the history was written.
void BM_PasteAppliedInTheMainWindow(benchmark::State& state) {
    const BenchFolder folder;
    if (state.range(0) != 0) {
        std::ofstream(folder.File(kHistoryFileName), std::ios::binary) << std::string(4096, 'z');
    }
    SetMessageBoxHandler([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    std::vector<CWarrant> book = FullBook();
    // Valued today, so that the pasted quotes (dated today) solve as they would.
    const std::optional<LocalDate> date = LocalDateOf(CTime::GetCurrentTime().GetTime());
    const CTime today(*LocalMidnight(date->year, date->month, date->day));
    for (CWarrant& w : book) {
        w.m_Expiry = today + (w.m_Expiry - w.m_Today);
        w.m_ForecastDate = today + (w.m_ForecastDate - w.m_Today);
        w.m_Today = today;
    }
    for (std::size_t i = 0; i < book.size(); ++i) {
        book[i].m_Code = std::to_string(1000 + i);
    }
    auto main = std::make_unique<CSimulatorDlg>();
    main->Create();
    main->show();
    for (const CWarrant& w : book) {
        main->m_Book.InsertAt(main->m_Book.m_nWarrant, w);
    }
    main->FillList();
    main->OnCommand(ID_COMPARE);
    CCompareDlg* window = main->Windows().Compare();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each paste differs from the last: every warrant is stored again.
        QApplication::clipboard()->setText(QString::fromStdString(EveningQuotes(book, ++k)));
        window->OnPasteQuotes();
        auto* preview = window->findChild<CQuotesDlg*>();
        QPushButton* apply = nullptr;
        for (QPushButton* b : preview->findChildren<QPushButton*>()) {
            apply = b->text() == QStringLiteral("適用") ? b : apply;
        }
        state.ResumeTiming();
        apply->click();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["warrants"] = main->m_Book.m_nWarrant;
    main.reset();
    SetMessageBoxHandler({});
}
BENCHMARK(BM_PasteAppliedInTheMainWindow)
    ->ArgName("history_damaged")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
