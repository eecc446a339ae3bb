// The chart component: the grid written as text, redraw batching, the two chart kinds, pens,
// axis scales, left-out values, the pointer readout and the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ChartText.h"
#include "ContextMenu.h"
#include "DrawnAxes.h"
#include "MSChart.h"
#include "MessageBox.h"
#include "SaveFileDialog.h"
#include "SmallDisk.h"

namespace {

// Non-finite values serve twice below: as input the number formatter must spell out, and as fixed
// scale limits the chart cannot use.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Writes a grid with redraw off, the way the graph windows do.
void Fill(CMSChart& chart, const std::vector<std::vector<CString>>& rows) {
    // Redraw stays off until the whole grid is in place, so the half-filled grid is never built.
    // The counts are set before any cell, because a write outside the grid is dropped. The column
    // count comes from the first row, so callers pass rows of equal length; an empty list gives a
    // 0 by 0 grid.
    chart.SetRedraw(false);
    chart.SetRowCount(static_cast<int>(rows.size()));
    chart.SetColumnCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        // Chart rows and columns count from 1, the vectors from 0.
        chart.SetRow(static_cast<int>(r) + 1);
        for (size_t c = 0; c < rows[r].size(); ++c) {
            chart.SetColumn(static_cast<int>(c) + 1);
            chart.SetData(rows[r][c]);
        }
    }
    // Turning redraw on builds the chart before the call returns, so tests can look at the series
    // right after Fill without running the event loop.
    chart.SetRedraw(true);
}

// The caller owns the chart and wraps it in a unique_ptr. The titles go to the series in order, so
// the first series reads "A" in the legend and readout. The two strings after them are the axis
// titles; the first also heads the readout of an X-Y chart.
CMSChart* MakeChart(ChartKind kind) {
    auto* chart = new CMSChart();
    chart->SetLook({kind, {"A", "B", "C"}, "株価", "価格"});
    chart->resize(500, 400);
    return chart;
}

// Joins the points of a series' pieces in drawing order. The result no longer shows where the line
// was broken, so a test about gaps must also count the pieces. Series count from 1.
QList<QPointF> AllPoints(const CMSChart& chart, int series) {
    QList<QPointF> points;
    for (QLineSeries* piece : DrawnPieces(chart, series)) {
        points += piece->points();
    }
    return points;
}

}  // namespace

TEST(ChartText, FormatsLikePrintfLfInTheCLocale) {
    // The values pick out the hard cases of six decimals: -0.0000004 rounds to zero but keeps its
    // minus sign, 1e20 and 1e50 exceed a 64-bit integer, and 499.9999995 lies next to a rounding
    // tie that can carry through all its digits.
    const double values[] = {0.0,        1000.0,     1005.0 + 5.0 / 99.0, 0.5050505050505051,
                             -0.0000004, 1e20,       -1234.5678915,       1e50,
                             2.5e-7,     499.9999995};
    // snprintf takes its decimal point from the process locale, so the reference text is pinned to
    // a dot. The setting is process-wide and stays in force after this test.
    std::setlocale(LC_NUMERIC, "C");
    for (double value : values) {
        // Large enough for any finite double: the longest has 309 digits before the point, plus
        // sign, point, six decimals and the terminator.
        char expected[600];
        std::snprintf(expected, sizeof expected, "%lf", value);
        EXPECT_EQ(FormatRealLikePrintf(value), expected) << value;
    }
    // Infinities and NaN are compared with fixed text, since C libraries differ in how printf
    // spells them, for instance in the sign of a NaN.
    EXPECT_EQ(FormatRealLikePrintf(kInf), "inf");
    EXPECT_EQ(FormatRealLikePrintf(-kInf), "-inf");
    EXPECT_EQ(FormatRealLikePrintf(kNaN), "nan");
}

TEST(MSChart, CellsHoldTheirTextAndSurviveResizing) {
    CMSChart chart;
    chart.SetRowCount(2);
    chart.SetColumnCount(2);
    // SetRow and SetColumn place a cursor; SetData and GetData act on the cell under it,
    // SetRowLabel and GetRowLabel on its row.
    chart.SetRow(2);
    chart.SetColumn(1);
    chart.SetData("510.101010");
    chart.SetRowLabel("01/05");
    EXPECT_EQ(chart.GetData(), "510.101010");
    EXPECT_EQ(chart.GetRowLabel(), "01/05");
    // The grid keeps the exact text and gives its number separately: the trailing zero survives in
    // Text while Value reads 510.10101.
    EXPECT_DOUBLE_EQ(chart.Grid().Value(2, 1), 510.10101);
    EXPECT_TRUE(std::isnan(chart.Grid().Value(1, 1)));  // never written

    chart.SetRow(3);  // outside the grid: ignored, nothing else changes
    chart.SetData("1.000000");
    EXPECT_EQ(chart.Grid().Text(3, 1), "");

    // Growing the grid keeps cells and labels at their row and column. The check of cell (2, 1)
    // also shows that the dropped write did not land in the row the cursor was on before.
    chart.SetColumnCount(3);
    chart.SetRowCount(4);
    EXPECT_EQ(chart.Grid().Text(2, 1), "510.101010");
    EXPECT_EQ(chart.Grid().RowLabel(2), "01/05");
    // Shrinking discards the rows cut off, so growing back yields an empty cell, not the old text.
    chart.SetRowCount(1);
    chart.SetRowCount(2);
    EXPECT_EQ(chart.Grid().Text(2, 1), "");
    // A negative count is taken as 0.
    chart.SetRowCount(-5);
    EXPECT_EQ(chart.GetRowCount(), 0);
}

