// The price table as text: the labels the window shows in its headers, and the same table as
// rows of text cells for the clipboard (tab-separated) and for a CSV file (UTF-8 with a BOM,
// so that a Japanese spreadsheet opens it right). No Qt.
//
// A sheet: a title row (the warrant's name, the table's title, what is held fixed), a header
// row ("株価", then a value and a change column for each table column, then "印"), and one row
// per share price with plain numbers a spreadsheet reads as numbers and the row's marks.
#pragma once

#include <string>
#include <vector>

#include "PriceTable.h"
#include "SheetText.h"

enum class PriceTableKind { Volatility, Date };

// "yyyy/MM/dd" of the local calendar day holding `time`.
std::string TableDateText(CTime time);
// A share price with at most two decimals and no trailing zeros ("1013.5", "1000").
std::string TablePriceText(double price);
// A value or change to two decimals as the main window rounds them (half up); never "-0.00".
std::string TableNumberText(double value);

// The column's header: its volatility in percent or its date, and "現在" / "計算日" when it is
// the current one.
std::string ColumnLabel(const PriceTable& table, PriceTableKind kind, int column);
// The row's marks, joined by "・": "現在", "損益分岐"; empty when none.
std::string RowMarks(const PriceTable& table, int row);

// The table's title: "株価×ボラティリティ" or "株価×日付".
const char* TableTitle(PriceTableKind kind);

PriceSheet BuildSheet(const PriceTable& table, PriceTableKind kind, const std::string& name);
