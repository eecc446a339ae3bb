/*
 * Draws the grid that ComputePathGrid returns for one warrant as a line chart, with a row per date
 * and a curve per column. OnInitDialog drives it: it evaluates the warrant, suspends drawing, sets
 * up and fills the chart, then turns drawing back on; when the evaluation returns false, a note
 * takes the place of the curves. SetUpChart has to run before FillChart, because it sets the day
 * count the grid is computed from and gives the chart the rows and columns the cells are written
 * to.
 */
#include "PathGraphDlg.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "ChartText.h"
#include "LocalCalendar.h"
#include "MSChart.h"
#include "PathGrid.h"
#include "Resources.h"

namespace {

constexpr WindowPlacement kPathGraphPlacement = {
    &CWarrantBook::m_WinGraph2X, &CWarrantBook::m_WinGraph2Y, &CWarrantBook::m_WinGraph2SX,
    &CWarrantBook::m_WinGraph2SY, nullptr};  // [Window] is written at every save

// Pens are looked up by column, so kPens, the titles in PresetLook and the values of a grid row
// must keep the same column order.
struct SeriesPen {
    int red, green, blue;
    float width;
};
// By column: 100 %, current share price, break-even, 125 %, 75 %, 150 %, 50 %.
constexpr SeriesPen kPens[CPathGraphDlg::kColumns] = {
    {0, 0, 0, 20},   {0, 128, 0, 40}, {128, 0, 0, 40}, {128, 0, 0, 20},
    {0, 0, 128, 20}, {255, 0, 0, 20}, {0, 0, 255, 20}};

// A row's date in local time: month and day ("%m/%d"), with the year in front when asked
// ("%Y/%m/%d"); empty for a day the calendar cannot hold.
CString FormatDate(CTime time, bool withYear) {
    const std::optional<LocalDate> date = LocalDateOf(time.GetTime());
    if (!date) {
        return {};
    }
    char text[32];
    if (withYear) {
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", date->year, date->month, date->day);
    } else {
        std::snprintf(text, sizeof text, "%02d/%02d", date->month, date->day);
    }
    return text;
}

// Whether the rows run into another year than the first's: then the labels drawn carry it.
bool SpansAYearChange(const PathGrid& grid) {
    // front() and back() are undefined on an empty vector.
    if (grid.rows.empty()) {
        return false;
    }
    // Comparing only the two ends relies on the rows being in date order. If either date cannot be
    // converted, the short labels stay.
    const auto first = LocalDateOf(grid.rows.front().date.GetTime());
    const auto last = LocalDateOf(grid.rows.back().date.GetTime());
    return first && last && first->year != last->year;
}

}  // namespace

CPathGraphDlg::CPathGraphDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon)
    : CGraphDlg(IDD_PATH_GRAPH, kPathGraphPlacement, book, icon), m_WarrantCopy(warrant) {}

CPathGraphDlg::~CPathGraphDlg() = default;

ChartLook CPathGraphDlg::PresetLook() const {
    return {ChartKind::Line,
            {QStringLiteral("100%"), LoadResString(IDS_CURRENT_STOCK_PRICE),
             LoadResString(IDS_BREAK_EVEN), QStringLiteral("125%"), QStringLiteral("75%"),
             QStringLiteral("150%"), QStringLiteral("50%")},
            LoadResString(IDS_DATE),
            LoadResString(IDS_STOCK_PRICE),
            LoadResString(IDS_A11Y_GRAPH2)};
}

// The step grows with the period to keep the labels few: 49 days in steps of 5 need ten labels, 50
// days in steps of 10 need six. A day count of -1 falls into the first case.
int CPathGraphDlg::LabelSpacing(int nDays) {
    if (nDays < 10) {
        return 1;
    }
    if (nDays < 20) {
        return 2;
    }
    if (nDays < 50) {
        return 5;
    }
    if (nDays < 100) {
        return 10;
    }
    if (nDays < 200) {
        return 20;
    }
    if (nDays < 500) {
        return 50;
    }
    return 100;
}