TEST(MSChart, RedrawOffBuildsNothingUntilTurnedOnThenOnce) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    // Builds are counted relative to this point, because setting up the chart may already have
    // caused some.
    const int before = chart->BuildCount();
    chart->SetRedraw(false);
    chart->SetRowCount(100);
    chart->SetColumnCount(3);
    for (int r = 1; r <= 100; ++r) {
        chart->SetRow(r);
        for (int c = 1; c <= 3; ++c) {
            chart->SetColumn(c);
            chart->SetData(FormatRealLikePrintf(r * c));
        }
    }
    // A build that a setter had queued in spite of redraw being off would run here and raise the
    // count.
    QApplication::processEvents();
    EXPECT_EQ(chart->BuildCount(), before);
    EXPECT_TRUE(chart->Chart()->series().isEmpty());

    chart->SetRedraw(true);
    // Checked before the event loop runs: the build happens inside SetRedraw itself.
    EXPECT_EQ(chart->BuildCount(), before + 1);
    // Column 3 holds 3, 6, 9 and so on. It is a straight line, but a sloping one, and such runs
    // keep each point; level and upright runs are the ones reduced to their ends.
    EXPECT_EQ(AllPoints(*chart, 3).size(), 100);
    // Shows that the immediate build left no second one waiting in the queue.
    QApplication::processEvents();
    EXPECT_EQ(chart->BuildCount(), before + 1);
}

TEST(MSChart, WritesWithRedrawOnAreBatchedIntoOneBuild) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    // Runs whatever the setup queued, so that the count below starts from a settled chart.
    QApplication::processEvents();
    const int before = chart->BuildCount();
    chart->SetRowCount(3);
    chart->SetColumnCount(1);
    for (int r = 1; r <= 3; ++r) {
        // No SetColumn is needed: the cursor is in column 1 from the start.
        chart->SetRow(r);
        chart->SetData(FormatRealLikePrintf(r));
    }
    // With redraw on, the two count changes and three writes share one deferred build, which runs
    // when control returns to the event loop. Until then the series do not reflect the writes.
    QApplication::processEvents();
    EXPECT_EQ(chart->BuildCount(), before + 1);
    // A line chart places row r at x = r - 1, so the value of row 1 stands at x = 0.
    EXPECT_EQ(AllPoints(*chart, 1), (QList<QPointF>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(MSChart, XYChartPairsColumnsAndTakesThePenOfOddItems) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    // Pens are numbered by column, not by drawn series. Series n takes columns 2n - 1 and 2n as
    // its x and y, and the pen of column 2n - 1: item 3 therefore colours the second series. Pens
    // set before there is data are kept until the build.
    chart->SetSeriesPenWidth(1, 20);
    chart->SetSeriesPenColor(3, 128, 0, 0);
    chart->SetSeriesPenWidth(3, 40);
    Fill(*chart, {{"1", "10", "5", "0"}, {"2", "20", "5", "50"}});

    ASSERT_EQ(chart->Chart()->series().size(), 2);
    EXPECT_EQ(AllPoints(*chart, 1), (QList<QPointF>{{1, 10}, {2, 20}}));
    EXPECT_EQ(AllPoints(*chart, 2), (QList<QPointF>{{5, 0}, {5, 50}}));
    const QPen thin = DrawnPieces(*chart, 1)[0]->pen();
    const QPen thick = DrawnPieces(*chart, 2)[0]->pen();
    EXPECT_EQ(thick.color(), QColor(128, 0, 0));
    // Widths are compared as a ratio, 40 to 20, so the test does not depend on how pen units turn
    // into pixels.
    EXPECT_DOUBLE_EQ(thick.widthF(), 2 * thin.widthF());
    EXPECT_GT(thin.widthF(), 0.0);
    EXPECT_EQ(DrawnPieces(*chart, 1)[0]->name(), "A");
    // The legend names each series in its colour.
    EXPECT_TRUE(ShownLegend(*chart).contains("A")) << ShownLegend(*chart).toStdString();
    EXPECT_TRUE(ShownLegend(*chart).contains("#800000")) << ShownLegend(*chart).toStdString();
}

TEST(MSChart, LineChartHasASeriesPerColumnAndRowLabelsAsCategories) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    chart->SetSeriesPenColor(2, 0, 128, 0);
    chart->SetCategoryScaleAuto(false);
    // With a label and a tick at each second row, the five rows give labels at rows 1, 3 and 5.
    chart->SetCategoryScaleDivisionsPerLabel(2);
    chart->SetCategoryScaleDivisionsPerTick(2);
    chart->SetRedraw(false);
    chart->SetRowCount(5);
    chart->SetColumnCount(2);
    const char* labels[] = {"12/30", "12/31", "01/01", "01/02", "01/03"};
    for (int r = 1; r <= 5; ++r) {
        chart->SetRow(r);
        chart->SetRowLabel(labels[r - 1]);
        for (int c = 1; c <= 2; ++c) {
            chart->SetColumn(c);
            // The value encodes its cell: column 2, row 1 gives 201 and row 5 gives 205, so
            // swapped rows or columns would show.
            chart->SetData(FormatRealLikePrintf(100 * c + r));
        }
    }
    chart->SetRedraw(true);

    ASSERT_EQ(chart->Chart()->series().size(), 2);
    EXPECT_EQ(AllPoints(*chart, 2).first(), QPointF(0, 201));
    EXPECT_EQ(AllPoints(*chart, 2).last(), QPointF(4, 205));
    EXPECT_EQ(DrawnPieces(*chart, 2)[0]->pen().color(), QColor(0, 128, 0));
    auto* categories = qobject_cast<QCategoryAxis*>(chart->Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categoriesLabels(), (QStringList{"12/30", "01/01", "01/03"}));
    // A category ends at its row's x position: "01/01" is the label of row 3, hence 2.
    EXPECT_EQ(categories->endValue("01/01"), 2.0);
}

