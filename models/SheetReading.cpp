/*
 * Turns the raw bytes of a table into rows of text cells. DecodeSheetBytes gives UTF-8, which
 * ReadSheetText expects; it picks the separator and runs SheetParser over the text once. The
 * parser gathers a cell, then a row, and passes finished cells through UnguardFormula.
 */
#include "SheetReading.h"

#include <algorithm>

#include "TextCodec.h"

namespace {

char SeparatorOf(std::string_view text) {
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

bool IsBlankRow(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    });
}

// Reads rows cell by cell: a small state machine over the quotes.
class SheetParser {
  public:
    SheetParser(std::string_view text, char separator) : m_Text(text), m_Separator(separator) {}

    PriceSheet Parse() {
        while (m_At < m_Text.size()) {
            const char c = m_Text[m_At];
            // A quote opens a field only at the start of a cell. The m_Quoted test keeps the
            // closing quote of an empty "" field from being taken for another opening one.
            if (c == '"' && m_Cell.empty() && !m_Quoted) {
                m_Quoted = true;
                m_InQuotes = true;
                ++m_At;
            } else if (m_InQuotes) {
                ReadQuoted(c);
            } else if (c == m_Separator) {
                EndCell();
                ++m_At;
            } else if (c == '\r' || c == '\n') {
                EndRow();
                m_At += (c == '\r' && m_At + 1 < m_Text.size() && m_Text[m_At + 1] == '\n') ? 2 : 1;
            } else {
                m_Cell += c;
                ++m_At;
            }
        }
        // Ends a last row that has no line break. "a," still has a row begun and gives two cells,
        // while text that ends in a line break gives no extra row.
        if (!m_Cell.empty() || m_Quoted || !m_Row.empty()) {
            EndRow();
        }
        return std::move(m_Sheet);
    }

  private:
    void ReadQuoted(char c) {
        if (c != '"') {
            m_Cell += c;
            ++m_At;
            return;
        }
        if (m_At + 1 < m_Text.size() && m_Text[m_At + 1] == '"') {
            m_Cell += '"';
            m_At += 2;
            return;
        }
        m_InQuotes = false;  // what follows up to the separator is kept as written
        ++m_At;
    }
    void EndCell() {
        m_Row.push_back(UnguardFormula(m_Cell));
        m_Cell.clear();
        m_Quoted = false;
    }
    void EndRow() {
        EndCell();
        if (!IsBlankRow(m_Row)) {
            m_Sheet.push_back(std::move(m_Row));
        }
        // A moved-from vector has no promised content, so it is cleared before the next row.
        m_Row.clear();
    }

    std::string_view m_Text;
    char m_Separator;
    std::size_t m_At = 0;
    PriceSheet m_Sheet;
    std::vector<std::string> m_Row;
    std::string m_Cell;
    bool m_Quoted = false;    // the cell began with a quote
    bool m_InQuotes = false;  // inside its quotes now
};

}  // namespace

std::string DecodeSheetBytes(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        return DecodeToUtf8(bytes.substr(kUtf8Bom.size()), FileEncoding::Utf8WithBom);
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return DecodeUtf16Le(bytes.substr(kUtf16LeBom.size())).value_or(std::string());
    }
    std::string asUtf8 = DecodeToUtf8(bytes, FileEncoding::Utf8WithBom);
    // Bytes that are not valid UTF-8 do not survive the decoding unchanged, so a difference means
    // CP932.
    if (asUtf8 == bytes) {
        return asUtf8;  // valid UTF-8 (ASCII included)
    }
    return DecodeToUtf8(bytes, FileEncoding::Cp932);
}

PriceSheet ReadSheetText(std::string_view utf8) {
    return SheetParser(utf8, SeparatorOf(utf8)).Parse();
}

std::string UnguardFormula(std::string_view cell) {
    if (cell.size() >= 2 && cell.front() == '\'') {
        const std::string rest(cell.substr(1));
        // The apostrophe goes only if guarding the rest would put it back; otherwise it belongs to
        // the text and stays.
        if (GuardAgainstFormula(rest) == "'" + rest) {
            return rest;
        }
    }
    return std::string(cell);
}
