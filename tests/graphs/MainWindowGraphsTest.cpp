// The graph windows as the main window opens, keeps and ends them: "グラフ1" / F8 and
// "グラフ2", the lists that only grow, the shared placement, and the close at the main
// window's end after its final save.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <memory>

#include "CompareDlg.h"
#include "DrawnAxes.h"
#include "GraphTestSupport.h"
#include "MSChart.h"
#include "MainWindowFixture.h"
#include "MessageBox.h"
#include "PathGraphDlg.h"
#include "PriceTableDlg.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"
#include "WarrantWindowDlg.h"

namespace {

class MainWindowGraphs : public MainWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            OpenWith({SampleWarrant(0, 1200, 1000), SampleWarrant(1, 900, 1000)}));
        ASSERT_EQ(m_Main->GetSelectedIndex(), 0);
    }

    void Click(int id) {
        auto* button = FindControlAs<QPushButton>(*m_Main, id);
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // The book as the settings file holds it now.
    static std::unique_ptr<CWarrantBook> Saved() {
        auto book = std::make_unique<CWarrantBook>();
        book->Load();
        return book;
    }
};

}  // namespace

TEST_F(MainWindowGraphs, GraphCommandsOpenAWindowOnTheSelectedWarrant) {
    Click(IDC_GRAPH1);
    ASSERT_EQ(m_Main->Windows().valueGraphs.Count(), 1);
    CValueGraphDlg* graph1 = m_Main->Windows().valueGraphs.At(0);
    EXPECT_TRUE(graph1->isVisible());
    EXPECT_TRUE(graph1->isWindow());
    EXPECT_EQ(graph1->parentWidget(), nullptr);  // top-level, not owned by the main window
    EXPECT_EQ(graph1->windowTitle(), "サンプルコール");
    EXPECT_EQ(graph1->windowIcon().cacheKey(), m_Main->windowIcon().cacheKey());
    EXPECT_EQ(graph1->Chart()->Grid().Text(50, 7), "1200.000000");

    QTest::keyClick(FindControl(*m_Main, IDC_NAME), Qt::Key_F8);
    EXPECT_EQ(m_Main->Windows().valueGraphs.Count(), 2);

    m_Main->SelectItem(1);
    Click(IDC_GRAPH2);
    ASSERT_EQ(m_Main->Windows().pathGraphs.Count(), 1);
    EXPECT_EQ(m_Main->Windows().pathGraphs.At(0)->windowTitle(), "サンプルプット");
    EXPECT_EQ(m_Main->Windows().pathGraphs.At(0)->m_WarrantCopy.m_Kind, WarrantKind::Put);
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(MainWindowGraphs, WithNothingSelectedTheCommandsDoNothing) {
    FindControlAs<QListWidget>(*m_Main, IDC_LIST)->clearSelection();
    ASSERT_EQ(m_Main->GetSelectedIndex(), -1);
    Click(IDC_GRAPH1);
    Click(IDC_GRAPH2);
    EXPECT_EQ(m_Main->Windows().valueGraphs.Count(), 0);
    EXPECT_EQ(m_Main->Windows().pathGraphs.Count(), 0);
}

TEST_F(MainWindowGraphs, CountsOnlyGrowAndANewWindowOpensWhereTheLastClosed) {
    Click(IDC_GRAPH1);
    CValueGraphDlg* first = m_Main->Windows().valueGraphs.At(0);
    first->move(150, 160);
    first->resize(520, 430);
    const QRect closedAt = first->OuterRect();
    first->close();
    EXPECT_FALSE(first->WindowExists());

    Click(IDC_GRAPH1);
    ASSERT_EQ(m_Main->Windows().valueGraphs.Count(), 2);
    EXPECT_EQ(m_Main->Windows().valueGraphs.At(0), first);  // the closed window's object is kept
    EXPECT_EQ(m_Main->Windows().valueGraphs.At(1)->OuterRect(), closedAt);

    Click(IDC_GRAPH2);  // graph 2 keeps its own placement: never placed, it opens beside
    EXPECT_NE(m_Main->Windows().pathGraphs.At(0)->OuterRect().topLeft(), QPoint(1, 1));
}

TEST_F(MainWindowGraphs, OneOpeningTooManyIsRefusedWithAMessage) {
    while (!m_Main->Windows().pathGraphs.Full()) {  // as after 1024 openings in this run
        m_Main->Windows().pathGraphs.Add(nullptr);
    }
    Click(IDC_GRAPH2);
    EXPECT_EQ(m_Main->Windows().pathGraphs.Count(), MAX_WARRANT);
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("1024"));
}