TEST(MSChart, TicksBetweenLabelsCarryNoVisibleText) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    chart->SetCategoryScaleAuto(false);
    chart->SetCategoryScaleDivisionsPerLabel(4);
    // Ticks come at rows 1, 3, 5, 7 and 9, labels at rows 1, 5 and 9. Rows 3 and 7 thus have a
    // tick without a label.
    chart->SetCategoryScaleDivisionsPerTick(2);
    std::vector<std::vector<CString>> rows(9, {"1.000000"});
    Fill(*chart, rows);
    auto* categories = qobject_cast<QCategoryAxis*>(chart->Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(categories, nullptr);
    // QCategoryAxis ties each tick to a category whose label must be unique, so ticks without text
    // still need distinct labels. These consist of format characters, which take no visible space.
    const QStringList texts = categories->categoriesLabels();
    ASSERT_EQ(texts.size(), 5);  // rows 1, 3, 5, 7, 9
    for (const QString& text : texts) {
        for (QChar ch : text) {
            EXPECT_EQ(ch.category(), QChar::Other_Format) << text.toStdString();
        }
    }
}

TEST(MSChart, ValuesItCannotShowAreLeftOutAndBreakTheLine) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    Fill(*chart, {{"1.000000"},
                  {"inf"},
                  {"2.000000"},
                  {"nan"},
                  {"-inf"},
                  {"abc"},
                  {"3.000000"},
                  {"1e300"},
                  {"4.000000"}});
    // Each drawn value has a left-out neighbour on either side, so the four values form four
    // pieces. Left-out rows still take up their x position: 2, 3 and 4 stand at x = 2, 6 and 8.
    // 1e300 is finite but too large to show, so it is treated like infinity.
    const auto pieces = DrawnPieces(*chart, 1);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(AllPoints(*chart, 1), (QList<QPointF>{{0, 1}, {2, 2}, {6, 3}, {8, 4}}));
    // The automatic scale sees only what is drawn.
    EXPECT_LE(AxisY(*chart)->max(), 10.0);
    EXPECT_GE(AxisY(*chart)->min(), 0.0);
    // The readout shows such a cell as a dash.
    EXPECT_EQ(chart->ReadoutAt(1.2).split('\n').value(1), "A: —");
}

