// Pictures of the comparison window over a book of 21 warrants on three shares, a few held, in
// a window 1240 px wide (a 1280 px screen): sorted by effective gearing, under a scenario for
// the whole book, then filtered to one share's calls, the preview of pasted quotes, and the
// preview of the window's own CSV read back with new warrants. Run by
// scripts/screenshot-compare (under xvfb-run with openbox).
//
//   compare_screenshot <output folder> [suffix]
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "CompareDlg.h"
#include "DateTimeCtrl.h"
#include "DialogUnits.h"
#include "QuotesDlg.h"
#include "ScreenshotProgram.h"

namespace {

// A fixed day in place of the clock keeps the days to expiry the same on each run.
const CTime kToday{1766620800};  // 2025-12-25 00:00 UTC

// One row of the table below, filled by position, so the order of the fields must match the
// braces. kind is 0 for a call and 1 for a put.
struct Sample {
    const char* name;
    int kind;
    double stock, strike, days, bid, ask;
    double quantity, cost;  // 0: not held
};

// Three shares, each with calls and puts at several strikes and expiries; a few held.
const Sample kSamples[] = {
    {"ソニーG コール 3000円 3月", 0, 3400, 3000, 85, 45.5, 46.5, 0, 0},
    {"ソニーG コール 3500円 3月", 0, 3400, 3500, 85, 14.2, 14.8, 5000, 11.8},
    {"ソニーG コール 4000円 6月", 0, 3400, 4000, 175, 8.1, 8.6, 0, 0},
    {"ソニーG コール 4500円 6月", 0, 3400, 4500, 175, 2.9, 3.2, 20000, 4.1},
    {"ｿﾆｰG ｺｰﾙ 3800円 9月", 0, 3400, 3800, 265, 17.3, 18.1, 0, 0},
    {"ソニーG プット 3000円 3月", 1, 3400, 3000, 85, 5.1, 5.5, 0, 0},
    {"ソニーG プット 3200円 6月", 1, 3400, 3200, 175, 13.0, 13.8, 3000, 15.2},
    {"トヨタ コール 2800円 3月", 0, 2950, 2800, 85, 22.4, 23.0, 0, 0},
    {"トヨタ コール 3000円 3月", 0, 2950, 3000, 85, 11.1, 11.5, 8000, 9.3},
    {"トヨタ コール 3300円 6月", 0, 2950, 3300, 175, 6.2, 6.6, 0, 0},
    {"トヨタ コール 3600円 9月", 0, 2950, 3600, 265, 3.6, 3.9, 0, 0},
    {"トヨタ プット 2800円 3月", 1, 2950, 2800, 85, 5.9, 6.3, 0, 0},
    {"トヨタ プット 2600円 6月", 1, 2950, 2600, 175, 4.4, 4.8, 0, 0},
    {"トヨタ プット 3200円 3月", 1, 2950, 3200, 85, 5, 5, 0, 0},  // under its intrinsic value
    {"任天堂 コール 9000円 3月", 0, 9600, 9000, 85, 94, 97, 0, 0},
    {"任天堂 コール 10000円 3月", 0, 9600, 10000, 85, 36, 38, 1000, 52},
    {"任天堂 コール 11000円 6月", 0, 9600, 11000, 175, 25, 27, 0, 0},
    {"任天堂 コール 12000円 9月", 0, 9600, 12000, 265, 21, 23, 0, 0},
    {"任天堂 プット 9000円 3月", 1, 9600, 9000, 85, 23, 25, 0, 0},
    {"任天堂 プット 8500円 6月", 1, 9600, 8500, 175, 30, 32, 2000, 26},
    {"任天堂 プット 8000円 9月", 1, 9600, 8000, 265, 28, 30, 0, 0},
};

void FillBook(CWarrantBook& book) {
    for (const Sample& s : kSamples) {
        CWarrant w;
        w.m_Name = s.name;
        w.m_Kind = KindOfNumber(s.kind);
        w.m_StockPrice = s.stock;
        w.m_StrikePrice = s.strike;
        w.m_Ratio = 0.1;
        w.m_InterestRate = 0.5;
        w.m_Dividend = 1.5;
        w.m_Today = kToday;
        w.m_Expiry = kToday + CTimeSpan(static_cast<std::int64_t>(s.days) * 86400);
        w.m_PriceL = s.bid;
        w.m_PriceH = s.ask;
        // A forecast a month on, the share 5 % up, for the held ones but the last; the others
        // as a load prepares them (no forecast).
        w.m_ForecastDate = kToday;
        w.m_ForecastStockPrice = s.stock;
        if (s.quantity > 0 && s.quantity != 2000) {
            w.m_ForecastDate = kToday + CTimeSpan(std::int64_t{30} * 86400);
            w.m_ForecastMode = kGivenStockChange;
            w.m_ForecastStockChange = 5;
        }
        if (s.quantity > 0) {
            w.m_Quantity = s.quantity;
            w.m_CostPrice = s.cost;
        }
        book.InsertAt(book.m_nWarrant, w);
    }
}

// Lets pending events run first, so that a sort, filter or scroll just made is in the picture. The
// result is false when the file can't be written, for instance because the folder doesn't exist;
// nothing here creates it.
bool Save(QWidget& window, const QDir& out, const QString& name) {
    QApplication::processEvents();
    const QString path = out.filePath(name);
    const bool saved = window.grab().save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareScreenshots();
    QApplication app(argc, argv);
    const QDir out = ScreenshotFolder(argc, argv);
    const QString suffix = ScreenshotSuffix(argc, argv);
    auto book = std::make_unique<CWarrantBook>();
    FillBook(*book);
    book->m_WinCompareX = 20;
    book->m_WinCompareY = 20;
    book->m_WinCompareSX = 1240;
    book->m_WinCompareSY = 640;
    CCompareDlg window(book.get(), {});
    window.Create();
    window.PlaceAndShow();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
    }
    auto* view = window.findChild<QTableView*>(QStringLiteral("compareTable"));
    view->sortByColumn(static_cast<int>(CompareColumn::EffectiveGearing), Qt::DescendingOrder);
    bool ok = Save(window, out, QStringLiteral("compare-sorted%1.png").arg(suffix));
    // The whole book 10 % down, valued a month on.
    auto* change = window.findChild<QLineEdit*>(QStringLiteral("compareScenarioChange"));
    change->setText(QStringLiteral("-10"));
    emit change->editingFinished();
    window.findChild<QCheckBox*>(QStringLiteral("compareScenarioDateGiven"))->click();
    auto* date = window.findChild<DateTimeCtrl*>(QStringLiteral("compareScenarioDate"));
    date->SetTime(date->GetTime().addDays(30));
    view->sortByColumn(static_cast<int>(CompareColumn::ScenarioGain), Qt::DescendingOrder);
    ok &= Save(window, out, QStringLiteral("compare-scenario%1.png").arg(suffix));
    change->setText(QString());
    emit change->editingFinished();
    window.findChild<QCheckBox*>(QStringLiteral("compareScenarioDateGiven"))->click();
    window.findChild<QLineEdit*>(QStringLiteral("compareFilter"))->setText(QStringLiteral("ｿﾆｰ"));
    for (QRadioButton* radio : window.findChildren<QRadioButton*>()) {
        if (radio->text() == QStringLiteral("コール")) {
            radio->click();
        }
    }
    // Scrolled to the position's columns; the names stay in sight.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    ok &= Save(window, out, QStringLiteral("compare-filtered%1.png").arg(suffix));
    // The preview of an evening's quotes pasted from a broker's page.
    window.OpenQuotes({{"銘柄名", "買気配", "売気配", "株価"},
                       {"ソニーG コール 3500円 3月", "15.1", "15.6", "3,450"},
                       {"ソニーG コール 4500円 6月", "3.1", "3.4", "3,450"},
                       {"トヨタ コール 3000円 3月", "10.4", "10.9", "2,930"},
                       {"任天堂 コール 10000円 3月", "－", "39", "9,650円"},
                       {"任天堂 プット 8500円 6月", "29", "31", "9650"},
                       {"キーエンス コール", "12", "13", "61,000"}});
    if (auto* preview = window.findChild<CQuotesDlg*>()) {
        preview->resize(900, 360);
        ok &= Save(*preview, out, QStringLiteral("compare-quotes%1.png").arg(suffix));
        preview->close();
        QCoreApplication::processEvents();
    }
    // The window's own CSV edited in a spreadsheet: a quote changed, a warrant renamed, one
    // added by hand, one with a strike it cannot read; the box ticked.
    window.OpenQuotes(
        {{"名称", "種別", "原資産価値", "行使価格", "残り日数", "買値", "売値", "数量", "取得単価",
          "銘柄コード"},
         {"ソニーG コール 3500円 3月", "コール", "3400.0", "3500.0", "85", "14.60", "14.80", "5000",
          "11.80", ""},
         {"ソニーG コール 4000円 6月（新）", "コール", "3400.0", "4000.0", "175", "8.10", "8.60",
          "", "", ""},
         {"合計", "", "", "", "", "", "", "", "", ""},
         {"キーエンス コール 70000円 6月", "コール", "61000", "70000", "170", "12", "13", "1000",
          "11.5", "K6861"},
         {"キーエンス プット 50000円 6月", "プット", "61000", "－", "170", "9", "10", "", "", ""}});
    if (auto* preview = window.findChild<CQuotesDlg*>()) {
        preview->resize(900, 380);
        if (auto* add = preview->findChild<QCheckBox*>(QStringLiteral("quotesAddNew"))) {
            add->click();
        }
        ok &= Save(*preview, out, QStringLiteral("compare-quotes-new%1.png").arg(suffix));
    }
    return ok ? 0 : 1;
}
