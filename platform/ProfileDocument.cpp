/*
 * Holds a settings file as its own lines, so that an edit touches the lines it concerns and the
 * others keep their text. FromBytes cuts the bytes into lines and groups them by section; a line
 * either points into m_Bytes by offset or, once changed or added, owns its text. A lookup goes
 * from the section name to the section's index, then through that section's key hashes to a line.
 * Those entries hold line indexes, so inserting and erasing lines must keep them in step.
 * SetString may change the encoding of the whole document when a value does not fit, and ToBytes
 * joins the lines again.
 */
#include "ProfileDocument.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <utility>

#include "RealLikeStrtod.h"
#include "TrimBlanks.h"

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Independent of the process locale, which std::tolower would follow.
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

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // Text after the ']' is ignored, and without a ']' the rest of the line is the name: "[ Main ]
    // x" and "[Main" both give "Main".
    return TrimBlanks(line.substr(0, line.find(']')));
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsBlankLine(std::string_view line) {
    return TrimBlanks(line).empty();
}

// Whether the file's bytes read as the UTF-8 text.
bool Holds(std::string_view bytes, std::string_view utf8, FileEncoding encoding) {
    if (bytes == utf8) {
        return true;  // also every ASCII text
    }
    // ASCII bytes mean the same in each encoding, so without a byte from 0x80 up the failed
    // comparison above is final and nothing need be decoded.
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return DecodeToUtf8(bytes, encoding) == utf8;
        }
    }
    return false;
}

// FNV-1a over the lower-case bytes.
std::uint32_t KeyHash(std::string_view key) {
    // Lower-casing first gives keys that differ only in ASCII case the same hash. Different keys
    // may share one too, so whoever uses the hash must still compare the text. The product is
    // meant to wrap at 32 bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    }
    return hash;
}

}  // namespace

// Finds key and value as offsets into the line's text; a keyLength of 0 marks a line without a
// key. The first '=' divides them, so a value may hold more of them. "Name = a b " gives key 0 to
// 4 and value 7 to 10, the blanks around both left out.
void CProfileDocument::LocateKey(Line& line, std::string_view text) {
    line.keyBegin = line.keyLength = line.valueBegin = line.valueEnd = 0;
    line.keyHash = 0;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view head = TrimBlanks(text.substr(0, equals));
    if (head.empty() || head.front() == ';' || head.front() == '[') {
        return;
    }
    // The trimmed head is still a view into text, so the distance of the pointers is the key's
    // offset.
    line.keyBegin = static_cast<std::size_t>(head.data() - text.data());
    line.keyLength = head.size();
    line.keyHash = KeyHash(head);
    line.valueBegin = equals + 1;
    while (line.valueBegin < text.size() && IsBlank(text[line.valueBegin])) {
        ++line.valueBegin;
    }
    line.valueEnd = text.size();
    // Bounded by valueBegin: a value of nothing but blanks ends up empty, not with its end before
    // its start.
    while (line.valueEnd > line.valueBegin && IsBlank(text[line.valueEnd - 1])) {
        --line.valueEnd;
    }
}

CProfileDocument::Line CProfileDocument::OwnLine(std::string text, LineEnd end) {
    Line line;
    line.isOwn = true;
    line.own = std::move(text);
    line.end = end;
    // Located in the text where it now lies; offsets, unlike pointers, stay right when the Line is
    // moved.
    LocateKey(line, line.own);
    return line;
}

// Puts a new text in place and carries over the line ending and what the program wrote there. The
// section's key entries are not updated, so the text must keep its key: the callers change only
// what follows valueBegin.
void CProfileDocument::SetText(Line& line, std::string text) {
    Line changed = OwnLine(std::move(text), line.end);
    changed.isWritten = line.isWritten;
    changed.writtenValue = std::move(line.writtenValue);
    line = std::move(changed);
}

// The first `count` bytes as ToBytes would join them, without a byte-order mark; fewer when the
// document is shorter. It stops at the line that completes them.
std::string CProfileDocument::LeadingText(std::size_t count) const {
    std::string text;
    for (const Section& section : m_Sections) {
        for (const Line& line : section.lines) {
            text.append(TextOf(line)).append(EndText(line.end));
            if (text.size() >= count) {
                return text.substr(0, count);
            }
        }
    }
    return text;
}