TEST(MSChart, FixedValueScaleGivesRangeAndDivisions) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    // With a uniform axis both scales would take one common range and hide the separate limits set
    // here.
    chart->SetUniformAxis(false);
    chart->SetValueScaleAuto(VtChAxisIdX, false);
    chart->SetValueScaleMinimum(VtChAxisIdX, 500);
    chart->SetValueScaleMaximum(VtChAxisIdX, 1500);
    chart->SetValueScaleMajorDivision(VtChAxisIdX, 10);
    chart->SetValueScaleAuto(VtChAxisIdY, false);
    chart->SetValueScaleMinimum(VtChAxisIdY, 0);
    chart->SetValueScaleMaximum(VtChAxisIdY, 50);
    chart->SetValueScaleMajorDivision(VtChAxisIdY, 10);
    chart->SetAxisLinearScale(VtChAxisIdX);
    chart->SetAxisLinearScale(VtChAxisIdY);
    // The data on X start at 1000, so an axis minimum of 500 can only come from the fixed scale.
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    EXPECT_EQ(AxisX(*chart)->min(), 500);
    EXPECT_EQ(AxisX(*chart)->max(), 1500);
    // Ten divisions need eleven ticks, both ends included: one each 100 from 500 to 1500 here, one
    // each 5 from 0 to 50 on Y.
    EXPECT_EQ(AxisX(*chart)->tickCount(), 11);
    EXPECT_EQ(AxisY(*chart)->min(), 0);
    EXPECT_EQ(AxisY(*chart)->max(), 50);
    EXPECT_EQ(AxisY(*chart)->tickCount(), 11);
}

TEST(MSChart, UniformAxisSharesOneRangeUntilTurnedOff) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    for (VtChAxisId axis : {VtChAxisIdX, VtChAxisIdY}) {
        chart->SetValueScaleAuto(axis, false);
        chart->SetValueScaleMinimum(axis, 0);
    }
    chart->SetValueScaleMaximum(VtChAxisIdX, 2000);
    chart->SetValueScaleMaximum(VtChAxisIdY, 100);
    Fill(*chart, {{"1000", "50"}, {"1500", "60"}});
    // The shared range has to hold both fixed scales, so Y takes the 2000 of X instead of its own
    // 100.
    EXPECT_EQ(AxisY(*chart)->max(), 2000);

    chart->SetUniformAxis(false);
    // Redraw is on, so the change to the axis setting waits for the event loop to rebuild the
    // chart.
    QApplication::processEvents();
    EXPECT_EQ(AxisX(*chart)->max(), 2000);
    EXPECT_EQ(AxisY(*chart)->max(), 100);
}

TEST(MSChart, DegenerateFixedRangesStillGiveAUsableAxis) {
    struct Case {
        double minimum, maximum;
        bool usesData;  // the data (10 to 20) decide instead
    };
    const Case cases[] = {{-1.1e50, 1.1e50, true},  // beyond what can be shown
                          {1.1e50, -1.1e50, true},  // reversed
                          {kNaN, 5.0, true},       {5.0, kInf, true},
                          {30.0, 30.0, false},  // equal: a small margin
                          {0.0, 0.0, false}};
    for (const Case& c : cases) {
        // A fresh chart for each case, so that no limit carries over from the case before.
        std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
        chart->SetValueScaleAuto(VtChAxisIdY, false);
        chart->SetValueScaleMaximum(VtChAxisIdY, c.maximum);
        chart->SetValueScaleMinimum(VtChAxisIdY, c.minimum);
        Fill(*chart, {{"10"}, {"20"}});
        const QValueAxis* axis = AxisY(*chart);
        ASSERT_NE(axis, nullptr);
        // Holds for all cases: an axis without extent could not map values to pixels.
        EXPECT_LT(axis->min(), axis->max()) << c.minimum << " " << c.maximum;
        if (c.usesData) {
            // The automatic scale may round outward, so the data need only fit inside it. The
            // upper bound of 100 shows that the unusable limits had no influence.
            EXPECT_LE(axis->min(), 10.0);
            EXPECT_GE(axis->max(), 20.0);
            EXPECT_LT(axis->max(), 100.0);
        } else {
            // Equal limits are widened on both sides. The case of 0 and 0 matters because a margin
            // taken purely as a share of the value would vanish there.
            EXPECT_LT(axis->min(), c.minimum);
            EXPECT_GT(axis->max(), c.maximum);
        }
    }
}

TEST(MSChart, ReadoutGivesTheValuesUnderThePointer) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    // Series A a line from (1000, 0) to (1500, 50); B a vertical marker at 1100.
    Fill(*chart, {{"1000", "0", "1100", "0"}, {"1500", "50", "1100", "50"}});
    // A is interpolated between its points: (1200 - 1000) / 500 * 50 = 20. A vertical marker has
    // no single y value, so B reports its x position, wherever the pointer is.
    EXPECT_EQ(chart->ReadoutAt(1200), "株価: 1200.00\nA: 20.00\nB: 1100.00");
    EXPECT_EQ(chart->ReadoutAt(900), "株価: 900.00\nB: 1100.00");  // outside A

    std::unique_ptr<CMSChart> line(MakeChart(ChartKind::Line));
    line->SetRedraw(false);
    line->SetRowCount(2);
    line->SetColumnCount(2);
    for (int r = 1; r <= 2; ++r) {
        line->SetRow(r);
        line->SetRowLabel(r == 1 ? "12/22" : "12/23");
        for (int c = 1; c <= 2; ++c) {
            line->SetColumn(c);
            line->SetData(FormatRealLikePrintf(1000 * c + r));
        }
    }
    line->SetRedraw(true);
    // On a line chart the position snaps to the nearest row without interpolation: 0.7 goes to x =
    // 1, which is row 2, "12/23", with 1000 * 1 + 2 = 1002 for A.
    EXPECT_EQ(line->ReadoutAt(0.7), "12/23\nA: 1002.00\nB: 2002.00");
    // Left of the first row the readout stays on row 1, whereas an X-Y chart leaves out a line
    // that does not reach the pointer.
    EXPECT_EQ(line->ReadoutAt(-3), "12/22\nA: 1001.00\nB: 2001.00");
}

