/*
 * Turns a settings text of key and width pairs into a list of column widths, and back. Reading
 * cuts the text at commas, trims and checks each piece, and skips what does not parse; writing
 * joins the list with the same keys, so a written text reads back unchanged while its widths lie
 * within the limits.
 */
#include "ColumnWidths.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "180" (a "+" or a sign of minus is no width); none for anything else.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading minus and stops at the first non-digit, so "-5" fails on the sign
    // and "18px" on the stop position.
    if (text.empty() || error != std::errc() || stop != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<ColumnWidth> ReadColumnWidths(std::string_view text, int least, int most) {
    std::vector<ColumnWidth> widths;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto colon = item.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::optional<CompareColumn> column = ColumnOfKey(Trimmed(item.substr(0, colon)));
        const std::optional<std::int64_t> width = WholeNumber(Trimmed(item.substr(colon + 1)));
        // Only accepted items count as named: in "Name:x,Name:90" the second item still applies.
        const bool named = std::ranges::any_of(
            widths, [&](const ColumnWidth& w) { return column && w.column == *column; });
        if (!column || !width || named) {
            continue;
        }
        // Clamped in 64 bits before narrowing, so 5000000000 becomes most instead of overflowing
        // int.
        widths.push_back(
            {*column, static_cast<int>(std::clamp<std::int64_t>(*width, least, most))});
    }
    return widths;
}

std::string ColumnWidthsText(const std::vector<ColumnWidth>& widths) {
    std::string text;
    for (const ColumnWidth& w : widths) {
        text += text.empty() ? "" : ",";
        text += ColumnKey(w.column);
        text += ':';
        text += std::to_string(w.width);
    }
    return text;
}
