// Pictures of both tabs of the price table for a sample call and put. Run by
// scripts/screenshot-table (under xvfb-run).
//
//   table_screenshot <output folder>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <memory>

#include "DialogUnits.h"
#include "PriceTableDlg.h"
#include "ScreenshotProgram.h"
#include "TableTestSupport.h"

namespace {

// Only the name differs from the worked call, so the pictures use the same quotes, strike and
// dates as the window tests.
CWarrant SampleCall() {
    CWarrant w = WorkedCall();
    w.m_Name = "サンプル コール 1100円";
    return w;
}

CWarrant SamplePut() {
    CWarrant w = WorkedPut();
    w.m_Name = "サンプル プット 900円";
    return w;
}

// Returns false if either picture could not be saved; a failed first tab does not stop the second
// from being tried.
bool SavePictures(CWarrantBook& book, const CWarrant& warrant, const QDir& out,
                  const QString& kind) {
    CPriceTableDlg dialog(&book, warrant);
    dialog.Create();
    dialog.PlaceAndShow();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        std::fprintf(stderr, "window not exposed\n");
    }
    bool ok = true;
    // The order must match the tab indexes of the dialog, since the loop index picks both the page
    // and its file name: tab 1 with kind "put" gives table-date-put.png.
    const char* tabs[] = {"volatility", "date"};
    for (int tab = 0; tab < 2; ++tab) {
        dialog.findChild<QTabWidget*>()->setCurrentIndex(tab);
        // Lets pending layout and paint events of the page switch run before the grab.
        QApplication::processEvents();
        const QString path = out.filePath(QStringLiteral("table-%1-%2.png").arg(tabs[tab], kind));
        const bool saved = dialog.grab().save(path, "PNG");
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok &= saved;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the QApplication exists, so nothing in it may need one.
    PrepareScreenshots();
    QApplication app(argc, argv);
    const QDir out = ScreenshotFolder(argc, argv);
    auto book = std::make_unique<CWarrantBook>();
    bool ok = SavePictures(*book, SampleCall(), out, QStringLiteral("call"));
    // The call stands on the right of &=, so the put is drawn even after the call's pictures
    // failed.
    ok &= SavePictures(*book, SamplePut(), out, QStringLiteral("put"));
    return ok ? 0 : 1;
}