TEST(MSChart, MovingThePointerOverThePlotShowsTheReadout) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    chart->SetUniformAxis(false);
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    chart->show();
    // The window has to be on screen first, so that the plot area used below has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QWidget* viewport = chart->View()->viewport();
    // The centre passes from chart to scene to view coordinates, because the mouse event needs a
    // position in viewport pixels.
    const QPointF centre = chart->Chart()->plotArea().center();
    const QPoint pos = chart->View()->mapFromScene(chart->Chart()->mapToScene(centre));
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The event goes straight to the viewport, so the test neither moves nor depends on the real
    // mouse pointer.
    QApplication::sendEvent(viewport, &move);
    // Only the fixed parts are compared; the number depends on which pixel the centre rounds to.
    EXPECT_TRUE(ShownReadout(*chart).startsWith("株価: "));
    EXPECT_TRUE(ShownReadout(*chart).contains("A: "));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(ShownReadout(*chart), "");
}

TEST(MSChart, PictureIsSavedAsPngAndCopied) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.png");
    ASSERT_TRUE(chart->SavePicture(path).ok);
    const QImage saved(path, "PNG");
    // The picture covers the whole widget in device pixels: 500 by 400 at a pixel ratio of 2 gives
    // 1000 by 800.
    EXPECT_EQ(saved.size(), chart->size() * chart->devicePixelRatio());
    // SavePicture does not create missing folders; it reports the failure in its result.
    EXPECT_FALSE(chart->SavePicture(dir.filePath("missing/graph.png")).ok);

    chart->CopyPicture();
    EXPECT_EQ(QApplication::clipboard()->image().size(), saved.size());
}

TEST(MSChart, NoteIsShownOnlyWhileSet) {
    CMSChart chart;
    chart.SetNote("表示できる期間がありません");
    EXPECT_EQ(chart.Note(), "表示できる期間がありません");
    chart.SetNote("");
    EXPECT_EQ(chart.Note(), "");
}

TEST(MSChart, StraightRunsAreDrawnFromTheirEnds) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    // In column 2 the value 2 stands at x = 1, 2 and 3, so the middle point is dropped and both
    // ends stay. Column 1 is level throughout and shrinks to two points.
    Fill(*chart, {{"5", "1"}, {"5", "2"}, {"5", "2"}, {"5", "2"}, {"5", "3"}});
    EXPECT_EQ(AllPoints(*chart, 1), (QList<QPointF>{{0, 5}, {4, 5}}));
    EXPECT_EQ(AllPoints(*chart, 2), (QList<QPointF>{{0, 1}, {1, 2}, {3, 2}, {4, 3}}));

    // A marker line of an X-Y chart; a path that turns back on itself keeps its turn.
    std::unique_ptr<CMSChart> xy(MakeChart(ChartKind::XY));
    // Columns 1 and 2 give an upright line at x = 7, reduced to its ends. Columns 3 and 4 run
    // level from 1 to 3, back to 2 and on to 4: the points at 3 and 2 are turns, so they are kept
    // although all four lie on one line.
    Fill(*xy, {{"7", "0", "1", "0"},
               {"7", "10", "3", "0"},
               {"7", "20", "2", "0"},
               {"7", "30", "4", "0"}});
    EXPECT_EQ(AllPoints(*xy, 1), (QList<QPointF>{{7, 0}, {7, 30}}));
    EXPECT_EQ(AllPoints(*xy, 2), (QList<QPointF>{{1, 0}, {3, 0}, {2, 0}, {4, 0}}));
}

TEST(MSChart, ContextMenuOffersSavingAndCopyingThePicture) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    const QStringList entries =
        ChooseFromContextMenu(chart->View()->viewport(), QPoint(50, 50), -1);
    // The order matters as well: SaveThroughTheContextMenu picks the save entry by being first in
    // the menu.
    EXPECT_EQ(entries, (QStringList{"画像として保存…", "クリップボードにコピー"}));
}