std::string_view CProfileDocument::TextOf(const Line& line) const {
    if (line.isOwn) {
        return line.own;
    }
    // Offsets into m_Bytes survive a move of the document, where a view into a short string could
    // be left dangling. They also mean that m_Bytes must not change once the lines are cut.
    return std::string_view(m_Bytes).substr(line.begin, line.length);
}

void CProfileDocument::AddLine(Line line) {
    // A header opens a new section and becomes that section's first line. Lines before any header
    // go into the section that m_Sections must already hold when the first line arrives.
    if (const auto name = SectionNameOf(TextOf(line))) {
        // Of two sections with the same name the first stays the one lookups find; the later one
        // is still kept and written back.
        m_SectionByName.try_emplace(AsciiLower(*name), m_Sections.size());
        // Sections of one file tend to be alike: room for as many lines as the one before.
        const std::size_t linesBefore = m_Sections.back().lines.size();
        const std::size_t keysBefore = m_Sections.back().keys.size();
        m_Sections.emplace_back();
        m_Sections.back().lines.reserve(linesBefore + 1);
        m_Sections.back().keys.reserve(keysBefore + 1);
    }
    // Taken only now, because emplace_back above may have moved the sections.
    Section& section = m_Sections.back();
    if (line.keyLength != 0) {
        section.keys.push_back({line.keyHash, static_cast<std::uint32_t>(section.lines.size())});
    }
    section.lines.push_back(std::move(line));
}