// However the main window ends (its own close, or the session ending: logout, SIGTERM), the
// graph and table windows still open record their placements into its last save.
TEST_F(MainWindowGraphs, AtTheEndOpenWindowsPlacementsReachTheLastSave) {
    enum class End { Close, EndSession };
    for (End end : {End::Close, End::EndSession}) {
        SCOPED_TRACE(static_cast<int>(end));
        if (m_Main == nullptr) {
            ASSERT_NO_FATAL_FAILURE(
                OpenWith({SampleWarrant(0, 1200, 1000), SampleWarrant(1, 900, 1000)}));
        }
        Click(IDC_GRAPH1);
        Click(IDC_GRAPH2);
        m_Main->OnPriceTable();
        ASSERT_EQ(m_Main->Windows().priceTables.Count(), 1);
        QPointer<CValueGraphDlg> openValue = m_Main->Windows().valueGraphs.At(0);
        QPointer<CPathGraphDlg> openPath = m_Main->Windows().pathGraphs.At(0);
        openValue->move(130, 140);
        openValue->resize(420, 330);
        openPath->move(150, 160);
        m_Main->Windows().priceTables.At(0)->move(170, 180);
        const QRect valueAt = openValue->OuterRect();

        if (end == End::Close) {
            m_Main->close();
        } else {
            m_Main->OnEndSession();
        }
        const auto saved = Saved();
        EXPECT_EQ(
            QRect(saved->m_WinGraphX, saved->m_WinGraphY, saved->m_WinGraphSX, saved->m_WinGraphSY),
            valueAt);
        EXPECT_EQ(QPoint(saved->m_WinGraph2X, saved->m_WinGraph2Y), QPoint(150, 160));
        EXPECT_EQ(QPoint(saved->m_WinTableX, saved->m_WinTableY), QPoint(170, 180));
        EXPECT_EQ(saved->m_nWarrant, 2);
        m_Main.reset();
        EXPECT_TRUE(openValue.isNull());
        EXPECT_TRUE(openPath.isNull());
        QFile::remove(m_Dir.filePath("poterima.ini"));
    }
}

// On a first run every window opens on a spot of its own, whole on the screen, and (where the
// screen has room, as 1600 x 1000 at scale 1) beside the main window, never over it. Run also
// on such a screen and at scale 2 (tests/graphs/CMakeLists.txt).
TEST_F(MainWindowGraphs, WindowsNeverPlacedOpenCascadedBesideTheMainWindow) {
    Click(IDC_GRAPH1);
    Click(IDC_GRAPH2);
    m_Main->OnPriceTable();
    m_Main->OnCompare();
    const QList<QWidget*> windows = {
        m_Main->Windows().valueGraphs.At(0), m_Main->Windows().pathGraphs.At(0),
        m_Main->Windows().priceTables.At(0), m_Main->Windows().Compare()};
    const QRect screen = m_Main->screen()->geometry();
    const QRect main = m_Main->frameGeometry();
    const bool roomBeside = screen.right() - main.right() >= 1000 + 4 * kCascadeStep.x();
    QList<QPoint> spots;
    for (QWidget* window : windows) {
        const QRect frame = window->frameGeometry();
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_FALSE(spots.contains(frame.topLeft()));
        spots << frame.topLeft();
        EXPECT_TRUE(screen.contains(frame.topLeft()));
        if (roomBeside) {
            EXPECT_FALSE(frame.intersects(main));
            EXPECT_EQ(frame.top(), main.top());
        }
    }
}

