// Pictures of both graph windows for a sample call and put, and how long graph 2 takes to
// open for a 730-day warrant. Run by scripts/screenshot-graphs (under xvfb-run).
//
//   graphs_screenshot <output folder>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "DialogUnits.h"
#include "GraphTestSupport.h"
#include "MSChart.h"
#include "PathGraphDlg.h"
#include "PathGrid.h"
#include "ProfileFile.h"
#include "ScreenshotProgram.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"

namespace {

CWarrant SampleCall() {
    CWarrant w = SampleWarrant(0, 1000, 1100, 180);
    w.m_Name = "サンプル コール 1100円";
    w.m_PriceL = 4.5;
    w.m_PriceH = 5.5;
    return w;
}

CWarrant SamplePut() {
    CWarrant w = SampleWarrant(1, 1000, 900, 90);
    w.m_Name = "サンプル プット 900円";
    w.m_PriceL = 1.4;
    w.m_PriceH = 1.6;
    return w;
}

// Expects a window already shown. A wait that times out is only reported on stderr and the run
// goes on; the event pass afterwards handles what is still queued, so painting gets its turn
// before a grab or a timer reading.
void ShowAndWait(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
    }
    QApplication::processEvents();
}

// The dialog is a local that ends on return, while the book outlives it and is shared by the four
// pictures. False means the image could not be written.
template <class Dialog>
bool SavePicture(CWarrantBook& book, const CWarrant& warrant, const QString& path) {
    Dialog dialog(&book, warrant);
    dialog.Create();
    dialog.PlaceAndShow();
    ShowAndWait(dialog);
    // grab() renders the widget itself, so the picture has no window frame and no neighbouring
    // windows.
    const bool saved = dialog.grab().save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty. Nine
// values give index 4, the true middle; an even count would give the upper of the two middle
// values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from the "グラフ2" command of the main window to the graph window shown, for
// a 730-day warrant; for comparison an empty window with a chart control (what Qt's own
// window creation costs) and the engine's grid alone.
void MeasureOpening() {
    constexpr int kRuns = 9;
    // Declared before the main window so that the folder outlives it, and the path is set before
    // the window is built, so its settings stay in this throwaway folder.
    QTemporaryDir settings;
    SetProfileFilePath(settings.filePath("poterima.ini").toStdString());
    CSimulatorDlg main;
    main.Create();
    main.show();
    ShowAndWait(main);
    const CWarrant warrant = SampleWarrant(0, 1000, 1100, 730);
    main.m_Book.InsertAt(0, warrant);
    main.FillList();

    std::vector<double> graph, baseline, grid;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        main.OnGraph2();
        // The list only grows, closed windows included, so the window just opened is the last
        // entry, not entry 0.
        CPathGraphDlg& opened =
            *main.Windows().pathGraphs.At(main.Windows().pathGraphs.Count() - 1);
        ShowAndWait(opened);
        graph.push_back(timer.nsecsElapsed() / 1e6);
        opened.close();

        timer.start();
        auto empty = std::make_unique<CDialog>();
        auto* chart = new CMSChart(empty.get());
        empty->resize(400, 400);
        chart->resize(400, 400);
        empty->show();
        ShowAndWait(*empty);
        baseline.push_back(timer.nsecsElapsed() / 1e6);

        // Evaluated before the timer starts, so that only the grid computation is measured.
        CWarrant copy = warrant;
        copy.Evaluate();
        timer.start();
        const PathGrid rows =
            ComputePathGrid(copy, copy.m_Today, copy.m_MidPrice, static_cast<int>(copy.m_DaysLeft));
        grid.push_back(timer.nsecsElapsed() / 1e6);
        // Both end days have a row: days 0 to 730 make 731. A mismatch is printed but does not
        // change the exit code.
        if (rows.rows.size() != 731) {
            std::printf("unexpected grid of %zu rows\n", rows.rows.size());
        }
    }
    std::printf("graph 2, 730 days, command to window shown: median %.1f ms (min %.1f, max %.1f)\n",
                Median(graph), *std::min_element(graph.begin(), graph.end()),
                *std::max_element(graph.begin(), graph.end()));
    std::printf("  an empty window with a chart, shown: median %.1f ms\n", Median(baseline));
    std::printf("  the engine's grid alone (3655 solves): median %.1f ms\n", Median(grid));
}

}  // namespace

int main(int argc, char** argv) {
    PrepareScreenshots();
    QApplication app(argc, argv);
    const QDir out = ScreenshotFolder(argc, argv);

    auto book = std::make_unique<CWarrantBook>();
    book->m_WinGraphSX = book->m_WinGraph2SX = 640;
    book->m_WinGraphSY = book->m_WinGraph2SY = 480;
    bool ok = true;
    // &= does not short-circuit, so after one failed picture the others are still attempted, and
    // ok stays false.
    ok &= SavePicture<CValueGraphDlg>(*book, SampleCall(), out.filePath("graph1-call.png"));
    ok &= SavePicture<CValueGraphDlg>(*book, SamplePut(), out.filePath("graph1-put.png"));
    ok &= SavePicture<CPathGraphDlg>(*book, SampleCall(), out.filePath("graph2-call.png"));
    ok &= SavePicture<CPathGraphDlg>(*book, SamplePut(), out.filePath("graph2-put.png"));
    MeasureOpening();
    return ok ? 0 : 1;
}
