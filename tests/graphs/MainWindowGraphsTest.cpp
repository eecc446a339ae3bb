// The graph windows as the main window opens, keeps and ends them: "グラフ1" / F8 and
// "グラフ2", the lists that only grow, the shared placement, and the close at the main
// window's end after its final save.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <memory>

#include "DrawnAxes.h"
#include "GraphTestSupport.h"
#include "MSChart.h"
#include "MainWindowFixture.h"
#include "MessageBox.h"
#include "PathGraphDlg.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"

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

    Click(IDC_GRAPH2);  // graph 2 keeps its own placement
    EXPECT_EQ(m_Main->Windows().pathGraphs.At(0)->OuterRect().topLeft(), QPoint(1, 1));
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

TEST_F(MainWindowGraphs, AtTheEndOpenWindowsAreClosedAfterTheFinalSave) {
    // One window closed during the run: its placement reaches the file with the final save.
    Click(IDC_GRAPH1);
    m_Main->Windows().valueGraphs.At(0)->move(210, 220);
    m_Main->Windows().valueGraphs.At(0)->close();
    const CWarrantBook& book = m_Main->m_Book;
    const QRect closedEarlier(book.m_WinGraphX, book.m_WinGraphY, book.m_WinGraphSX,
                              book.m_WinGraphSY);
    // Two still open when the main window closes.
    Click(IDC_GRAPH1);
    Click(IDC_GRAPH2);
    QPointer<CValueGraphDlg> openValue = m_Main->Windows().valueGraphs.At(1);
    QPointer<CPathGraphDlg> openPath = m_Main->Windows().pathGraphs.At(0);
    openValue->move(330, 340);
    openPath->move(350, 360);

    m_Main->close();

    EXPECT_TRUE(openValue.isNull());
    EXPECT_TRUE(openPath.isNull());
    // Recorded in the book while closing, after the save...
    EXPECT_EQ(book.m_WinGraphX, 330);
    EXPECT_EQ(book.m_WinGraph2X, 350);
    // ...so the file has the placement of the window closed earlier.
    const auto saved = Saved();
    EXPECT_EQ(
        QRect(saved->m_WinGraphX, saved->m_WinGraphY, saved->m_WinGraphSX, saved->m_WinGraphSY),
        closedEarlier);
    EXPECT_EQ(saved->m_WinGraph2X, 1);
    EXPECT_EQ(saved->m_nWarrant, 2);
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
