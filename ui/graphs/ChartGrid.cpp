/*
 * Keeps the cells in two parallel row-major arrays, one of texts and one of their numbers, so that
 * one index serves both. Writing a cell parses its text once, and reading its value is then a
 * plain lookup. Resize alone changes the dimensions and must keep them in step with the arrays,
 * since the bounds checks rely on them.
 */
#include "ChartGrid.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "ChartText.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool ChartGrid::Resize(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == m_Rows && columns == m_Columns) {
        return false;
    }
    // A new column count moves cells to other indexes: going from 3 columns to 4, the first cell
    // of the second row moves from 3 to 4. Hence fresh arrays and a copy cell by cell, with the
    // old m_Columns still in place for reading.
    std::vector<CString> texts(static_cast<std::size_t>(rows) * columns);
    std::vector<double> values(texts.size(), kNaN);
    const int keepRows = std::min(rows, m_Rows);
    const int keepColumns = std::min(columns, m_Columns);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepColumns; ++c) {
            texts[r * columns + c] = std::move(m_Texts[r * m_Columns + c]);
            values[r * columns + c] = m_Values[r * m_Columns + c];
        }
    }
    m_Texts = std::move(texts);
    m_Values = std::move(values);
    m_RowLabels.resize(rows);
    m_Rows = rows;
    m_Columns = columns;
    return true;
}

int ChartGrid::CellIndex(int row, int column) const {
    if (row < 1 || row > m_Rows || column < 1 || column > m_Columns) {
        return -1;
    }
    return (row - 1) * m_Columns + (column - 1);
}

bool ChartGrid::SetText(int row, int column, const CString& text) {
    const int index = CellIndex(row, column);
    if (index < 0) {
        return false;
    }
    m_Texts[index] = text;
    // Text that is no number is still stored, and NaN replaces the number the cell held before.
    m_Values[index] = ParseCellNumber(text).value_or(kNaN);
    return true;
}

bool ChartGrid::SetRowLabel(int row, const CString& text) {
    if (row < 1 || row > m_Rows) {
        return false;
    }
    m_RowLabels[row - 1] = text;
    return true;
}

CString ChartGrid::Text(int row, int column) const {
    const int index = CellIndex(row, column);
    return index < 0 ? CString() : m_Texts[index];
}

double ChartGrid::Value(int row, int column) const {
    const int index = CellIndex(row, column);
    return index < 0 ? kNaN : m_Values[index];
}

CString ChartGrid::RowLabel(int row) const {
    return (row < 1 || row > m_Rows) ? CString() : m_RowLabels[row - 1];
}
