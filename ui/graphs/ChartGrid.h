// The data grid a chart holds: rows by columns of cells written as "%lf" text, each with the
// number it stands for, and a label for each row. Rows and columns count from 1; a cell outside
// the grid reads empty and takes no writes. No Qt: the chart view draws from it.
#pragma once

#include <vector>

#include "CString.h"

class ChartGrid {
  public:
    // Sizes below 0 count as 0; the cells both sizes share keep their text and value, new cells
    // are empty. False when the size stays as it was.
    bool Resize(int rows, int columns);
    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }

    // False (and nothing written) outside the grid.
    bool SetText(int row, int column, const CString& text);
    bool SetRowLabel(int row, const CString& text);

    CString Text(int row, int column) const;
    double Value(int row, int column) const;  // NaN when the cell holds no number
    CString RowLabel(int row) const;

  private:
    int CellIndex(int row, int column) const;  // -1 outside the grid

    int m_Rows = 0;
    int m_Columns = 0;
    std::vector<CString> m_Texts;  // row-major
    std::vector<double> m_Values;  // NaN where not a number
    std::vector<CString> m_RowLabels;
};
