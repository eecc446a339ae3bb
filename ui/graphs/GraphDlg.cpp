/*
 * Puts a chart control with the window's preset look into the dialog and binds it to m_Chart
 * through the data exchange. m_Chart starts out null, so the note can be shown only after that
 * binding.
 */
#include "GraphDlg.h"

#include "MSChart.h"
#include "Resources.h"

CGraphDlg::~CGraphDlg() = default;

QWidget* CGraphDlg::CreateContent(QWidget* parent) {
    auto* chart = new CMSChart(parent);
    chart->SetLook(PresetLook());
    return chart;
}

void CGraphDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_CHART, m_Chart);
}

bool CGraphDlg::EvaluateForChart(CWarrant& warrant) {
    if (EvaluateCopy(warrant)) {
        return true;
    }
    // Evaluate's own early return, before any volatility is sought.
    return warrant.m_MidPrice <= 0 || warrant.m_StockPrice <= 0;
}

void CGraphDlg::ShowNoVolatilityNote() {
    m_Chart->SetNote(LoadResString(IDS_NO_VOLATILITY_NOTE));
}
