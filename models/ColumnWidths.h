// 銘柄比較's column widths as [Compare] Widths keeps them: "Name:180,PriceL:64", each column by
// its key (so that a column added later or a new order keeps the right widths), each width in
// device-independent pixels. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CompareRows.h"

struct ColumnWidth {
    CompareColumn column;
    int width;
    bool operator==(const ColumnWidth&) const = default;
};

// The widths a text names, read leniently, as a hand-edited line may be: an item whose key
// this version does not know, whose width is no whole number, or whose column was named
// before is passed over, and the rest still apply. A width is held to [least, most].
std::vector<ColumnWidth> ReadColumnWidths(std::string_view text, int least, int most);

// The text of these widths, in their order.
std::string ColumnWidthsText(const std::vector<ColumnWidth>& widths);
