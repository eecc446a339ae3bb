// The two charts of the 履歴 window over the recorded days: the implied volatility with the
// share price on a second axis, and the mid quote with, for a position, the 評価損益 on a
// second axis. Pointing at either reads the day under the pointer (date and every figure),
// as graph 1's readout does. White paper and dark texts under any desktop theme.
#pragma once

#include <QWidget>
#include <vector>

#include "HistoryFigures.h"

class QChart;
class QChartView;
class QLabel;

class HistoryCharts : public QWidget {
    Q_OBJECT
  public:
    HistoryCharts(std::vector<HistoryPoint> points, QWidget* parent = nullptr);

    // The readout's lines for the day nearest the time x (milliseconds since the epoch).
    QString ReadoutAt(double x) const;
    QChartView* VolatilityView() const { return m_Views[0]; }
    QChartView* PriceView() const { return m_Views[1]; }
    QLabel* Readout() const { return m_Readout; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QChartView* MakeChart(int leftTitle, int rightTitle, bool withRight, int which);
    void ShowReadout(QChartView* view, const QPoint& viewportPos);

    std::vector<HistoryPoint> m_Points;
    QChartView* m_Views[2] = {};
    QLabel* m_Readout = nullptr;
};

// Milliseconds since the epoch of local midnight of a yyyymmdd day.
double DayToChartTime(int day);
// The day as the windows write dates ("2027/01/04").
QString DayText(int day);
