// The two graph windows on their own: the cells they hand to the chart, their axes and pens,
// and their window management (placement recorded or kept, Enter and Esc, the object
// outliving its window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "ChartText.h"
#include "DrawnAxes.h"
#include "GraphTestSupport.h"
#include "MSChart.h"
#include "MessageBox.h"
#include "PathGraphDlg.h"
#include "ValueGraphDlg.h"

namespace {

// Opens a graph window for one sample warrant per test and reads the result back at three levels:
// the text cells handed to the chart, the axes and series Qt draws from them, and the placement in
// the book. The book is passed by pointer and has to outlive the dialog, which holds because it
// belongs to the fixture and the dialogs are locals of the test body. Creating a window charts it
// without showing it, so tests about geometry, keys or closing call PlaceAndShow first. Message
// boxes go to the fixture's list, so an error can be checked and does not wait for a click.
template <class Dialog>
std::unique_ptr<Dialog> Open(CWarrantBook& book, const CWarrant& warrant) {
    auto dialog = std::make_unique<Dialog>(&book, warrant);
    dialog->Create();
    return dialog;
}

// Returns the labels a user can read on a category axis, in axis order. An X axis that is missing
// or of another type gives an empty list: value(0) is null when there is no axis, and qobject_cast
// passes the null on.
QStringList VisibleCategoryLabels(const CMSChart& chart) {
    auto* axis = qobject_cast<QCategoryAxis*>(chart.Chart()->axes(Qt::Horizontal).value(0));
    QStringList labels;
    if (axis == nullptr) {
        return labels;
    }
    // Zero-width characters are stripped before the test for emptiness, so a label made only of
    // them counts as blank and is left out, while a date that carries some still compares equal to
    // its plain text.
    for (const QString& label : axis->categoriesLabels()) {
        QString visible = label;
        visible.remove(QRegularExpression(QStringLiteral("[\\x{200B}\\x{200C}\\x{2063}]")));
        if (!visible.isEmpty()) {
            labels << visible;
        }
    }
    return labels;
}

class GraphWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed. Answering Ok at once keeps a modal box from blocking the run.
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_Messages.push_back(request);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { SetMessageBoxHandler({}); }

    std::unique_ptr<CWarrantBook> m_Book = std::make_unique<CWarrantBook>();
    std::vector<MessageBoxRequest> m_Messages;
};

}  // namespace

// ---- graph 1 ----

TEST_F(GraphWindows, ValueGraphCellsOfTheWorkedCallExample) {
    // Share price 1200, strike 1000 and ratio 0.1 give an intrinsic value of 20 and a mid quote of
    // 22. The X axis runs from 0.5 to 1.5 times the strike, and its top end sets the Y axis: (1500
    // - 1000) x 0.1 = 50.
    const auto dlg = Open<CValueGraphDlg>(*m_Book, SampleWarrant(0, 1200, 1000));
    const CMSChart& chart = *dlg->Chart();
    EXPECT_EQ(dlg->m_XMin, 500);
    EXPECT_EQ(dlg->m_XMax, 1500);
    EXPECT_EQ(dlg->m_YMax, 50);
    EXPECT_EQ(AxisX(chart)->min(), 500);
    EXPECT_EQ(AxisX(chart)->max(), 1500);
    EXPECT_EQ(AxisX(chart)->tickCount(), 11);
    EXPECT_EQ(AxisY(chart)->min(), 0);
    EXPECT_EQ(AxisY(chart)->max(), 50);

    ASSERT_EQ(chart.GetRowCount(), 100);
    ASSERT_EQ(chart.GetColumnCount(), 8);
    struct Cell {
        int row, column;
        const char* text;
    };
    // Columns come in x, y pairs, one pair per series, and 100 rows make 99 steps. Column 1 goes
    // from the strike to 1500 in steps of 500 / 99 = 5.050505, column 3 over the whole axis in
    // steps of 1000 / 99 = 10.101010. The two markers keep x constant and climb by 50 / 99 =
    // 0.505051 a row.
    const Cell cells[] = {{1, 1, "1000.000000"}, {100, 1, "1500.000000"}, {2, 1, "1005.050505"},
                          {2, 3, "510.101010"},  {1, 3, "500.000000"},    {100, 3, "1500.000000"},
                          {1, 6, "0.000000"},    {2, 6, "0.505051"},      {100, 6, "50.000000"},
                          {1, 8, "0.000000"},    {2, 8, "0.505051"},      {100, 8, "50.000000"},
                          {2, 2, "0.505051"},    {50, 7, "1200.000000"}};
    for (const Cell& c : cells) {
        EXPECT_EQ(chart.Grid().Text(c.row, c.column), c.text) << c.row << "," << c.column;
    }
    // The break-even marker stands at strike + mid quote per share, in every row.
    const CString breakEven = FormatRealLikePrintf(dlg->m_WarrantCopy.m_BreakEven);
    // The quote is per warrant and the axis per share, hence the division by the ratio: 1000 + 22
    // / 0.1 = 1220.
    EXPECT_EQ(breakEven, FormatRealLikePrintf(1000 + dlg->m_WarrantCopy.m_MidPrice / 0.1));
    EXPECT_EQ(chart.Grid().Text(1, 5), breakEven);
    EXPECT_EQ(chart.Grid().Text(100, 5), breakEven);
    // At the implied volatility the model value at today's share price is the mid quote.
    const int below = 69;  // x3 of row 69 is 1186.87, of row 70 1196.97, of row 71 1207.07
    const double x0 = chart.Grid().Value(below + 1, 3), x1 = chart.Grid().Value(below + 2, 3);
    const double y0 = chart.Grid().Value(below + 1, 4), y1 = chart.Grid().Value(below + 2, 4);
    // No row falls exactly on 1200, so the value is interpolated between rows 70 and 71, at (1200
    // - 1196.97) / 10.10 = 0.3 of the way. The tolerance leaves room for the curve's bend between
    // the two points.
    const double atStock = y0 + (y1 - y0) * (1200 - x0) / (x1 - x0);
    EXPECT_NEAR(atStock, dlg->m_WarrantCopy.m_MidPrice, 0.05);
}

