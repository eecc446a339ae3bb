// Pictures of the 履歴 window: a held call's year of recorded days (volatility and share price,
// mid and the position's gain), the pointer on the charts so the readout shows. Run by
// scripts/screenshot-history under xvfb-run with openbox, in the style and scale it is given.
//
//   history_screenshot <output folder> <suffix>
#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <memory>

#include "DialogUnits.h"
#include "HistoryCharts.h"
#include "HistoryDlg.h"
#include "LocalCalendar.h"
#include "QuotesHistory.h"
#include "ScreenshotProgram.h"

namespace {

CWarrant HeldCall(CTime today) {
    CWarrant w;
    w.m_Name = "ソニーG コール 3500円 6月";
    w.m_StockPrice = 3400;
    w.m_StrikePrice = 3500;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.5;
    w.m_Dividend = 1.5;
    w.m_Today = today;
    w.m_Expiry = CTime(*LocalDaysLater(today.GetTime(), 175));
    w.m_ForecastDate = today;
    w.m_PriceL = 14.2;
    w.m_PriceH = 14.8;
    w.m_Quantity = 5000;
    w.m_CostPrice = 11.8;
    return w;
}

// The day `back` days before the held warrant's: the share wandering, the volatility with it,
// the quotes priced by the engine at that day's volatility.
QuoteRow DayBefore(const CWarrant& held, int back) {
    const CTime day(*LocalDaysLater(held.m_Today.GetTime(), -back));
    CWarrant w = held;
    w.m_Today = day;
    w.m_StockPrice = 3200 + 250 * std::sin(back / 40.0) + 60 * std::sin(back / 7.0);
    const double volatility = 31 + 6 * std::sin(back / 55.0) + 2 * std::cos(back / 9.0);
    const double mid = w.ValueAt(volatility, w.m_StockPrice);
    QuoteRow row;
    row.day = LocalDayNumber(day);
    row.bid = std::round((mid - 0.3) * 10) / 10;
    row.ask = row.bid + 0.6;
    row.stockPrice = std::round(w.m_StockPrice);
    row.volatility = volatility;
    return row;
}

// A year of trading days before the held warrant's.
void RecordYear(QuotesHistory& history, const CWarrant& held) {
    std::vector<QuoteRow> rows;
    for (int back = 365; back >= 1; --back) {
        const CTime day(*LocalDaysLater(held.m_Today.GetTime(), -back));
        const int weekday = QDateTime::fromSecsSinceEpoch(day.GetTime()).date().dayOfWeek();
        if (weekday > 5) {
            continue;
        }
        rows.push_back(DayBefore(held, back));
    }
    history.RecordDays(IdentityOf(held), rows);
}

}  // namespace

int main(int argc, char** argv) {
    PrepareScreenshots();
    QApplication app(argc, argv);
    const QDir out = ScreenshotFolder(argc, argv);
    const QString suffix = ScreenshotSuffix(argc, argv);
    QTemporaryDir folder;
    RefreshLocalTimeZone();
    CWarrant held = HeldCall(CTime(*LocalMidnight(2027, 1, 4)));
    const QuoteRow today = DayBefore(held, 0);
    held.m_PriceL = today.bid;
    held.m_PriceH = today.ask;
    held.m_StockPrice = today.stockPrice;
    QuotesHistory history;
    history.Open(folder.filePath(QString::fromLatin1(kHistoryFileName)).toStdString(), true);
    RecordYear(history, held);

    auto book = std::make_unique<CWarrantBook>();
    book->m_WinHistoryX = 20;
    book->m_WinHistoryY = 20;
    CHistoryDlg window(book.get(), held, {}, &history);
    window.Create();
    window.PlaceAndShow();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
    }
    QTest::qWait(300);
    // The pointer over the upper chart, two thirds along.
    QChartView* view = window.Charts()->VolatilityView();
    const QPoint at(view->viewport()->width() * 2 / 3, view->viewport()->height() / 2);
    QTest::mouseMove(view->viewport(), at);
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::qWait(300);  // the readout painted onto the screen
    const QString path = out.filePath(QStringLiteral("history%1.png").arg(suffix));
    // From the screen, so that the title bar (and the percentile in it) is in the picture.
    const QRect frame = window.frameGeometry();
    const bool saved = window.screen()
                           ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                           .save(path, "PNG");
    std::printf("%s %s  %s\n", saved ? "wrote" : "FAILED", qPrintable(path),
                qPrintable(window.windowTitle()));
    return saved ? 0 : 1;
}
