// An INI file held in memory, with the conventions of Windows' profile functions
// (GetPrivateProfileString and the like):
// - "[name]" opens a section; "key=value" lines follow; lines before the first section, lines
//   without "=", comments (";") and blank lines are kept but hold no key;
// - section names and keys match without regard to ASCII case; blanks around a key and a
//   value do not count; when a section or a key appears twice, the first one counts;
// - a write replaces the value where the key stands, or adds the key after the last non-blank
//   line of its section, or adds the section at the end of the file;
// - a line ends at LF, CR LF or a lone CR (as Windows' reader has it);
// - every line that no write touches stays byte for byte, line ending included, whatever the
//   encoding of the rest. Lines are kept as the file's bytes (CP932 or UTF-8; a UTF-16LE file's
//   text as UTF-8, which turns back into the same UTF-16 bytes); values are decoded to UTF-8
//   only when read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TextCodec.h"

class CProfileDocument {
  public:
    // A new, empty file: CP932, LF line endings.
    CProfileDocument() = default;
    // The document of a file's bytes. A leading UTF-8 or UTF-16LE byte-order mark makes it a file
    // of that encoding. Nothing when the bytes are in none of them: a UTF-16BE mark, UTF-16 that
    // is not valid, or a NUL byte in the text (UTF-16 or UTF-32 without a mark).
    static std::optional<CProfileDocument> FromBytes(std::string bytes);
    // The file's bytes, byte-order mark included.
    std::string ToBytes() const;

    FileEncoding Encoding() const { return m_Encoding; }
    // Whether a write or a change of encoding has changed the bytes since FromBytes.
    bool IsModified() const { return m_Modified; }
    // Re-encodes the values written through this document; every other line keeps its bytes.
    // False, and nothing changes, when a written value cannot be carried in the new encoding,
    // or when the text's own first bytes start like a byte-order mark (of UTF-8, UTF-16LE or
    // UTF-16BE): without its mark the file would be read in another encoding next time.
    // Going from CP932 to UTF-8 always succeeds. A UTF-16LE file stays UTF-16LE: its foreign
    // lines could keep their bytes in no other encoding.
    bool SetEncoding(FileEncoding encoding);

    // Whether the file has the section (in any letter case).
    bool HasSection(std::string_view section) const;

    // The value (UTF-8, blanks trimmed) of a key, or nothing when the section or key is absent.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // The integer at the start of the value, as atoi reads it (0 when there is none);
    // defaultValue when the key is absent.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // A text that the file's encoding cannot carry turns a CP932 file into a UTF-8 one. Line
    // breaks in the value are written as blanks. The line then belongs to the writer: a later
    // change of encoding re-encodes it.
    void SetString(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, long long value);
    // Takes every line of the key out of its section (the section's other lines stay); nothing
    // happens when the key is absent.
    void DeleteKey(std::string_view section, std::string_view key);

  private:
    enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };
    struct Line {
        // The text: bytes [begin, begin + length) of m_Bytes, or `own` once a write changed it.
        std::size_t begin = 0, length = 0;
        bool isOwn = false;
        std::string own;
        // Set by a write: the value as UTF-8 (empty when ASCII, which no encoding changes), so
        // that a change of encoding can re-encode it.
        bool isWritten = false;
        std::string writtenValue;
        LineEnd end = LineEnd::None;
        // Where the key and the value lie in the text; keyLength 0 when the line holds no key.
        std::size_t keyBegin = 0, keyLength = 0, valueBegin = 0, valueEnd = 0;
        std::uint32_t keyHash = 0;  // of the key in lower case
    };
    struct KeyEntry {
        std::uint32_t hash;
        std::uint32_t line;  // index in Section::lines
    };
    struct Section {
        std::vector<Line> lines;     // for a named section, lines[0] is its "[name]" line
        std::vector<KeyEntry> keys;  // the key lines in file order: small, so quick to search
    };

    std::string_view TextOf(const Line& line) const;
    // The first `count` bytes of the text as ToBytes writes it (after any mark).
    std::string LeadingText(std::size_t count) const;
    static void LocateKey(Line& line, std::string_view text);
    static Line OwnLine(std::string text, LineEnd end);
    void SetText(Line& line, std::string text);
    void AddLine(Line line);
    const Section* FindSection(std::string_view section) const;
    Line* FindKey(std::string_view section, std::string_view key);
    const Line* FindKey(std::string_view section, std::string_view key) const;
    Section& SectionForWrite(std::string_view section);
    Line& AppendKey(Section& section, std::string_view key, std::string_view encodedValue);
    std::string_view EndText(LineEnd end) const;
    // How the lines are held: CP932, or UTF-8 (a UTF-8 and a UTF-16LE file alike).
    FileEncoding LineEncoding() const {
        return m_Encoding == FileEncoding::Cp932 ? FileEncoding::Cp932 : FileEncoding::Utf8WithBom;
    }

    std::string m_Bytes;  // the file as read, byte-order mark removed (UTF-16 as UTF-8)
    FileEncoding m_Encoding = FileEncoding::Cp932;
    bool m_Modified = false;
    // What added lines end with: the file's own, or in a new file the platform's.
#ifdef _WIN32
    LineEnd m_NewLineEnd = LineEnd::CrLf;
#else
    LineEnd m_NewLineEnd = LineEnd::Lf;
#endif
    std::vector<Section> m_Sections{1};  // [0]: the lines before the first section
    std::unordered_map<std::string, std::size_t> m_SectionByName;  // lower-case name
    // The section found last: a book reads and writes one section's keys in a row.
    mutable std::string m_LastSectionName;
    mutable std::size_t m_LastSection = 0;
};

// The integer at the start of a text, as atoi reads it; saturated to the int range.
int ParseIntLikeAtoi(std::string_view text);
// The real at the start of a text, as atof reads it in the "C" locale (0 when there is none).
double ParseRealLikeAtof(std::string_view text);
