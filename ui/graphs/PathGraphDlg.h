// Graph 2: day by day from the valuation date to expiry, the share price at which the
// warrant is worth 100, 125, 75, 150 and 50 % of its mid quote, with the current and the
// break-even share price. A line chart of 7 series, one row per day, dates as categories.
// The solves are the engine's (ComputePathGrid); the window only copies the grid.
#pragma once

#include "CTime.h"
#include "GraphDlg.h"
#include "PathGrid.h"
#include "Warrant.h"

class CPathGraphDlg : public CGraphDlg {
  public:
    // book: the main window's, not owned; warrant: the record shown, copied.
    CPathGraphDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon = {});
    ~CPathGraphDlg() override;

    void SetUpChart();
    // Computes the engine's grid and copies it into the chart.
    void FillChart();
    // The copying part: rows, labels, cells and the value axis around them.
    void FillChartFromGrid(const PathGrid& grid);

    static constexpr int kColumns = 7;
    // Rows between two labels (and ticks) of the date axis for a chart of nDays days.
    static int LabelSpacing(int nDays);

  protected:
    bool OnInitDialog() override;
    ChartLook PresetLook() const override;

  public:
    // m_pBook and m_Chart are the base's.
    CWarrant m_WarrantCopy;
    std::int32_t m_nDays = 0;
    double m_ValueMin = 0.0;
    double m_ValueMax = 0.0;
    CTime m_SavedToday;
    double m_SavedMidPrice = 0.0;  // per warrant
    double m_SavedStockPrice = 0.0;
};
