// A table of text cells as the clipboard and a CSV file take it: tab-separated text, and
// RFC 4180 CSV in UTF-8 with a byte-order mark, every cell guarded against being run as a
// spreadsheet formula. No Qt; the price table and the comparison window both write through it.
#pragma once

#include <string>
#include <vector>

using PriceSheet = std::vector<std::vector<std::string>>;

// Tab-separated, one line per row ending in "\n". Tabs and line breaks inside a cell become
// blanks.
std::string SheetAsTabText(const PriceSheet& sheet);
// RFC 4180 CSV in UTF-8 with a byte-order mark, lines ending in CRLF; a cell holding a comma,
// a quote or a line break is quoted.
std::string SheetAsCsv(const PriceSheet& sheet);

// A cell that is not a number but starts like a formula (=, +, -, @, tab, CR) gets a leading
// apostrophe, so that a spreadsheet shows it as text instead of running it.
std::string GuardAgainstFormula(const std::string& cell);