TEST(MSChart, RepeatedRowLabelsAreAllShown) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    chart->SetCategoryScaleAuto(false);
    chart->SetCategoryScaleDivisionsPerLabel(1);
    chart->SetCategoryScaleDivisionsPerTick(1);
    chart->SetRedraw(false);
    chart->SetRowCount(3);
    chart->SetColumnCount(1);
    for (int r = 1; r <= 3; ++r) {
        chart->SetRow(r);
        // Rows 1 and 2 share a label. QCategoryAxis ignores a category whose label it already has,
        // so repeated labels must differ in characters that do not show.
        chart->SetRowLabel(r == 3 ? "01/02" : "01/01");
        chart->SetData("1.000000");
    }
    chart->SetRedraw(true);
    auto* categories = qobject_cast<QCategoryAxis*>(chart->Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(categories, nullptr);
    QStringList shown = categories->categoriesLabels();
    for (QString& label : shown) {
        // Strips the zero-width space, zero-width non-joiner and invisible separator that may tell
        // equal labels apart. If the chart marks labels with other characters, this set has to
        // follow.
        label.remove(QRegularExpression(QStringLiteral("[\\x{200B}\\x{200C}\\x{2063}]")));
    }
    EXPECT_EQ(shown, (QStringList{"01/01", "01/01", "01/02"}));
}

// Graph 2 of a two-year warrant has more rows than the plot has pixels across. Each row's
// short piece of line must still be drawn in the series' own colour, not faded to a tint.
TEST(MSChart, ThinLineOfManyRowsKeepsItsColour) {
    // One count is well below the width of the plot in pixels, the other above it.
    for (const int rows : {100, 731}) {
        std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
        chart->SetRedraw(false);
        chart->SetRowCount(rows);
        chart->SetColumnCount(1);
        for (int r = 1; r <= rows; ++r) {
            chart->SetRow(r);
            chart->SetColumn(1);
            // The square root rises at each row, so there are no level runs to drop and all rows
            // reach the drawing.
            chart->SetData(FormatRealLikePrintf(1000.0 + 300.0 * std::sqrt(r)));
        }
        chart->SetSeriesPenColor(1, 255, 0, 0);
        chart->SetSeriesPenWidth(1, 20);
        chart->SetRedraw(true);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        const QImage image = chart->View()->grab().toImage();
        int fullColour = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Just exact red counts: a pixel blended with the background by antialiasing does
                // not, and that is what a faded line would consist of.
                fullColour += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
            }
        }
        // The line runs some 450 pixels across; most of its length is drawn in full colour.
        EXPECT_GT(fullColour, 200) << rows << " rows";
    }
}

// Share prices of five digits on the X axis of graph 1: in a narrow window the labels of ten
// divisions would run into each other. Then only every second (or fifth) division is
// labelled, and the grid still shows all ten; a wide window labels every one.
TEST(MSChart, XAxisLabelsNeverRunIntoEachOther) {
    for (const int width : {300, 420, 1200}) {
        std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
        chart->resize(width, 400);
        chart->SetValueScaleAuto(VtChAxisIdX, false);
        chart->SetValueScaleMinimum(VtChAxisIdX, 7000);
        chart->SetValueScaleMaximum(VtChAxisIdX, 21000);
        chart->SetValueScaleMajorDivision(VtChAxisIdX, 10);
        chart->SetUniformAxis(false);
        Fill(*chart, {{"7000", "0"}, {"21000", "70"}});
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        // The choice of labels depends on the plot width, so work queued by showing the window has
        // to finish before the axis is read.
        QApplication::processEvents();
        const QValueAxis* axis = AxisX(*chart);
        ASSERT_NE(axis, nullptr);
        const double range = axis->max() - axis->min();
        // The axis comes in two forms. With fixed ticks each division has a label, and n ticks
        // bound n - 1 divisions. With dynamic ticks the labels stand at the tick interval and
        // minor ticks mark the divisions between them.
        const bool thinned = axis->tickType() == QValueAxis::TicksDynamic;
        const double labelStep = thinned ? axis->tickInterval() : range / (axis->tickCount() - 1);
        // The range is 14000, a tenth of it 1400. Labelling each second division gives an interval
        // of 2800 with one minor tick, and 2800 / 2 is 1400 again.
        const double gridStep = thinned ? labelStep / (axis->minorTickCount() + 1) : labelStep;
        EXPECT_NEAR(gridStep, range / 10, 1e-9) << width;
        const double plotWidth = chart->Chart()->plotArea().width();
        // Turns the label step into pixels: a step of 2800 out of 14000 is a fifth of the plot
        // width. That distance must exceed the width of a five-digit label.
        const double labelDistance = plotWidth * labelStep / range;
        const int widest = QFontMetrics(axis->labelsFont()).horizontalAdvance("21000");
        EXPECT_GT(labelDistance, widest) << width << " px wide";
        if (width == 1200) {
            EXPECT_FALSE(thinned);
        }
    }
}