TEST_F(GraphWindows, ValueGraphCaptionIconAndPens) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    CValueGraphDlg dlg(m_Book.get(), SampleWarrant(0, 1200, 1000), icon);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "サンプルコール");
    EXPECT_FALSE(dlg.windowIcon().isNull());
    EXPECT_FALSE(dlg.isVisible());  // charted before it is first shown
    const CMSChart& chart = *dlg.Chart();
    EXPECT_EQ(chart.Look().kind, ChartKind::XY);
    // Pens are addressed here by the x column of a series, so 5 and 7 are the break-even and share
    // price markers. DrawnPieces counts the same two as series 3 and 4.
    EXPECT_EQ(chart.PenColor(5), QColor(128, 0, 0));
    EXPECT_EQ(chart.PenColor(7), QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(chart.PenWidthPixels(5), 2 * chart.PenWidthPixels(1));
    EXPECT_DOUBLE_EQ(chart.PenWidthPixels(7), 2 * chart.PenWidthPixels(3));
    // Four series, the markers vertical.
    ASSERT_EQ(DrawnPieces(chart, 3).size(), 1u);
    const auto marker = DrawnPieces(chart, 4)[0]->points();
    EXPECT_EQ(marker.first().x(), 1200);
    EXPECT_EQ(marker.last().x(), 1200);
    EXPECT_EQ(marker.last().y(), 50);
}

TEST_F(GraphWindows, ValueGraphRangeIsWidenedWhenTheSharePriceLiesOutside) {
    struct Case {
        double stock;
        double xMin, xMax;
    };
    // Both ends belong to the narrow range: 500 and 1500 keep it, and a hundredth beyond either
    // end switches to 0 up to twice the strike. NaN compares false with every number, so it cannot
    // count as inside and has to end up with the wide range.
    const Case cases[] = {{500, 500, 1500},  {1500, 500, 1500},
                          {499.99, 0, 2000}, {1500.01, 0, 2000},
                          {1000, 500, 1500}, {std::numeric_limits<double>::quiet_NaN(), 0, 2000}};
    // The axes are set up again for each share price on a window whose quotes a volatility
    // fits (a share price of 1500 with these quotes would lie below the intrinsic value).
    const auto dlg = Open<CValueGraphDlg>(*m_Book, SampleWarrant(0, 1200, 1000));
    for (const Case& c : cases) {
        // The price is changed in the window's own copy, which is what the charting reads. Both
        // steps are then repeated, axes first, and the last x of the model curve in row 100 shows
        // that the cells follow the new range.
        dlg->m_WarrantCopy.m_StockPrice = c.stock;
        dlg->SetUpAxes();
        dlg->FillChart();
        EXPECT_EQ(dlg->m_XMin, c.xMin) << c.stock;
        EXPECT_EQ(dlg->m_XMax, c.xMax) << c.stock;
        EXPECT_EQ(dlg->Chart()->Grid().Text(100, 3), FormatRealLikePrintf(c.xMax)) << c.stock;
    }
}

