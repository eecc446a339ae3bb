// Pictures of the main window, graph 1 with its pointer readout, the About box, a marked
// spread and a refused date as a user sees them on a desktop, window manager frame included, for
// scripts/screenshot-desktop (run under xvfb-run with a window manager; the style and scale come
// from the environment).
//
//   poterima_desktop_screenshots <output folder> <name suffix>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "AboutDlg.h"
#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "FieldLook.h"
#include "GraphDlg.h"
#include "MSChart.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"
#include "WarrantBook.h"

namespace {

CTime DaysFromToday(int days) {
    const QDateTime midnight(QDate::currentDate().addDays(days), QTime(0, 0));
    return FromQDateTime(midnight);
}

// A call on a 48,350-yen share, its forecast asking where the share must stand for the
// warrant to lose half its value.
CWarrant SampleWarrant() {
    CWarrant w;
    w.m_Name = "ファーストリテイリング コール 50000円";
    w.m_Kind = WarrantKind::Call;
    w.m_PriceL = 31.5;
    w.m_PriceH = 32.5;
    w.m_StockPrice = 48350;
    w.m_StrikePrice = 50000;
    w.m_Ratio = 0.01;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 0.8;
    w.m_Today = DaysFromToday(0);
    w.m_Expiry = DaysFromToday(180);
    w.m_ForecastDate = DaysFromToday(30);
    w.m_URL = "https://example.jp/warrants/9983-call";
    return w;
}

void WriteBook(const QString& path, const std::vector<CWarrant>& warrants) {
    SetProfileFilePath(path.toStdString());
    auto book = std::make_unique<CWarrantBook>();
    book->m_WinX = 40;
    book->m_WinY = 40;
    book->m_nWarrant = static_cast<int>(warrants.size());
    std::copy(warrants.begin(), warrants.end(), book->m_Warrant);
    book->m_WinGraphX = 560;
    book->m_WinGraphY = 40;
    book->m_WinGraphSX = 640;
    book->m_WinGraphSY = 480;
    book->Save();
}

void Settle(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
    }
    QTest::qWait(400);  // the window manager's frame and the first paint
}

// The window with the frame the window manager drew around it.
bool SaveWithFrame(QWidget& window, const QString& path) {
    const QRect frame = window.frameGeometry();
    const QPixmap picture =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool saved = picture.save(path, "PNG");
    std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "FAILED", qPrintable(path), picture.width(),
                picture.height());
    return saved;
}

void PointAtPlotCentre(CMSChart& chart) {
    QWidget* viewport = chart.View()->viewport();
    const QPointF centre = chart.Chart()->plotArea().center();
    const QPoint at = chart.View()->mapFromScene(chart.Chart()->mapToScene(centre));
    QTest::mouseMove(viewport, at);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

void TypeInto(QWidget& window, int id, const QString& text) {
    auto* edit = FindControlAs<QLineEdit>(window, id);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QInputMethodEvent commit;  // the name comes through the input method
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// A first start: the empty list with its hint; then a new warrant typed field by field after
// "追加", the strike still 0, its reason shown in the window and no box.
bool ShootFirstUse(const QDir& out, const QString& suffix, const QTemporaryDir& settings) {
    SetProfileFilePath(settings.filePath(QStringLiteral("first-start.ini")).toStdString());
    int boxes = 0;
    SetMessageBoxHandler([&boxes](const MessageBoxRequest&) {
        ++boxes;
        return QMessageBox::Ok;
    });
    CSimulatorDlg window;
    window.Create();
    window.move(40, 40);
    window.show();
    Settle(window);
    bool ok = SaveWithFrame(window, out.filePath("list-hint-" + suffix + ".png"));

    QTest::mouseClick(FindControl(window, IDC_ADD), Qt::LeftButton);
    TypeInto(window, IDC_NAME, QStringLiteral("トヨタ コール 3000円"));
    TypeInto(window, IDC_PRICE_L, QStringLiteral("17.5"));
    TypeInto(window, IDC_PRICE_H, QStringLiteral("18.5"));
    TypeInto(window, IDC_STOCK_PRICE, QStringLiteral("2850"));
    QWidget* volatility = FindControl(window, IDC_VOLATILITY);
    QTest::mouseMove(volatility);
    QToolTip::showText(volatility->mapToGlobal(QPoint(0, volatility->height())),
                       FieldMark(volatility), volatility);
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    // Wide and tall enough for the tooltip below the field.
    const QPixmap picture =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width() + 260, frame.height());
    const QString path = out.filePath("typing-new-warrant-" + suffix + ".png");
    ok &= picture.save(path, "PNG");
    std::printf("wrote %s, %d boxes while typing\n", qPrintable(path), boxes);
    SetMessageBoxHandler({});
    return ok && boxes == 0;
}

// The window with the field's mark told where the pointer rests on it.
bool SaveWithMarkTip(QWidget& window, QWidget* field, const QString& file) {
    QTest::mouseMove(field);
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), FieldMark(field), field);
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    const QPixmap picture =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width() + 100, frame.height());
    const bool saved = picture.save(file, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved && !FieldMark(field).isEmpty();
}