// A narrow window wraps the legend between its entries, never inside a name ("損益分岐株" /
// "価"). The text is laid out with word wrapping, as the legend's label does.
TEST(MSChart, LegendWrapsBetweenEntriesOnly) {
    std::unique_ptr<CMSChart> chart(new CMSChart());
    const QStringList titles{"本源的価値", "理論価格", "損益分岐株価", "現在株価"};
    chart->SetLook({ChartKind::XY, titles, "株価", "ワラント価格"});
    // Eight columns make four series, one for each title.
    Fill(*chart,
         {{"1", "1", "1", "2", "1", "0", "2", "0"}, {"2", "2", "2", "3", "1", "1", "2", "1"}});
    const QString html = ShownLegend(*chart);
    ASSERT_FALSE(html.isEmpty());
    // Found by object name, so the label must keep the name "legend". Its font is needed because
    // line breaks depend on glyph widths.
    const QFont font = chart->findChild<QLabel*>("legend")->font();
    // From a width that holds the longest entry on a line of its own.
    const int narrowest = QFontMetrics(font).horizontalAdvance("■ 損益分岐株価") + 20;
    // Small steps move the wrapping point through the text, so that each name gets its chance to
    // be cut.
    for (int width = narrowest; width <= 400; width += 2) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setHtml(html);
        document.setTextWidth(width);
        ASSERT_GT(document.size().height(), 0);  // lays the text out
        // Joiners that keep a name together are no part of what it reads.
        const QString text = document.toPlainText().remove(QChar(0x2060));
        // Two forms of the text are needed: the one without joiners to find a title, this one to
        // give the positions the layout uses.
        const QString raw = document.toPlainText();
        for (const QString& title : titles) {
            const int start = static_cast<int>(text.indexOf(title));
            ASSERT_GE(start, 0) << title.toStdString();
            // Positions in the laid-out text, joiners included.
            int rawStart = -1, rawEnd = -1, seen = 0;
            // Translates the title's first and last character from the stripped text to the raw
            // one; `seen` counts the characters that are not joiners. For a two-letter name with a
            // joiner between, starting at 0, rawStart is 0 and rawEnd is 2.
            for (int i = 0; i < raw.size(); ++i) {
                if (raw[i] == QChar(0x2060)) {
                    continue;
                }
                if (seen == start) {
                    rawStart = i;
                }
                if (seen == start + title.size() - 1) {
                    rawEnd = i;
                    break;
                }
                ++seen;
            }
            // Layout positions count from the start of the block, document positions from the
            // start of the text, hence the subtraction below.
            const QTextBlock block = document.findBlock(rawStart);
            const QTextLayout* layout = block.layout();
            const QTextLine first = layout->lineForTextPosition(rawStart - block.position());
            const QTextLine last = layout->lineForTextPosition(rawEnd - block.position());
            ASSERT_TRUE(first.isValid() && last.isValid());
            // A name is unbroken when its first and last characters lie on the same line.
            EXPECT_EQ(first.lineNumber(), last.lineNumber())
                << title.toStdString() << " at " << width << " px";
        }
    }
}

// Saving the picture under a name typed without ".png" over an existing picture of that
// name: the dialog asks before replacing it, and answering No leaves the file as it was.
// Chooses "画像として保存…" from the chart's context menu. The menu runs its own loop: a timer
// waits for it to show, then picks the entry as a click would (menu closed, action run).
void SaveThroughTheContextMenu(CMSChart& chart) {
    QTimer picker;
    int rounds = 0;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        // Stays null until the menu is open; the timer then simply tries again, up to 500 times at
        // 5 ms, about two and a half seconds.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (++rounds > 500) {  // never hang the suite
                picker.stop();
                ADD_FAILURE() << "the context menu never showed";
            }
            return;
        }
        // Stopped before the action runs, since saving may run an event loop in which the timer
        // would fire again.
        picker.stop();
        QAction* save = menu->actions().value(0);
        menu->hide();
        save->trigger();
    });
    picker.start(5);
    QWidget* viewport = chart.View()->viewport();
    const QPoint pos(50, 50);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    // The menu's loop keeps this call from returning until the entry has run, so callers can check
    // the saved file right away. The timer and counter, captured by reference, live on for that
    // time.
    QApplication::sendEvent(viewport, &event);
}

