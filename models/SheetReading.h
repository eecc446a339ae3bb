// A table of text cells read back from what a spreadsheet, a broker's page or this program's
// own copy and CSV give: the reverse of SheetText. No Qt.
//  - Bytes: UTF-8 with or without a byte-order mark, UTF-16LE with its mark, else CP932 (a
//    Japanese spreadsheet's "CSV").
//  - Cells: tab-separated when the first line holds a tab, else comma-separated; a field in
//    double quotes may hold the separator, line breaks and "" for a quote. Lines end in CRLF,
//    LF or CR; blank lines are dropped.
//  - The apostrophe that SheetText puts before a text starting like a formula is taken off
//    again, so "'=1+2" reads as the text "=1+2" (never as a formula: nothing here runs one).
#pragma once

#include <string>
#include <string_view>

#include "SheetText.h"

// The bytes as UTF-8 text, by their encoding as above.
std::string DecodeSheetBytes(std::string_view bytes);

// The cells of the UTF-8 text, row by row; cells are kept as written (blanks included).
PriceSheet ReadSheetText(std::string_view utf8);

// The cell as it was before GuardAgainstFormula.
std::string UnguardFormula(std::string_view cell);