std::optional<CProfileDocument> CProfileDocument::FromBytes(std::string bytes) {
    CProfileDocument document;
    if (bytes.starts_with(kUtf8Bom)) {
        document.m_Encoding = FileEncoding::Utf8WithBom;
        bytes.erase(0, kUtf8Bom.size());
    } else if (bytes.starts_with(kUtf16LeBom)) {
        // UTF-16 text is held as UTF-8 in memory, so that cutting lines and finding keys work on
        // bytes as for the other encodings; ToBytes turns it back.
        std::optional<std::string> text = DecodeUtf16Le(std::string_view(bytes).substr(2));
        if (!text) {
            return std::nullopt;
        }
        document.m_Encoding = FileEncoding::Utf16LeWithBom;
        bytes = std::move(*text);
    } else if (bytes.starts_with(kUtf16BeBom)) {
        return std::nullopt;
    }
    // No text of these encodings holds a NUL: it is UTF-16 or UTF-32 without its mark.
    if (bytes.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    document.m_Bytes = std::move(bytes);
    // The view must be of the document's own string, after the move, since the line offsets refer
    // to that.
    const std::string_view all = document.m_Bytes;
    bool firstEnd = true;
    for (std::size_t begin = 0; begin < all.size();) {
        // A CR is looked for only up to the next LF: most files have none, or one per line.
        const std::size_t newline = all.find('\n', begin);
        const std::size_t carriageReturn =
            all.substr(begin,
                       newline == std::string_view::npos ? std::string_view::npos : newline - begin)
                .find('\r');
        // The search for the CR began at `begin`, so its result is relative to it. In "a=1\r\nb=2"
        // the break is at 3, the first line has length 3 and the next one begins at 5.
        const std::size_t breakAt =
            carriageReturn == std::string_view::npos ? newline : begin + carriageReturn;
        Line line;
        line.begin = begin;
        line.length = (breakAt == std::string_view::npos ? all.size() : breakAt) - begin;
        std::size_t next = all.size();
        if (breakAt != std::string_view::npos) {
            if (all[breakAt] == '\n') {
                line.end = LineEnd::Lf;
            } else {
                const bool crLf = breakAt + 1 < all.size() && all[breakAt + 1] == '\n';
                line.end = crLf ? LineEnd::CrLf : LineEnd::Cr;
            }
            next = breakAt + (line.end == LineEnd::CrLf ? 2 : 1);
            if (firstEnd) {
                // The first line break of the file sets the ending for lines added later, so a
                // CRLF file gets CRLF lines.
                document.m_NewLineEnd = line.end;
                firstEnd = false;
            }
        }
        // Must come before AddLine, which copies the key's hash into the section's entries.
        LocateKey(line, all.substr(line.begin, line.length));
        document.AddLine(std::move(line));
        begin = next;
    }
    return document;
}

std::string_view CProfileDocument::EndText(LineEnd end) const {
    switch (end) {
        case LineEnd::Lf:
            return "\n";
        case LineEnd::CrLf:
            return "\r\n";
        case LineEnd::Cr:
            return "\r";
        // A last line without a line break is written back without one.
        case LineEnd::None:
            break;
    }
    return {};
}

std::string CProfileDocument::ToBytes() const {
    std::size_t size = kUtf8Bom.size();
    for (const Section& section : m_Sections) {
        for (const Line& line : section.lines) {
            // An upper bound for each line, the 2 covering a CRLF, so that the appends below need
            // no reallocation.
            size += line.length + line.own.size() + 2;
        }
    }
    std::string bytes;
    bytes.reserve(size);
    for (const Section& section : m_Sections) {
        for (const Line& line : section.lines) {
            bytes.append(TextOf(line));
            bytes.append(EndText(line.end));
        }
    }
    switch (m_Encoding) {
        case FileEncoding::Cp932:
            return bytes;
        case FileEncoding::Utf8WithBom:
            return std::string(kUtf8Bom) + bytes;
        case FileEncoding::Utf16LeWithBom:
            return std::string(kUtf16LeBom) + EncodeUtf16Le(bytes);
    }
    return bytes;
}

// Changes between CP932 and UTF-8 with a mark; true also when the encoding is the current one
// already. On false nothing has changed: the new values are all collected first and put in place
// only when each of them could be encoded.
bool CProfileDocument::SetEncoding(FileEncoding encoding) {
    if (encoding == m_Encoding) {
        return true;
    }
    // UTF-16 is left alone in both directions.
    if (m_Encoding == FileEncoding::Utf16LeWithBom || encoding == FileEncoding::Utf16LeWithBom) {
        return false;
    }
    // A text that itself starts with a mark's bytes would be read by that mark next time
    // (UTF-16LE's: another encoding; UTF-16BE's: no encoding the program reads).
    if (encoding == FileEncoding::Cp932 && StartsWithByteOrderMark(LeadingText(kUtf8Bom.size()))) {
        return false;
    }
    // Only what the program wrote changes; lines of anyone else keep their bytes.
    std::vector<std::pair<Line*, std::string>> reencoded;
    for (Section& section : m_Sections) {
        for (Line& line : section.lines) {
            if (!line.isWritten || line.writtenValue.empty()) {
                continue;  // someone else's line, or ASCII
            }
            std::optional<std::string> value = EncodeFromUtf8(line.writtenValue, encoding);
            if (!value && encoding == FileEncoding::Utf8WithBom) {
                value = DecodeToUtf8(line.writtenValue, encoding);  // U+FFFD in its bad bytes
            }
            if (!value) {
                return false;
            }
            // Compared up to the end of the line, not valueEnd, because trailing blanks belong to
            // what was written.
            if (*value != TextOf(line).substr(line.valueBegin)) {
                reencoded.emplace_back(&line, std::move(*value));
            }
        }
    }
    for (auto& [line, value] : reencoded) {
        std::string text(TextOf(*line).substr(0, line->valueBegin));
        text.append(value);
        // writtenValue stays with the line, so another change of encoding starts again from the
        // UTF-8 text.
        SetText(*line, std::move(text));
    }
    m_Encoding = encoding;
    // Even when no value was re-encoded, the file gains or loses its mark.
    m_Modified = true;
    return true;
}

bool CProfileDocument::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

const CProfileDocument::Section* CProfileDocument::FindSection(std::string_view section) const {
    // Consecutive calls for one section skip the lower-casing and the map. The name is compared
    // exactly, so another spelling goes through the map. An index is kept, not a pointer, because
    // adding a section may move them all; it stays right since sections are not removed. Even
    // const lookups write this cache, so threads sharing a document need a lock.
    if (!m_LastSectionName.empty() && m_LastSectionName == section) {
        return &m_Sections[m_LastSection];
    }
    const auto found = m_SectionByName.find(AsciiLower(section));
    if (found == m_SectionByName.end()) {
        return nullptr;
    }
    m_LastSectionName = section;
    m_LastSection = found->second;
    return &m_Sections[found->second];
}

const CProfileDocument::Line* CProfileDocument::FindKey(std::string_view section,
                                                        std::string_view key) const {
    const Section* found = FindSection(section);
    if (found == nullptr || key.empty()) {
        return nullptr;
    }
    const std::uint32_t hash = KeyHash(key);
    // Entries are in line order, so of duplicate keys the first line wins.
    for (const KeyEntry& entry : found->keys) {
        if (entry.hash != hash) {
            continue;
        }
        const Line& line = found->lines[entry.line];
        if (line.keyLength == key.size() &&
            EqualIgnoringAsciiCase(TextOf(line).substr(line.keyBegin, line.keyLength), key)) {
            return &line;
        }
    }
    return nullptr;
}

CProfileDocument::Line* CProfileDocument::FindKey(std::string_view section, std::string_view key) {
    // The cast only takes back the const that as_const added; the document itself is not const
    // here.
    return const_cast<Line*>(std::as_const(*this).FindKey(section, key));
}

std::optional<std::string> CProfileDocument::GetValue(std::string_view section,
                                                      std::string_view key) const {
    const Line* line = FindKey(section, key);
    // A missing key gives nothing, while "Key=" gives an empty string, so the default in GetString
    // applies only to the former.
    if (line == nullptr) {
        return std::nullopt;
    }
    const std::string_view value =
        TextOf(*line).substr(line->valueBegin, line->valueEnd - line->valueBegin);
    return DecodeToUtf8(value, LineEncoding());
}

std::string CProfileDocument::GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    return GetValue(section, key).value_or(std::string(defaultValue));
}