TEST_F(GraphWindows, PutIntrinsicSeriesRunsTowardTheLowerEnd) {
    struct Case {
        double stock;
        CString lastX;
        double yMax;
    };
    // A put gains value as the share falls, so its intrinsic series starts at the strike and ends
    // at the lower end of the axis. That end sets the height: (1000 - 500) x 0.1 = 50 in the
    // narrow range, (1000 - 0) x 0.1 = 100 in the wide one that a share price of 400 brings.
    const Case cases[] = {{900, "500.000000", 50},  // within 0.5 K to 1.5 K
                          {400, "0.000000", 100}};  // wide range: intrinsic value at 0
    for (const Case& c : cases) {
        const auto dlg = Open<CValueGraphDlg>(*m_Book, SampleWarrant(1, c.stock, 1000));
        const CMSChart& chart = *dlg->Chart();
        EXPECT_EQ(chart.Grid().Text(1, 1), "1000.000000");
        EXPECT_EQ(chart.Grid().Text(100, 1), c.lastX);
        EXPECT_EQ(chart.Grid().Text(100, 2), FormatRealLikePrintf(c.yMax));
        EXPECT_EQ(dlg->m_YMax, c.yMax);
        EXPECT_EQ(AxisY(chart)->max(), c.yMax);
        EXPECT_EQ(chart.Grid().Text(100, 6), FormatRealLikePrintf(c.yMax));
    }
}

TEST_F(GraphWindows, ValueGraphOfAnUnevaluableWarrantStillOpens) {
    CWarrant w = SampleWarrant(0, 1200, 1000);
    w.m_PriceL = w.m_PriceH = 0;  // no mid quote: not evaluated
    const auto dlg = Open<CValueGraphDlg>(*m_Book, w);
    EXPECT_TRUE(dlg->WindowExists());
    EXPECT_EQ(dlg->Chart()->Grid().Text(1, 5), "0.000000");  // the break-even marker at 0
    // The marker's height comes from the axis range and not from the quotes, so it still reaches
    // 50 although nothing was evaluated.
    EXPECT_EQ(dlg->Chart()->Grid().Text(100, 6), "50.000000");
}

// Quotes that no volatility from 0 % to 1000 % reproduces: the engine's error box, then a note
// in place of a chart, for both kinds of window.
TEST_F(GraphWindows, NoVolatilityFitsTheQuotesSoNothingIsDrawn) {
    CWarrant aboveEveryValue = SampleWarrant(1, 1000, 1000, 20);
    aboveEveryValue.m_PriceL = 299.5;  // a put is worth at most strike x ratio = 100
    aboveEveryValue.m_PriceH = 300.5;
    CWarrant noShares = SampleWarrant(0, 1200, 1000);
    noShares.m_Ratio = 0;  // every value 0
    CWarrant belowIntrinsic = SampleWarrant(0, 1200, 1000);
    belowIntrinsic.m_PriceL = 9.0;  // under the discounted intrinsic value of about 19.9
    belowIntrinsic.m_PriceH = 10.0;
    const std::pair<CWarrant, const char*> cases[] = {{aboveEveryValue, "above every value"},
                                                      {noShares, "no shares per warrant"},
                                                      {belowIntrinsic, "below intrinsic value"}};
    const QString note =
        QStringLiteral("気配値に合うボラティリティがないため、グラフを表示できません。");
    for (const auto& [w, what] : cases) {
        // The list grows over the whole test, so it is emptied for each case. The count of 2 then
        // means one box from each of the two windows.
        m_Messages.clear();
        const auto graph1 = Open<CValueGraphDlg>(*m_Book, w);
        const auto graph2 = Open<CPathGraphDlg>(*m_Book, w);
        ASSERT_EQ(m_Messages.size(), 2u) << what;
        for (const MessageBoxRequest& m : m_Messages) {
            EXPECT_EQ(m.text, QStringLiteral("ボラティリティの予測失敗")) << what;
            EXPECT_EQ(m.caption, QStringLiteral("エラー")) << what;
            EXPECT_EQ(m.owner, nullptr) << what;
        }
        for (const CMSChart* chart : {graph1->Chart(), graph2->Chart()}) {
            EXPECT_EQ(chart->Note(), note) << what;
            EXPECT_TRUE(chart->Chart()->series().isEmpty()) << what;
            EXPECT_EQ(ShownLegend(*chart), "") << what;
        }
        EXPECT_TRUE(graph1->WindowExists()) << what;
        EXPECT_TRUE(graph2->WindowExists()) << what;
    }
}

