#include "ProfileDocument.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    return TrimBlanks(line.substr(0, line.find(']')));
}

bool IsBlankLine(std::string_view line) {
    return TrimBlanks(line).empty();
}

}  // namespace

CProfileDocument::Line CProfileDocument::MakeLine(std::string text, LineEnd end) {
    Line line{std::move(text), end};
    const std::string_view view = line.text;
    const std::size_t equals = view.find('=');
    const std::string_view head = TrimBlanks(view.substr(0, std::min(equals, view.size())));
    if (equals == std::string_view::npos || head.empty() || head.front() == ';' ||
        head.front() == '[') {
        return line;
    }
    line.keyBegin = static_cast<std::size_t>(head.data() - view.data());
    line.keyLength = head.size();
    line.valueBegin = equals + 1;
    while (line.valueBegin < view.size() && IsBlank(view[line.valueBegin])) {
        ++line.valueBegin;
    }
    line.valueEnd = view.size();
    while (line.valueEnd > line.valueBegin && IsBlank(view[line.valueEnd - 1])) {
        --line.valueEnd;
    }
    return line;
}

void CProfileDocument::AddLine(Line line) {
    if (const auto name = SectionNameOf(line.text)) {
        m_SectionByName.try_emplace(AsciiLower(*name), m_Sections.size());
        m_Sections.emplace_back();
    }
    m_Sections.back().lines.push_back(std::move(line));
}

CProfileDocument CProfileDocument::FromBytes(std::string_view bytes) {
    CProfileDocument document;
    if (bytes.starts_with(kUtf8Bom)) {
        document.m_Encoding = FileEncoding::Utf8WithBom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    bool firstEnd = true;
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        LineEnd end = LineEnd::None;
        if (newline != std::string_view::npos) {
            end = LineEnd::Lf;
            if (text.ends_with('\r')) {
                text.remove_suffix(1);
                end = LineEnd::CrLf;
            }
            if (firstEnd) {
                document.m_NewLineEnd = end;
                firstEnd = false;
            }
        }
        document.AddLine(MakeLine(std::string(text), end));
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
    }
    return document;
}

std::string_view CProfileDocument::EndText(LineEnd end) const {
    switch (end) {
        case LineEnd::Lf:
            return "\n";
        case LineEnd::CrLf:
            return "\r\n";
        case LineEnd::None:
            break;
    }
    return {};
}

std::string CProfileDocument::ToBytes() const {
    std::size_t size = kUtf8Bom.size();
    for (const Section& section : m_Sections) {
        for (const Line& line : section.lines) {
            size += line.text.size() + 2;
        }
    }
    std::string bytes;
    bytes.reserve(size);
    if (m_Encoding == FileEncoding::Utf8WithBom) {
        bytes.append(kUtf8Bom);
    }
    for (const Section& section : m_Sections) {
        for (const Line& line : section.lines) {
            bytes.append(line.text);
            bytes.append(EndText(line.end));
        }
    }
    return bytes;
}

bool CProfileDocument::SetEncoding(FileEncoding encoding) {
    if (encoding == m_Encoding) {
        return true;
    }
    std::string body = ToBytes();
    if (m_Encoding == FileEncoding::Utf8WithBom) {
        body.erase(0, kUtf8Bom.size());
    }
    std::optional<std::string> converted;
    if (encoding == FileEncoding::Cp932) {
        converted = EncodeCp932(body);
    } else {
        converted = DecodeToUtf8(body, FileEncoding::Cp932);
    }
    if (!converted) {
        return false;
    }
    const LineEnd newLineEnd = m_NewLineEnd;
    *this = FromBytes(*converted);
    m_Encoding = encoding;
    m_Modified = true;
    m_NewLineEnd = newLineEnd;
    return true;
}

const CProfileDocument::Line* CProfileDocument::FindKey(std::string_view section,
                                                        std::string_view key) const {
    const auto found = m_SectionByName.find(AsciiLower(section));
    if (found == m_SectionByName.end()) {
        return nullptr;
    }
    for (const Line& line : m_Sections[found->second].lines) {
        if (line.keyLength != 0 &&
            EqualIgnoringAsciiCase(
                std::string_view(line.text).substr(line.keyBegin, line.keyLength), key)) {
            return &line;
        }
    }
    return nullptr;
}