// An ask typed a point off (3.25 for 32.5) under the bid of 31.5: the spread is computed as
// always and marked, its reason shown where the pointer rests.
bool ShootBidAboveAsk(const QDir& out, const QString& suffix, const QTemporaryDir& settings) {
    WriteBook(settings.filePath(QStringLiteral("bid-above-ask.ini")), {SampleWarrant()});
    CSimulatorDlg window;
    window.Create();
    window.show();
    Settle(window);
    auto* ask = FindControlAs<QLineEdit>(window, IDC_PRICE_H);
    ask->setFocus(Qt::TabFocusReason);
    ask->selectAll();
    QTest::keyClicks(ask, QStringLiteral("3.25"));
    QTest::keyClick(ask, Qt::Key_Tab);
    return SaveWithMarkTip(window, FindControl(window, IDC_SPREAD),
                           out.filePath("bid-above-ask-" + suffix + ".png"));
}

// 満期日 typed as a day that does not exist, the day part selected: kept as typed and marked,
// the stored expiry and the results unchanged.
bool ShootRefusedDate(const QDir& out, const QString& suffix, const QTemporaryDir& settings) {
    WriteBook(settings.filePath(QStringLiteral("refused-date.ini")), {SampleWarrant()});
    CSimulatorDlg window;
    window.Create();
    window.show();
    Settle(window);
    auto* expiry = FindControlAs<QDateTimeEdit>(window, IDC_EXPIRY);
    expiry->setFocus(Qt::TabFocusReason);
    expiry->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(expiry, QStringLiteral("2027/02/30"));
    QTest::keyClick(expiry, Qt::Key_Tab);
    return SaveWithMarkTip(window, expiry, out.filePath("refused-date-" + suffix + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    InstallDialogFontSubstitutions();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <name suffix>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    QApplication::setWindowIcon(LoadAppIcon());
    QTemporaryDir settings;
    CWarrant longName = SampleWarrant();
    longName.m_Name = "とても長い名前のワラント 第１２３回 2037年12月限";
    WriteBook(settings.filePath(QStringLiteral("poterima.ini")), {SampleWarrant(), longName});

    bool ok = true;
    CSimulatorDlg main;
    main.Create();
    main.show();
    Settle(main);
    // The user picks the warrant-change mode and types -50 (the book keeps no forecast mode).
    QTest::mouseClick(FindControl(main, IDC_MODE_CHANGE), Qt::LeftButton, {}, QPoint(4, 4));
    auto* change = FindControlAs<QLineEdit>(main, IDC_FORECAST_CHANGE);
    change->setFocus(Qt::MouseFocusReason);
    change->selectAll();
    QTest::keyClicks(change, QStringLiteral("-50"));
    main.OnCalculate();
    QTest::qWait(200);
    ok &= SaveWithFrame(main, out.filePath("main-" + suffix + ".png"));

    main.OnGraph1();
    CValueGraphDlg& graph = *main.Windows().valueGraphs.At(main.Windows().valueGraphs.Count() - 1);
    Settle(graph);
    PointAtPlotCentre(*graph.Chart());
    QTest::qWait(200);
    ok &= SaveWithFrame(graph, out.filePath("graph1-readout-" + suffix + ".png"));
    graph.close();

    CAboutDlg about(&main);
    about.show();
    Settle(about);
    ok &= SaveWithFrame(about, out.filePath("about-" + suffix + ".png"));
    about.close();
    main.hide();

    ok &= ShootFirstUse(out, suffix, settings);
    ok &= ShootBidAboveAsk(out, suffix, settings);
    ok &= ShootRefusedDate(out, suffix, settings);
    return ok ? 0 : 1;
}
