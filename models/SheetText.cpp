/*
 * Turns a table of text cells into one string: Lines joins the cells of a row with a separator and
 * ends every row, and the field function it is given fits each cell to the format. Both field
 * functions pass their cells through GuardAgainstFormula, which leaves numbers alone, so "-5"
 * stays "-5" while "-A1" becomes "'-A1".
 */
#include "SheetText.h"

#include "NumberReader.h"

namespace {

bool IsNumber(const std::string& text) {
    return ReadNumber(text).has_value();
}

std::string CsvField(const std::string& cell) {
    // The guard runs before the quoting, so its apostrophe lands inside the quotes: the cell
    // =A1,B1 is written as "'=A1,B1".
    const std::string guarded = GuardAgainstFormula(cell);
    if (guarded.find_first_of(",\"\r\n") == std::string::npos) {
        return guarded;
    }
    std::string quoted = "\"";
    for (char c : guarded) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string TabField(std::string cell) {
    for (char& c : cell) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return GuardAgainstFormula(cell);
}

template <class Field>
std::string Lines(const PriceSheet& sheet, char separator, const char* lineEnd, Field field) {
    std::string text;
    for (const auto& row : sheet) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                text += separator;
            }
            text += field(row[c]);
        }
        text += lineEnd;
    }
    return text;
}

}  // namespace

std::string SheetAsTabText(const PriceSheet& sheet) {
    return Lines(sheet, '\t', "\n", TabField);
}

std::string SheetAsCsv(const PriceSheet& sheet) {
    return "\xEF\xBB\xBF" + Lines(sheet, ',', "\r\n", CsvField);
}

std::string GuardAgainstFormula(const std::string& cell) {
    if (cell.empty() || IsNumber(cell)) {
        return cell;
    }
    switch (cell.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return "'" + cell;
        default:
            return cell;
    }
}
