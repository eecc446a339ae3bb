// The 履歴 window: one warrant's recorded days (the quotes history) as two charts over time, the
// volatility's place in its past year in the title ("IV 27.7 %: 過去 1 年の 35 パーセンタイル"),
// the days copied (Ctrl+C) as tab-separated text or saved as CSV.
//
// Data path: the main window hands over a copy of the stored warrant and its history (read
// here, never written); the rows are read once when the window opens, as a graph window draws
// once. Frame and placement are the warrant window base's, in the book's [History] members.
#pragma once

#include <vector>

#include "HistoryFigures.h"
#include "SheetText.h"
#include "WarrantWindowDlg.h"

class HistoryCharts;
class QuotesHistory;

class CHistoryDlg : public CWarrantWindowDlg {
    Q_OBJECT
  public:
    // book: the main window's; history: null when there is none to read. Neither is owned.
    CHistoryDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon,
                QuotesHistory* history);
    ~CHistoryDlg() override;

    // The recorded days, as they are copied and saved.
    PriceSheet Sheet() const;
    void OnCopy();
    void OnSaveCsv();

    const std::vector<HistoryPoint>& Points() const { return m_Points; }
    // The chart widget (null once the window is gone, or without a day to draw).
    HistoryCharts* Charts() const { return m_Charts; }

    CWarrant m_WarrantCopy;

  protected:
    bool PrepareCopy() override;
    QWidget* CreateContent(QWidget* parent) override;
    void OnContentDestroyed() override;
    bool OnInitDialog() override;

  private:
    QString Title() const;

    QuotesHistory* m_History;
    std::vector<QuoteRow> m_Rows;
    std::vector<HistoryPoint> m_Points;
    std::optional<double> m_Volatility;  // today's, solved from the copy
    std::optional<double> m_Percentile;
    HistoryCharts* m_Charts = nullptr;
};