int CProfileDocument::GetInt(std::string_view section, std::string_view key,
                             int defaultValue) const {
    const std::optional<std::string> value = GetValue(section, key);
    // The default is for a missing key only: a value without a leading number, as in "Key=" or
    // "Key=x", reads as 0.
    return value ? ParseIntLikeAtoi(*value) : defaultValue;
}

CProfileDocument::Section& CProfileDocument::SectionForWrite(std::string_view section) {
    // The map entry is made before the section itself, with the index that emplace_back below will
    // give it; nothing may be added to m_Sections in between.
    const auto [found, added] = m_SectionByName.try_emplace(AsciiLower(section), m_Sections.size());
    if (!added) {
        return m_Sections[found->second];
    }
    // A last line without its line ending gets one before the new section starts.
    for (auto it = m_Sections.rbegin(); it != m_Sections.rend(); ++it) {
        // Sections without lines are passed over, as in an empty file, where no earlier line needs
        // an ending.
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
    m_Sections.back().lines.push_back(OwnLine(std::move(header), m_NewLineEnd));
    return m_Sections.back();
}

CProfileDocument::Line& CProfileDocument::AppendKey(Section& section, std::string_view key,
                                                    std::string_view encodedValue) {
    std::size_t position = section.lines.size();
    // The new key goes before the blank lines that end the section, so they still set it off from
    // the next one: after "[A]", "x=1" and a blank line, the position is 2. It never goes above
    // the first line, the header.
    while (position > 1 && IsBlankLine(TextOf(section.lines[position - 1]))) {
        --position;
    }
    if (position > 0 && section.lines[position - 1].end == LineEnd::None) {
        section.lines[position - 1].end = m_NewLineEnd;
    }
    std::string text(key);
    text.append("=");
    text.append(encodedValue);
    Line line = OwnLine(std::move(text), m_NewLineEnd);
    for (KeyEntry& entry : section.keys) {
        entry.line += entry.line >= position ? 1 : 0;
    }
    section.keys.push_back({line.keyHash, static_cast<std::uint32_t>(position)});
    // The reference holds only until lines are next added to or erased from this section.
    return *section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(position),
                                 std::move(line));
}

