// The graph windows' common part: a warrant window (WarrantWindowDlg.h) whose content is the
// chart control.
#pragma once

#include "DataExchange.h"
#include "WarrantWindowDlg.h"

class CMSChart;
struct ChartLook;

// A graph window: the content is the chart control.
class CGraphDlg : public CWarrantWindowDlg {
    Q_OBJECT

  public:
    ~CGraphDlg() override;

    CMSChart* Chart() const { return m_Chart; }

  protected:
    using CWarrantWindowDlg::CWarrantWindowDlg;

    void DoDataExchange(CDataExchange* pDX) override;
    QWidget* CreateContent(QWidget* parent) override;
    void OnContentDestroyed() override { m_Chart = nullptr; }
    // The look that the template presets for the chart.
    virtual ChartLook PresetLook() const = 0;
    // The copy's evaluation for a chart: false only when no volatility fits the copy's quotes,
    // and the window then draws nothing from it. A copy not evaluated at all (no mid quote or
    // share price) is charted as it stands.
    static bool EvaluateForChart(CWarrant& warrant);
    // In place of a chart: the note that no volatility fits the quotes.
    void ShowNoVolatilityNote();

    CMSChart* m_Chart = nullptr;  // control 1035, owned by the window
};