// ---- graph 2 ----

TEST(PathGraphSpacing, LabelEveryNRowsByDayCount) {
    // The pairs sit on either side of each threshold. Up to 499 days the spacing keeps the axis at
    // ten labels or fewer: 49 days at 5 give 49 / 5 + 1 = 10, and 50 days at 10 give 6. Zero and
    // negative day counts give 1, so the spacing can serve as a divisor there too.
    const std::pair<int, int> cases[] = {{-5, 1},   {0, 1},    {9, 1},    {10, 2},    {19, 2},
                                         {20, 5},   {49, 5},   {50, 10},  {99, 10},   {100, 20},
                                         {199, 20}, {200, 50}, {499, 50}, {500, 100}, {730, 100}};
    for (const auto& [days, spacing] : cases) {
        EXPECT_EQ(CPathGraphDlg::LabelSpacing(days), spacing) << days;
    }
}

TEST_F(GraphWindows, PathGraphRowsAndLabelsFollowTheDaysLeft) {
    struct Case {
        int days;
        int spacing;
        QStringList someLabels;  // the first visible labels
    };
    // Dates that run into the next year carry the year.
    const Case cases[] = {{9, 1, {"12/20", "12/21", "12/22"}},
                          {10, 2, {"12/20", "12/22", "12/24"}},
                          {12, 2, {"2026/12/20", "2026/12/22", "2026/12/24"}},
                          {30, 5, {"2026/12/20", "2026/12/25", "2026/12/30", "2027/01/04"}},
                          {500, 100, {"2026/12/20", "2027/03/30", "2027/07/08"}}};
    for (const Case& c : cases) {
        const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, c.days));
        const CMSChart& chart = *dlg->Chart();
        EXPECT_EQ(dlg->m_nDays, c.days);
        ASSERT_EQ(chart.GetRowCount(), c.days + 1);
        EXPECT_EQ(chart.GetColumnCount(), 7);
        const QStringList labels = VisibleCategoryLabels(chart);
        // Row 1 is labelled and then each row a full spacing further on, so the integer division
        // drops an incomplete last interval: 500 days at 100 give 6 labels, 9 days at 1 give 10.
        EXPECT_EQ(labels.size(), c.days / c.spacing + 1) << c.days;
        EXPECT_EQ(labels.mid(0, c.someLabels.size()), c.someLabels) << c.days;
    }
}

TEST_F(GraphWindows, PathGraphOf30DaysRunsFromTheValuationDateToExpiry) {
    const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 30));
    const CMSChart& chart = *dlg->Chart();
    ASSERT_EQ(chart.GetRowCount(), 31);
    EXPECT_EQ(chart.Grid().RowLabel(1), "2026/12/20");
    // Row r stands for the valuation date plus r - 1 days, so row 13 is twelve days on and row 31,
    // the last, is the expiry itself.
    EXPECT_EQ(chart.Grid().RowLabel(13), "2027/01/01");
    EXPECT_EQ(chart.Grid().RowLabel(31), "2027/01/19");
    // Columns 2 and 3 constant; column 1 of row 1 is the share price the quote was valued at.
    const CString breakEven = FormatRealLikePrintf(dlg->m_WarrantCopy.m_BreakEven);
    for (int r = 1; r <= 31; ++r) {
        EXPECT_EQ(chart.Grid().Text(r, 2), "1000.000000") << r;
        EXPECT_EQ(chart.Grid().Text(r, 3), breakEven) << r;
    }
    EXPECT_NEAR(chart.Grid().Value(1, 1), 1000, 1.0);
    // Pens of the table, series 2 and 3 twice as wide.
    const QColor colours[] = {{0, 0, 0},   {0, 128, 0}, {128, 0, 0}, {128, 0, 0},
                              {0, 0, 128}, {255, 0, 0}, {0, 0, 255}};
    for (int item = 1; item <= 7; ++item) {
        EXPECT_EQ(chart.PenColor(item), colours[item - 1]) << item;
        // In this chart each column is a series with its own pen number, unlike the x, y pairs of
        // graph 1. The double width marks the two constant lines, the share price and the
        // break-even.
        const double expected = chart.PenWidthPixels(1) * (item == 2 || item == 3 ? 2 : 1);
        EXPECT_DOUBLE_EQ(chart.PenWidthPixels(item), expected) << item;
    }
}