void CProfileDocument::SetString(std::string_view section, std::string_view key,
                                 std::string_view text) {
    // A line break inside a value would start a line of its own, with keys of its own.
    std::string copy;
    std::string_view value = text;
    if (std::any_of(value.begin(), value.end(), IsLineBreak)) {
        copy = value;
        std::replace_if(copy.begin(), copy.end(), IsLineBreak, ' ');
        value = copy;
    }
    // A line that already holds the value keeps its bytes and leaves m_Modified alone. The
    // comparison runs to the end of the line, so "k=1 " with a trailing blank is rewritten when
    // "1" is set.
    Line* line = FindKey(section, key);
    if (line == nullptr || !Holds(TextOf(*line).substr(line->valueBegin), value, LineEncoding())) {
        std::optional<std::string> encoded = EncodeFromUtf8(value, LineEncoding());
        if (!encoded && m_Encoding == FileEncoding::Cp932) {
            // CP932 lacks a character of the value, so the whole document moves to UTF-8. In this
            // direction the change cannot fail, and `line` stays valid because SetEncoding
            // replaces texts in place without moving lines.
            SetEncoding(FileEncoding::Utf8WithBom);
            encoded = EncodeFromUtf8(value, LineEncoding());
        }
        if (!encoded) {
            // Only text that is not valid UTF-8 gets here: store it with U+FFFD in its bad bytes.
            copy = DecodeToUtf8(value, FileEncoding::Utf8WithBom);
            // Pointed at the repaired text, so that writtenValue below matches what the line
            // holds.
            value = copy;
            encoded = copy;
        }
        if (line != nullptr) {
            // Everything up to the value stays as the file has it, key spelling and blanks
            // included: "Rate = 1" becomes "Rate = 2".
            std::string lineText(TextOf(*line).substr(0, line->valueBegin));
            lineText.append(*encoded);
            SetText(*line, std::move(lineText));
        } else {
            line = &AppendKey(SectionForWrite(section), key, *encoded);
        }
        m_Modified = true;
    }
    // Held already (maybe in bytes of its own) or just written: the line is now the writer's.
    // ASCII is the same bytes in either encoding: nothing to keep for a change of encoding.
    line->isWritten = true;
    line->writtenValue = IsAscii(value) ? std::string() : std::string(value);
}

// Removes every line of the section with this key, not just the first; otherwise a duplicate
// further down would become the one FindKey returns.
void CProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = const_cast<Section*>(FindSection(section));
    if (found == nullptr || key.empty()) {
        return;
    }
    const std::uint32_t hash = KeyHash(key);
    for (std::size_t k = 0; k < found->keys.size();) {
        // Copied, because the entry is erased before the index is last used.
        const std::uint32_t at = found->keys[k].line;
        const Line& line = found->lines[at];
        if (found->keys[k].hash != hash || line.keyLength != key.size() ||
            !EqualIgnoringAsciiCase(TextOf(line).substr(line.keyBegin, line.keyLength), key)) {
            ++k;
            continue;
        }
        found->lines.erase(found->lines.begin() + static_cast<std::ptrdiff_t>(at));
        // k is not advanced here: the next entry has moved into its place.
        found->keys.erase(found->keys.begin() + static_cast<std::ptrdiff_t>(k));
        for (KeyEntry& entry : found->keys) {
            entry.line -= entry.line > at ? 1 : 0;
        }
        m_Modified = true;
    }
}

void CProfileDocument::SetInt(std::string_view section, std::string_view key, long long value) {
    SetString(section, key, std::to_string(value));
}

// Reads leading white space, one sign and digits, and ignores the rest: " -12ab" gives -12, and
// text without a number gives 0.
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
        // Held at 2^32, beyond either end of int, so that a long run of digits cannot overflow.
        // "99999999999" stops at 4294967296 and the clamp below makes it 2147483647.
        magnitude = std::min<long long>(magnitude * 10 + (text[i] - '0'), 1LL << 32);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double ParseRealLikeAtof(std::string_view text) {
    // Plain decimals, which is all the program writes, take the quick and exact from_chars;
    // blanks, "+", hexadecimal and numbers out of range are left to strtod.
    const std::size_t signLength = text.starts_with('-') ? 1 : 0;
    // from_chars would read "0x1A" as 0 and stop at the x, hence the test for the prefix. "inf"
    // and "nan" begin with neither a digit nor a point and so go to the slower reader too.
    const bool plain =
        text.size() > signLength &&
        ((text[signLength] >= '0' && text[signLength] <= '9') || text[signLength] == '.') &&
        !text.substr(signLength).starts_with("0x") && !text.substr(signLength).starts_with("0X");
    if (plain) {
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // Text after the number is ignored: "1.5abc" gives 1.5. A lone "." or a number out of
        // range reports an error and falls through.
        if (result.ec == std::errc()) {
            return value;
        }
    }
    return ReadRealLikeStrtod(text);
}