CProfileDocument::Line* CProfileDocument::FindKey(std::string_view section, std::string_view key) {
    return const_cast<Line*>(std::as_const(*this).FindKey(section, key));
}

std::optional<std::string> CProfileDocument::GetValue(std::string_view section,
                                                      std::string_view key) const {
    const Line* line = FindKey(section, key);
    if (line == nullptr) {
        return std::nullopt;
    }
    const std::string_view value =
        std::string_view(line->text).substr(line->valueBegin, line->valueEnd - line->valueBegin);
    return DecodeToUtf8(value, m_Encoding);
}

std::string CProfileDocument::GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    return GetValue(section, key).value_or(std::string(defaultValue));
}

int CProfileDocument::GetInt(std::string_view section, std::string_view key,
                             int defaultValue) const {
    const std::optional<std::string> value = GetValue(section, key);
    return value ? ParseIntLikeAtoi(*value) : defaultValue;
}

CProfileDocument::Section& CProfileDocument::SectionForWrite(std::string_view section) {
    const auto [found, added] = m_SectionByName.try_emplace(AsciiLower(section), m_Sections.size());
    if (!added) {
        return m_Sections[found->second];
    }
    // A last line without its line ending gets one before the new section starts.
    for (auto it = m_Sections.rbegin(); it != m_Sections.rend(); ++it) {
        if (!it->lines.empty()) {
            if (it->lines.back().end == LineEnd::None) {
                it->lines.back().end = m_NewLineEnd;
            }
            break;
        }
    }
    m_Sections.emplace_back();
    std::string header = "[";
    header.append(section);
    header.append("]");
    m_Sections.back().lines.push_back(MakeLine(std::move(header), m_NewLineEnd));
    return m_Sections.back();
}

void CProfileDocument::AppendKey(Section& section, std::string_view key,
                                 std::string_view encodedValue) {
    std::size_t position = section.lines.size();
    while (position > 1 && IsBlankLine(section.lines[position - 1].text)) {
        --position;
    }
    if (position > 0 && section.lines[position - 1].end == LineEnd::None) {
        section.lines[position - 1].end = m_NewLineEnd;
    }
    std::string text(key);
    text.append("=");
    text.append(encodedValue);
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(position),
                         MakeLine(std::move(text), m_NewLineEnd));
}

void CProfileDocument::SetString(std::string_view section, std::string_view key,
                                 std::string_view text) {
    // A line break inside a value would start a line of its own, with keys of its own.
    std::string value(text);
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::optional<std::string> encoded = EncodeFromUtf8(value, m_Encoding);
    if (!encoded) {
        SetEncoding(FileEncoding::Utf8WithBom);
        // Only text that is not valid UTF-8 gets here: store it with U+FFFD in its bad bytes.
        encoded = EncodeFromUtf8(value, m_Encoding)
                      .value_or(DecodeToUtf8(value, FileEncoding::Utf8WithBom));
    }
    if (Line* line = FindKey(section, key)) {
        if (std::string_view(line->text).substr(line->valueBegin) == *encoded) {
            return;
        }
        std::string text = line->text.substr(0, line->valueBegin);
        text.append(*encoded);
        *line = MakeLine(std::move(text), line->end);
    } else {
        AppendKey(SectionForWrite(section), key, *encoded);
    }
    m_Modified = true;
}

void CProfileDocument::SetInt(std::string_view section, std::string_view key, long long value) {
    SetString(section, key, std::to_string(value));
}

int ParseIntLikeAtoi(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min<long long>(magnitude * 10 + (text[i] - '0'), 1LL << 32);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double ParseRealLikeAtof(std::string_view text) {
    // The program may run under a locale whose decimal point is ",": read as in "C".
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string terminated(text);
    if (cLocale == locale_t{}) {
        return std::strtod(terminated.c_str(), nullptr);
    }
    return ::strtod_l(terminated.c_str(), nullptr, cLocale);
}

std::string FormatRealLikePrintf(double value) {
    char buffer[400];  // the largest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}
