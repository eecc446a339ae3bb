// Graph 1: the warrant's value on the valuation date at its implied volatility and its value
// at exercise, against the share price, with vertical markers at the break-even and the
// current share price. An X-Y chart of four column pairs, 100 points each.
#pragma once

#include "GraphDlg.h"
#include "Warrant.h"

class CValueGraphDlg : public CGraphDlg {
  public:
    // book: the main window's, not owned; warrant: the record shown, copied.
    CValueGraphDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon = {});
    ~CValueGraphDlg() override;

    void SetUpAxes();
    void FillChart();

    // Grid size of the chart.
    static constexpr int kRows = 100;
    static constexpr int kColumns = 8;

  protected:
    bool OnInitDialog() override;
    ChartLook PresetLook() const override;

  public:
    // m_pBook and m_Chart are the base's.
    CWarrant m_WarrantCopy;
    double m_XMin = 0.0;  // share-price axis, per share
    double m_XMax = 0.0;
    double m_YMin = 0.0;  // value axis, per warrant
    double m_YMax = 0.0;
    double m_SavedStockPrice = 0.0;
    double m_SavedVolatility = 0.0;  // percent per year
};