TEST_F(GraphWindows, PathGraphYAxisSpansTheValuesWithFivePercentMargins) {
    const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 60));
    const CMSChart& chart = *dlg->Chart();
    // The start values lie far outside the data, so the first cell replaces both. Sweeping all
    // seven columns shows that the limits kept by the window cover every series and not just the
    // share price path. The tolerance allows for cells written with six decimals.
    double low = 1e300, high = -1e300;
    for (int r = 1; r <= chart.GetRowCount(); ++r) {
        for (int c = 1; c <= 7; ++c) {
            low = std::min(low, chart.Grid().Value(r, c));
            high = std::max(high, chart.Grid().Value(r, c));
        }
    }
    EXPECT_NEAR(dlg->m_ValueMin, low, 1e-6);
    EXPECT_NEAR(dlg->m_ValueMax, high, 1e-6);
    const double spread = dlg->m_ValueMax - dlg->m_ValueMin;
    ASSERT_GT(spread, 0);
    EXPECT_DOUBLE_EQ(AxisY(chart)->min(), dlg->m_ValueMin - spread * 0.05);
    EXPECT_DOUBLE_EQ(AxisY(chart)->max(), dlg->m_ValueMax + spread * 0.05);
    EXPECT_EQ(AxisY(chart)->tickCount(), 11);
}

TEST_F(GraphWindows, PathGraphValueAxisOfAGivenGrid) {
    struct Case {
        double low, high;
        double axisMin, axisMax;
    };
    // A spread of 1000 gets 50 on each side, 750 to 1850. With equal values the spread is 0 and
    // five percent of it would leave an axis without height, so a margin of 50 is expected all the
    // same.
    const Case cases[] = {{800, 1800, 750, 1850}, {1000, 1000, 950, 1050}};  // equal: margin
    for (const Case& c : cases) {
        const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 1));
        PathGrid grid;
        grid.rows.resize(2);
        grid.rows[0].date = dlg->m_SavedToday;
        grid.rows[1].date = dlg->m_SavedToday + kOneDay;
        grid.rows[0].values.fill(c.low);
        grid.rows[1].values.fill(c.high);
        grid.valueMin = c.low;
        grid.valueMax = c.high;
        // Redraw is off while the cells are replaced and has to be on again before the checks,
        // because AxisY reads the axis of the Qt chart and not the cells.
        dlg->Chart()->SetRedraw(false);
        dlg->FillChartFromGrid(grid);
        dlg->Chart()->SetRedraw(true);
        EXPECT_EQ(AxisY(*dlg->Chart())->min(), c.axisMin) << c.low << " " << c.high;
        EXPECT_EQ(AxisY(*dlg->Chart())->max(), c.axisMax) << c.low << " " << c.high;
        EXPECT_EQ(dlg->Chart()->Grid().Text(2, 7), FormatRealLikePrintf(c.high));
        EXPECT_EQ(dlg->Chart()->Grid().RowLabel(2), "12/21");
    }
}

// With no whole day left a warrant is worth its intrinsic value at every volatility, so it is
// quoted at that value (10 per warrant) for a volatility to fit.
CWarrant QuotedAtIntrinsicValue(int days) {
    CWarrant w = SampleWarrant(0, 1200, 1100, days);
    // SampleWarrant adds a time value of 0.02 x 1100 x 0.1 = 2.2 to the quote, which no volatility
    // can explain once no day is left. The quotes are therefore overwritten with (1200 - 1100) x
    // 0.1 = 10.
    w.m_PriceL = w.m_PriceH = w.m_MidPrice = 10;
    return w;
}