// The file dialog and the question are answered through their seams: no modal loop to race.
TEST(MSChart, SavingOverAnExistingPictureAsksFirst) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QTemporaryDir dir;
    // Not a PNG, so the first bytes of the file tell whether it was replaced.
    const QByteArray earlier("an earlier picture");

    struct Case {
        const char* what;
        const char* chosen;  // "" for a cancelled dialog
        const char* saved;   // the file the picture goes to
        bool exists;
        QMessageBox::StandardButton answer;
        bool asked;
        bool replaced;
    };
    const Case cases[] = {
        {"name without .png, kept", "graph", "graph.png", true, QMessageBox::No, true, false},
        {"name without .png, replaced", "graph", "graph.png", true, QMessageBox::Yes, true, true},
        // The real dialog asks about a name typed in full: the chart does not ask again.
        {"full name, not asked twice", "shot.png", "shot.png", true, QMessageBox::No, false, true},
        {"new file, not asked", "fresh", "fresh.png", false, QMessageBox::No, false, true},
        // The name reaches the file system in UTF-8, not the ANSI code page ("??.png").
        {"Japanese name", "比較", "比較.png", true, QMessageBox::Yes, true, true},
        {"cancelled", "", "graph.png", true, QMessageBox::Yes, false, false},
    };
    for (const Case& c : cases) {
        const QString saved = dir.filePath(QString::fromUtf8(c.saved));
        // Several cases use the same file name; removing it keeps one case's result out of the
        // next.
        QFile::remove(saved);
        if (c.exists) {
            // The inner scope closes the file, and so writes out its bytes, before the chart saves
            // to the same path.
            QFile file(saved);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        int dialogs = 0;
        SetSaveFileNameHandler([&](const SaveFileNameRequest& request) {
            ++dialogs;
            EXPECT_TRUE(request.suggestedPath.endsWith(QStringLiteral(".png")));
            // A null string stands for a cancelled dialog. Otherwise the name is returned just as
            // typed, leaving it to the chart to add ".png".
            return *c.chosen ? dir.filePath(QString::fromUtf8(c.chosen)) : QString();
        });
        std::vector<MessageBoxRequest> questions;
        SetMessageBoxHandler([&](const MessageBoxRequest& request) {
            questions.push_back(request);
            // Given only if the chart asks. The full-name case answers No and still expects a new
            // picture, so a needless question would show in the result too.
            return c.answer;
        });
        SaveThroughTheContextMenu(*chart);
        // The handlers refer to locals of this round, so they are removed before those go out of
        // scope.
        SetSaveFileNameHandler({});
        SetMessageBoxHandler({});

        EXPECT_EQ(dialogs, 1) << c.what;
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            // The question must name the file that would be replaced, with the added ".png", not
            // the name as typed.
            EXPECT_TRUE(questions[0].text.contains(QString::fromUtf8(c.saved))) << c.what;
        }
        QFile file(saved);
        // The file should be there if it existed before or was newly written; a cancelled save
        // leaves the earlier one.
        ASSERT_EQ(file.open(QIODevice::ReadOnly), c.exists || c.replaced) << c.what;
        const QByteArray bytes = file.readAll();
        if (c.replaced) {
            // A PNG file begins with the byte 0x89 and the letters PNG.
            EXPECT_TRUE(bytes.startsWith("\x89PNG")) << c.what;
        } else {
            EXPECT_EQ(bytes, earlier) << c.what;
        }
    }
}

// A full disk: the old picture stays whole (not a truncated PNG) and the box says why.
TEST(MSChart, APictureSavedOntoAFullDiskKeepsTheOldOneAndSaysWhy) {
    SmallDisk disk;
    // Where the small disk cannot be set up, the test is skipped with the reason instead of
    // failing.
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Unavailable();
    }
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::XY));
    Fill(*chart, {{"1000", "0"}, {"1500", "50"}});
    chart->resize(640, 480);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    const QString old = QString::fromStdString(disk.File("graph.png"));
    const QByteArray earlier("an earlier picture");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    // QFile buffers its writes. Closing puts the old picture on the disk while there is still room
    // for it.
    file.close();
    ASSERT_TRUE(disk.Fill());

    // The name already ends in ".png", so the chart asks nothing about replacing it, and the one
    // box expected below is the error.
    SetSaveFileNameHandler([&](const SaveFileNameRequest&) { return old; });
    QStringList messages;
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        messages << request.text;
        return QMessageBox::Ok;
    });
    SaveThroughTheContextMenu(*chart);
    SetSaveFileNameHandler({});
    SetMessageBoxHandler({});

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("画像を保存できませんでした。"));
    EXPECT_TRUE(messages[0].contains("ディスクの空きが足りません。")) << messages[0].toStdString();
}

// Graph 2 on a warrant's last day has one row: each series is then a single point, which a
// line alone would not show at all.
TEST(MSChart, SeriesOfOnePointIsStillDrawn) {
    std::unique_ptr<CMSChart> chart(MakeChart(ChartKind::Line));
    Fill(*chart, {{"1000.000000", "1100.000000"}});
    // Fill has already built the chart, so these colours take effect in a later build, run at the
    // latest by processEvents below.
    chart->SetSeriesPenColor(1, 255, 0, 0);
    chart->SetSeriesPenColor(2, 0, 0, 255);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QApplication::processEvents();
    const QImage image = chart->View()->grab().toImage();
    // Both series are checked; their values, 1000 and 1100, keep the two points apart on the
    // chart.
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                pixels += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        // Requires more than four pixels in the exact colour, so a blurred speck does not pass as
        // a drawn point.
        EXPECT_GT(pixels, 4) << std::hex << colour;
    }
}
