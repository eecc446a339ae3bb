/*
 * Draws what a warrant is worth over a range of share prices as an X-Y chart. Opening the window
 * solves the warrant for a volatility; with one, SetUpAxes fixes the ranges and FillChart then
 * spreads its points over them, so the two must run in that order. Without one, a note takes the
 * chart's place.
 */
#include "ValueGraphDlg.h"

#include "ChartText.h"
#include "MSChart.h"
#include "Resources.h"

namespace {

constexpr WindowPlacement kValueGraphPlacement = {
    &CWarrantBook::m_WinGraphX, &CWarrantBook::m_WinGraphY, &CWarrantBook::m_WinGraphSX,
    &CWarrantBook::m_WinGraphSY, nullptr};  // [Window] is written at every save

// Step between the 100 points of a series: 1/99.
constexpr double kStep = 1.0 / 99.0;

}  // namespace

CValueGraphDlg::CValueGraphDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon)
    : CGraphDlg(IDD_VALUE_GRAPH, kValueGraphPlacement, book, icon), m_WarrantCopy(warrant) {}

CValueGraphDlg::~CValueGraphDlg() = default;

ChartLook CValueGraphDlg::PresetLook() const {
    return {ChartKind::XY,
            {LoadResString(IDS_INTRINSIC_VALUE), LoadResString(IDS_MODEL_VALUE),
             LoadResString(IDS_BREAK_EVEN_STOCK_PRICE), LoadResString(IDS_CURRENT_STOCK_PRICE)},
            LoadResString(IDS_STOCK_PRICE),
            LoadResString(IDS_WARRANT_PRICE),
            LoadResString(IDS_A11Y_GRAPH1)};
}

bool CValueGraphDlg::OnInitDialog() {
    CGraphDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_WarrantCopy.m_Name));
    m_SavedStockPrice = m_WarrantCopy.m_StockPrice;
    const bool volatilityFits = EvaluateForChart(m_WarrantCopy);
    m_SavedVolatility = m_WarrantCopy.m_Volatility;
    // Held off so that filling 100 rows of 8 cells does not repaint the chart 800 times.
    m_Chart->SetRedraw(false);
    if (volatilityFits) {
        SetUpAxes();
        FillChart();
    } else {
        ShowNoVolatilityNote();
    }
    m_Chart->SetRedraw(true);
    return true;
}

void CValueGraphDlg::SetUpAxes() {
    const double strike = m_WarrantCopy.m_StrikePrice;
    const double stock = m_WarrantCopy.m_StockPrice;
    m_XMin = strike * 0.5;
    m_XMax = strike * 1.5;
    // With a strike of 1000 the axis runs from 500 to 1500; a share price of 1600 lies outside and
    // switches it to 0 to 2000.
    if (!(m_XMax >= stock && m_XMin <= stock)) {
        m_XMin = 0.0;
        m_XMax = 2 * strike;
    }
    m_Chart->SetValueScaleAuto(VtChAxisIdX, false);
    m_Chart->SetValueScaleMinimum(VtChAxisIdX, m_XMin);
    m_Chart->SetValueScaleMaximum(VtChAxisIdX, m_XMax);
    m_Chart->SetValueScaleMajorDivision(VtChAxisIdX, 10);
    m_Chart->SetAxisLinearScale(VtChAxisIdX);

    m_YMin = 0.0;
    m_Chart->SetValueScaleAuto(VtChAxisIdY, false);
    m_Chart->SetValueScaleMinimum(VtChAxisIdY, 0.0);
    // The value axis ends at the intrinsic value of the in-the-money end of the price axis: the
    // right end for a call, the left one for a put.
    m_YMax = m_WarrantCopy.IntrinsicValue(m_WarrantCopy.IsCall() ? m_XMax : m_XMin);
    m_Chart->SetValueScaleMaximum(VtChAxisIdY, m_YMax);
    m_Chart->SetValueScaleMajorDivision(VtChAxisIdY, 10);
    m_Chart->SetAxisLinearScale(VtChAxisIdY);

    // Prices per share and values per warrant differ in size, so each axis keeps its own scale.
    m_Chart->SetUniformAxis(false);
}

void CValueGraphDlg::FillChart() {
    m_Chart->SetRowCount(kRows);
    m_Chart->SetColumnCount(kColumns);
    const CWarrant w = m_WarrantCopy;

    // Each series takes two columns, x then y, and its pen is addressed by the first of them: 1,
    // 3, 5 and 7.
    m_Chart->SetSeriesPenWidth(1, 20);
    m_Chart->SetSeriesPenWidth(3, 20);
    m_Chart->SetSeriesPenColor(5, 128, 0, 0);
    m_Chart->SetSeriesPenWidth(5, 40);
    m_Chart->SetSeriesPenColor(7, 0, 128, 0);
    m_Chart->SetSeriesPenWidth(7, 40);

    // Series 1 runs from the strike to the in-the-money end of the range.
    const double farEnd = w.IsCall() ? m_XMax : m_XMin;
    const double strike = w.m_StrikePrice;
    // The weights k and j add up to 99, so row 1 sits on the start of a range and row 100 on its
    // end. For a call with strike 1000 and an axis of 500 to 1500, intrinsicX runs from 1000 to
    // 1500 and modelX from 500 to 1500.
    for (int r = 1; r <= kRows; ++r) {
        const double j = r - 1;
        const double k = 99 - j;
        const double intrinsicX = (strike * k + farEnd * j) * kStep;
        const double modelX = (m_XMin * k + m_XMax * j) * kStep;
        const double markerY = (m_YMin * k + m_YMax * j) * kStep;
        // The markers are vertical lines because their x stays the same in every row while markerY
        // climbs the value axis.
        const double cells[kColumns] = {intrinsicX,
                                        w.IntrinsicValue(intrinsicX),
                                        modelX,
                                        w.ValueAt(m_SavedVolatility, modelX),
                                        w.m_BreakEven,
                                        markerY,
                                        m_SavedStockPrice,
                                        markerY};
        m_Chart->SetRow(r);
        for (int c = 1; c <= kColumns; ++c) {
            m_Chart->SetColumn(c);
            m_Chart->SetData(FormatRealLikePrintf(cells[c - 1]));
        }
    }
    m_Chart->SetRedraw(true);
}