TEST_F(GraphWindows, PathGraphOfOneDayAndOfAnExpiredWarrant) {
    const auto today = Open<CPathGraphDlg>(*m_Book, QuotedAtIntrinsicValue(0));
    EXPECT_EQ(today->Chart()->GetRowCount(), 1);
    EXPECT_EQ(today->Chart()->Grid().RowLabel(1), "12/20");
    EXPECT_EQ(today->Chart()->Note(), "");

    const auto expired = Open<CPathGraphDlg>(*m_Book, QuotedAtIntrinsicValue(-10));
    const CMSChart& chart = *expired->Chart();
    // The day count stays negative instead of being raised to 0, which tells an expired warrant
    // (no rows and a note) from one that expires today (one row and no note).
    EXPECT_EQ(expired->m_nDays, -10);
    EXPECT_EQ(chart.GetRowCount(), 0);
    EXPECT_TRUE(chart.Chart()->series().isEmpty());
    EXPECT_EQ(chart.Note(),
              QStringLiteral("評価日が満期日より後のため、表示する期間がありません。"));
    EXPECT_EQ(ShownLegend(chart), "");
    ASSERT_NE(AxisY(chart), nullptr);
    EXPECT_LT(AxisY(chart)->max(), 1e10);  // not the ±1.1e50 of the empty fill
}

TEST_F(GraphWindows, PathGraphOfAnUnevaluableWarrantChartsOneRow) {
    CWarrant w = SampleWarrant(0, 1000, 1100, 30);
    w.m_PriceL = w.m_PriceH = 0;  // not evaluated: the book's zero results stand
    const auto dlg = Open<CPathGraphDlg>(*m_Book, w);
    EXPECT_TRUE(dlg->WindowExists());
    // Expiry is 30 days off, but without an evaluation the day count stays at 0, and days + 1
    // leaves a single row.
    EXPECT_EQ(dlg->m_nDays, 0);
    ASSERT_EQ(dlg->Chart()->GetRowCount(), 1);
    EXPECT_EQ(dlg->Chart()->Grid().Text(1, 2), "1000.000000");
}

// ---- window management ----

TEST_F(GraphWindows, OpensAtTheRememberedPlacementAndTheChartFillsIt) {
    m_Book->m_WinGraph2X = 30;
    m_Book->m_WinGraph2Y = 40;
    m_Book->m_WinGraph2SX = 500;
    m_Book->m_WinGraph2SY = 350;
    const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 30));
    dlg->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    EXPECT_EQ(dlg->OuterRect(), QRect(30, 40, 500, 350));
    EXPECT_EQ(dlg->Chart()->geometry(), dlg->rect());
    dlg->resize(620, 410);
    // No events are processed between the resize and this check, so the chart has to be laid out
    // while the resize itself is handled.
    EXPECT_EQ(dlg->Chart()->geometry(), QRect(0, 0, 620, 410));
}

// Placements edited by hand to the ends of the int range open a usable window: coordinates
// within Qt's range, a size of at least nothing, and what closing records reads back sanely.
TEST_F(GraphWindows, ExtremePlacementsFromTheFileAreBroughtIntoRange) {
    struct Extreme {
        int x, y, width, height;
    };
    // The third case has an ordinary width, but its left edge plus 400 passes INT_MAX, so the sum
    // for the right edge would overflow if the position were used as it stands.
    const Extreme extremes[] = {
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN},
        {INT_MAX - 100, 5, 400, -1},
    };
    const int limit = QWIDGETSIZE_MAX;
    for (const Extreme& e : extremes) {
        m_Book->m_WinGraph2X = e.x;
        m_Book->m_WinGraph2Y = e.y;
        m_Book->m_WinGraph2SX = e.width;
        m_Book->m_WinGraph2SY = e.height;
        const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 30));
        dlg->PlaceAndShow();
        ASSERT_TRUE(dlg->isVisible()) << e.x;
        const QRect outer = dlg->OuterRect();
        EXPECT_LE(std::abs(outer.left()), limit) << e.x;
        EXPECT_LE(std::abs(outer.top()), limit) << e.x;
        EXPECT_GE(outer.width(), 0) << e.x;
        EXPECT_LE(outer.width(), limit) << e.x;
        dlg->close();
        EXPECT_LE(std::abs(m_Book->m_WinGraph2X), limit) << e.x;
        EXPECT_GE(m_Book->m_WinGraph2SX, 0) << e.x;
    }
}