// A place stored off every screen (a screen since unplugged) comes back onto the screen; the
// stored size is kept in device-independent pixels, whatever the scale.
TEST_F(MainWindowGraphs, APlaceOffScreenComesBackAndTheSizeIsDeviceIndependent) {
    m_Main->m_Book.m_WinGraphX = 5000;
    m_Main->m_Book.m_WinGraphY = -3000;
    m_Main->m_Book.m_WinGraphSX = 300;
    m_Main->m_Book.m_WinGraphSY = 250;
    Click(IDC_GRAPH1);
    CValueGraphDlg* graph = m_Main->Windows().valueGraphs.At(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
    const QRect screen = graph->screen()->geometry();
    EXPECT_TRUE(screen.contains(graph->frameGeometry())) << graph->frameGeometry().x();
    EXPECT_EQ(graph->frameGeometry().size(), QSize(300, 250));
    graph->close();
    EXPECT_EQ(m_Main->m_Book.m_WinGraphSX, 300);
    EXPECT_EQ(m_Main->m_Book.m_WinGraphSY, 250);
    EXPECT_TRUE(screen.contains(QPoint(m_Main->m_Book.m_WinGraphX, m_Main->m_Book.m_WinGraphY)));
}

// A size stored on a larger monitor, or written by hand, opens no larger than this screen,
// and the shrunk size is what is kept.
TEST_F(MainWindowGraphs, ASizeLargerThanTheScreenOpensWithinIt) {
    m_Main->m_Book.m_WinCompareX = 40;
    m_Main->m_Book.m_WinCompareY = 30;
    m_Main->m_Book.m_WinCompareSX = 3190;
    m_Main->m_Book.m_WinCompareSY = 1094;
    m_Main->m_Book.m_WinGraphX = 60;
    m_Main->m_Book.m_WinGraphY = 40;
    m_Main->m_Book.m_WinGraphSX = 5000;
    m_Main->m_Book.m_WinGraphSY = 4000;
    m_Main->OnCompare();
    CCompareDlg* compare = m_Main->Windows().Compare();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
    Click(IDC_GRAPH1);
    CValueGraphDlg* graph = m_Main->Windows().valueGraphs.At(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
    // The second may be cascaded off the first's spot, and so hang over the far edge by a step.
    for (QWidget* window : {static_cast<QWidget*>(compare), static_cast<QWidget*>(graph)}) {
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_LE(frame.width(), available.width());
        EXPECT_LE(frame.height(), available.height());
        EXPECT_TRUE(available.contains(frame.topLeft()));
    }
    EXPECT_TRUE(compare->screen()->availableGeometry().contains(compare->frameGeometry()));
    compare->close();
    EXPECT_LE(m_Main->m_Book.m_WinCompareSX, compare->screen()->availableGeometry().width());
    EXPECT_LE(m_Main->m_Book.m_WinCompareSY, compare->screen()->availableGeometry().height());
}

// 銘柄比較 keeps the size the user gave it, in device-independent pixels, across a reopening
// and a restart through the settings file's [Compare] keys. Run also at scale 2, where a size
// stored in device pixels would come back twice as large.
TEST_F(MainWindowGraphs, TheComparisonWindowKeepsItsSizeAcrossReopeningAndRestart) {
    const QSize given(520, 330);  // fits the 800 x 500 of a 1600 x 1000 screen at scale 2
    const auto openCompare = [this] {
        m_Main->OnCompare();
        CCompareDlg* compare = m_Main->Windows().Compare();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
        return compare;
    };
    CCompareDlg* compare = openCompare();
    ASSERT_NE(compare, nullptr);
    compare->resize(given - (compare->frameGeometry().size() - compare->size()));
    const QSize outer = compare->OuterRect().size();
    ASSERT_EQ(outer, given);
    compare->close();
    EXPECT_EQ(QSize(m_Main->m_Book.m_WinCompareSX, m_Main->m_Book.m_WinCompareSY), outer);

    compare = openCompare();
    EXPECT_EQ(compare->OuterRect().size(), outer) << "after reopening";
    m_Main->close();
    const auto saved = Saved();
    EXPECT_EQ(QSize(saved->m_WinCompareSX, saved->m_WinCompareSY), outer) << "in the file";
    m_Main.reset();

    ASSERT_NO_FATAL_FAILURE(OpenWith({}));
    compare = openCompare();
    EXPECT_EQ(compare->OuterRect().size(), outer) << "after a restart";
}

// While the main window runs its modal loop, the graph windows it opened take the user's
// keys and pointer like any other window.
TEST_F(MainWindowGraphs, GraphWindowsAreUsableWhileTheMainWindowRuns) {
    m_Main->hide();  // DoModal shows it again, modally
    bool readoutShown = false;
    bool closedByEsc = false;
    QTimer::singleShot(0, [&] {
        m_Main->OnGraph1();
        CValueGraphDlg* graph = m_Main->Windows().valueGraphs.At(0);
        if (QTest::qWaitForWindowExposed(graph)) {
            CMSChart* chart = graph->Chart();
            const QPointF centre = chart->Chart()->plotArea().center();
            const QPoint inView = chart->View()->mapFromScene(chart->Chart()->mapToScene(centre));
            const QPoint inWindow = chart->View()->viewport()->mapTo(graph, inView);
            QTest::mouseMove(graph->windowHandle(), inWindow);
            readoutShown = !ShownReadout(*chart).isEmpty();
            QTest::keyClick(graph->windowHandle(), Qt::Key_Escape);
            closedByEsc = !graph->WindowExists();
        }
        m_Main->close();
        if (m_Main->isVisible()) {
            m_Main->done(0);  // never leave the test hanging in the loop
        }
    });
    m_Main->DoModal();
    const char* blocked =
        "the graph window gets no input: is the main window's loop modal to the "
        "whole application instead of to its own window only?";
    EXPECT_TRUE(readoutShown) << blocked;
    EXPECT_TRUE(closedByEsc) << blocked;
}