bool CPathGraphDlg::OnInitDialog() {
    CGraphDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_WarrantCopy.m_Name));
    // Today and the share price are read before EvaluateForChart and the mid price after it, so
    // moving these lines may change which state the saved values describe.
    m_SavedToday = m_WarrantCopy.m_Today;
    m_SavedStockPrice = m_WarrantCopy.m_StockPrice;
    const bool volatilityFits = EvaluateForChart(m_WarrantCopy);
    m_SavedMidPrice = m_WarrantCopy.m_MidPrice;
    // With drawing off, the many cell writes below only fill the grid. Both branches must reach
    // the call that turns it on again, which builds the chart once.
    m_Chart->SetRedraw(false);
    if (volatilityFits) {
        SetUpChart();
        FillChart();
    } else {
        ShowNoVolatilityNote();
    }
    m_Chart->SetRedraw(true);
    return true;
}

void CPathGraphDlg::SetUpChart() {
    // A day count that is no 32-bit number (not a number, say) charts no day at all.
    const double days = std::trunc(m_WarrantCopy.m_DaysLeft);
    // Converting a double outside the integer range is undefined, so the range is tested first; a
    // NaN fails both comparisons and gives -1. Leaving out 2147483647 itself keeps m_nDays + 1
    // from overflowing.
    m_nDays = (days > -2147483648.0 && days < 2147483647.0) ? static_cast<std::int32_t>(days) : -1;

    m_Chart->SetValueScaleAuto(VtChAxisIdX, false);
    // Automatic scaling holds only until FillChartFromGrid sets fixed limits from the data.
    m_Chart->SetValueScaleAuto(VtChAxisIdY, true);
    m_Chart->SetValueScaleMajorDivision(VtChAxisIdY, 10);
    m_Chart->SetAxisLinearScale(VtChAxisIdX);
    m_Chart->SetAxisLinearScale(VtChAxisIdY);
    m_Chart->SetAxisLinearScale(VtChAxisIdY2);

    const int spacing = LabelSpacing(m_nDays);
    m_Chart->SetCategoryScaleAuto(false);
    m_Chart->SetCategoryScaleDivisionsPerLabel(spacing);
    m_Chart->SetCategoryScaleDivisionsPerTick(spacing);

    m_Chart->SetColumnCount(kColumns);
    // Both the first and the last day get a row: 30.9 days left truncate to 30 and make 31 rows,
    // while -1 makes none. The size must be set before filling, as writes outside the grid are
    // ignored.
    m_Chart->SetRowCount(m_nDays + 1);

    for (int item = 1; item <= kColumns; ++item) {
        const SeriesPen& pen = kPens[item - 1];
        m_Chart->SetSeriesPenColor(item, pen.red, pen.green, pen.blue);
        m_Chart->SetSeriesPenWidth(item, pen.width);
    }
    m_Chart->SetSeriesPenWidth(2, 40);
}

void CPathGraphDlg::FillChart() {
    FillChartFromGrid(ComputePathGrid(m_WarrantCopy, m_SavedToday, m_SavedMidPrice, m_nDays));
}

void CPathGraphDlg::FillChartFromGrid(const PathGrid& grid) {
    m_ValueMin = grid.valueMin;
    m_ValueMax = grid.valueMax;
    const bool withYear = SpansAYearChange(grid);
    for (size_t i = 0; i < grid.rows.size(); ++i) {
        const PathGridRow& row = grid.rows[i];
        m_Chart->SetRow(static_cast<int>(i) + 1);
        m_Chart->SetRowLabel(FormatDate(row.date, withYear));
        // Copied text carries the year in each row, even when the drawn labels leave it out.
        m_Chart->SetCopiedRowLabel(FormatDate(row.date, true));
        for (int c = 1; c <= kColumns; ++c) {
            m_Chart->SetColumn(c);
            m_Chart->SetData(FormatRealLikePrintf(row.values[c - 1]));
        }
    }

    m_Chart->SetValueScaleAuto(VtChAxisIdY, false);
    const double spread = m_ValueMax - m_ValueMin;
    // A margin of 5 % of the spread keeps the curves off the frame: values from 80 to 120 give an
    // axis from 78 to 122.
    m_Chart->SetValueScaleMaximum(VtChAxisIdY, m_ValueMax + spread * 0.05);
    m_Chart->SetValueScaleMinimum(VtChAxisIdY, m_ValueMin - spread * 0.05);
    m_Chart->SetValueScaleMajorDivision(VtChAxisIdY, 10);

    // The empty text hides a note set earlier.
    m_Chart->SetNote(grid.rows.empty() ? LoadResString(IDS_NO_PERIOD_TO_SHOW) : QString());
}