TEST_F(GraphWindows, CloseRecordsThePlacementOfItsOwnKindOnly) {
    const auto dlg = Open<CValueGraphDlg>(*m_Book, SampleWarrant(0, 1200, 1000));
    dlg->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->move(120, 130);
    dlg->resize(450, 380);
    // The rectangle is taken before closing, because the window is gone afterwards and Chart()
    // returns null. A chart pointer obtained earlier must not be used past that point either.
    const QRect outer = dlg->OuterRect();
    dlg->close();
    EXPECT_FALSE(dlg->WindowExists());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->Chart(), nullptr);
    EXPECT_EQ(m_Book->m_WinGraphX, outer.left());
    EXPECT_EQ(m_Book->m_WinGraphY, outer.top());
    EXPECT_EQ(m_Book->m_WinGraphSX, outer.width());
    EXPECT_EQ(m_Book->m_WinGraphSY, outer.height());
    // Nothing in this test sets the placement of graph 2, so 1 and 400 are the values a new book
    // starts with. They would change if graph 1 wrote to the wrong fields.
    EXPECT_EQ(m_Book->m_WinGraph2X, 1);
    EXPECT_EQ(m_Book->m_WinGraph2SX, 400);
    // The object outlives its window: it still holds its copy.
    EXPECT_EQ(dlg->m_WarrantCopy.m_Name, "サンプルコール");
}

TEST_F(GraphWindows, PlacementIsKeptWhenClosedMaximisedMinimisedOrByKey) {
    enum class How { Maximised, Minimised, Enter, Esc };
    for (How how : {How::Maximised, How::Minimised, How::Enter, How::Esc}) {
        const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 10));
        dlg->PlaceAndShow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        // The move takes the window away from the book's starting position, so a placement
        // recorded by mistake would show up as an X other than 1.
        dlg->move(200, 210);
        switch (how) {
            case How::Maximised:
                dlg->showMaximized();
                dlg->close();
                break;
            case How::Minimised:
                dlg->showMinimized();
                dlg->close();
                break;
            case How::Enter:
                // The key goes to the chart view, which covers the dialog, so this also checks
                // that the view lets Enter and Esc through to the window.
                QTest::keyClick(dlg->Chart()->View(), Qt::Key_Return);
                break;
            case How::Esc:
                QTest::keyClick(dlg->Chart()->View(), Qt::Key_Escape);
                break;
        }
        EXPECT_FALSE(dlg->WindowExists()) << static_cast<int>(how);
        EXPECT_FALSE(dlg->isVisible()) << static_cast<int>(how);
        EXPECT_EQ(m_Book->m_WinGraph2X, 1) << static_cast<int>(how);
        EXPECT_EQ(m_Book->m_WinGraph2SX, 400) << static_cast<int>(how);
    }
}

TEST_F(GraphWindows, TwoWindowsForOneWarrantAreIndependent) {
    m_Book->m_Warrant[0] = SampleWarrant(0, 1200, 1000);
    m_Book->m_nWarrant = 1;
    const auto first = Open<CValueGraphDlg>(*m_Book, m_Book->m_Warrant[0]);
    const auto second = Open<CValueGraphDlg>(*m_Book, m_Book->m_Warrant[0]);
    // The edit comes after both windows were opened. Row 50 of column 7 is the share price marker,
    // and it would read 1100 if a window looked at the book instead of its copy.
    m_Book->m_Warrant[0].m_StockPrice = 1100;  // a later edit in the main window
    m_Book->m_Warrant[0].m_Name = "変更後";
    EXPECT_EQ(first->m_WarrantCopy.m_StockPrice, 1200);
    EXPECT_EQ(first->Chart()->Grid().Text(50, 7), "1200.000000");
    EXPECT_EQ(second->windowTitle(), "サンプルコール");
    first->PlaceAndShow();
    second->PlaceAndShow();
    first->close();
    EXPECT_FALSE(first->WindowExists());
    EXPECT_TRUE(second->WindowExists());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->Chart()->Grid().Text(50, 7), "1200.000000");
}

// The copied data always carries the year, even where the labels drawn leave it out.
TEST_F(GraphWindows, PathGraphCopiedDataHasFullDates) {
    const auto dlg = Open<CPathGraphDlg>(*m_Book, SampleWarrant(0, 1000, 1100, 9));
    ASSERT_EQ(dlg->Chart()->Grid().RowLabel(1), "12/20");
    dlg->Chart()->CopyData();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Nine days make ten rows, and one line stands before them, so row r is lines[r] and at least
    // eleven lines are needed before lines[10] can be read.
    ASSERT_GE(lines.size(), 11);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2026/12/20\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("2026/12/29\t"))) << lines[10].toStdString();
}
