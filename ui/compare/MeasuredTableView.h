// A table view whose columns, sized to their contents, are measured on their first rows and
// their last (the 合計 row) only. A plain QTableView measures every row of a column while it is
// not yet shown (as when a window is built), which for a full book is most of the time the
// window takes to open.
#pragma once

#include <QTableView>

class MeasuredTableView : public QTableView {
  public:
    MeasuredTableView(int rowsMeasured, QWidget* parent);

  protected:
    int sizeHintForColumn(int column) const override;

  private:
    int m_RowsMeasured;
};
