#include "WarrantBook.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "BookKeys.h"
#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "RealText.h"
#include "TypedNumber.h"

namespace {

constexpr std::string_view kCountSection = "Warrant";
constexpr std::string_view kCountKey = "nWarrant";
constexpr LocalDate kDefaultDate{2003, 1, 1};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string WarrantSection(int position) {
    char name[32];
    std::snprintf(name, sizeof name, "Warrant%03d", position);
    return name;
}

CTime ReadDate(const CProfileDocument& file, std::string_view section, const char* yearKey,
               const DateCodec& c) {
    const int year = file.GetInt(section, yearKey, kDefaultDate.year);
    const int month = file.GetInt(section, c.month, kDefaultDate.month);
    const int day = file.GetInt(section, c.day, kDefaultDate.day);
    // A date the calendar cannot hold loads as the default date rather than as garbage.
    const std::optional<std::int64_t> midnight = LocalMidnight(year, month, day);
    return CTime(midnight
                     ? *midnight
                     : *LocalMidnight(kDefaultDate.year, kDefaultDate.month, kDefaultDate.day));
}

void WriteDate(CProfileDocument& file, std::string_view section, const char* yearKey,
               const DateCodec& c, CTime time) {
    const LocalDate date = LocalDateOf(time.GetTime()).value_or(kDefaultDate);
    file.SetInt(section, yearKey, date.year);
    file.SetInt(section, c.month, date.month);
    file.SetInt(section, c.day, date.day);
}

const UnreadLine* FindUnread(const CWarrant& warrant, std::string_view key) {
    for (const UnreadLine& line : warrant.m_UnreadLines) {
        if (line.key == key) {
            return &line;
        }
    }
    return nullptr;
}

bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ReadHandNumber(const CProfileDocument& file, std::string_view section, const char* key,
                    const HandNumberCodec& c, CWarrant& warrant) {
    const std::optional<std::string> text = file.GetValue(section, key);
    if (!text) {
        warrant.*c.field = std::nullopt;
        return;
    }
    warrant.*c.field = ReadHandWrittenNumber(*text);
    if (!(warrant.*c.field)) {
        warrant.m_UnreadLines.push_back({key, *text});
    }
}

void WriteHandNumber(CProfileDocument& file, std::string_view section, const char* key,
                     const HandNumberCodec& c, const CWarrant& warrant) {
    const std::optional<std::string> line = file.GetValue(section, key);
    if (const std::optional<double>& value = warrant.*c.field) {
        const std::optional<double> written = line ? ReadHandWrittenNumber(*line) : std::nullopt;
        if (!written || !SameNumber(*written, *value)) {
            file.SetString(section, key, FormatRealLikePrintf(*value));
        }
        return;
    }
    // No value: a line read as no number stays as it stands, as long as it is still that line.
    const UnreadLine* unread = FindUnread(warrant, key);
    if (unread == nullptr || !line || *line != unread->text) {
        file.DeleteKey(section, key);
    }
}

void WriteKind(CProfileDocument& file, std::string_view section, const char* key,
               const KindCodec& c, const CWarrant& warrant) {
    // The number the file holds is written back while it means the same kind, so a hand-written
    // "Call=7" stays 7 until the kind changes.
    const WarrantKind kind = warrant.*c.field;
    const int stored = file.GetInt(section, key, 0);
    file.SetInt(section, key,
                KindOfNumber(stored) == kind ? stored : static_cast<std::int32_t>(kind));
}

// Whether the record holds a value for a key written only when set.
bool IsSet(const WarrantKey& key, const CWarrant& warrant) {
    if (const auto* c = std::get_if<HandNumberCodec>(&key.codec)) {
        return (warrant.*c->field).has_value() || FindUnread(warrant, key.key) != nullptr;
    }
    if (const auto* c = std::get_if<TextCodec>(&key.codec)) {
        return !(warrant.*c->field).empty();
    }
    return true;
}

CWarrant ReadWarrant(const CProfileDocument& file, std::string_view section) {
    CWarrant warrant;
    for (const WarrantKey& entry : WarrantKeys()) {
        const char* key = entry.key;
        std::visit(
            Overloaded{
                [&](const TextCodec& c) {
                    warrant.*c.field = file.GetString(section, key, c.defaultValue);
                },
                [&](const RealCodec& c) {
                    warrant.*c.field = ParseRealLikeAtof(file.GetString(section, key, "0"));
                },
                [&](const HandNumberCodec& c) { ReadHandNumber(file, section, key, c, warrant); },
                [&](const KindCodec& c) {
                    warrant.*c.field = KindOfNumber(file.GetInt(section, key, 0));
                },
                [&](const DateCodec& c) { warrant.*c.field = ReadDate(file, section, key, c); },
            },
            entry.codec);
    }
    // The forecast starts from the loaded inputs.
    warrant.m_ForecastDate = warrant.m_Today;
    warrant.m_ForecastStockPrice = warrant.m_StockPrice;
    warrant.m_ForecastStockChange = 0.0;
    warrant.m_ForecastPrice = 0.0;
    warrant.m_ForecastMode = kGivenStockPrice;
    return warrant;
}

void WriteWarrant(CProfileDocument& file, std::string_view section, const CWarrant& warrant) {
    for (const WarrantKey& entry : WarrantKeys()) {
        const char* key = entry.key;
        if (entry.written == Written::WhenSet && !IsSet(entry, warrant)) {
            file.DeleteKey(section, key);
            continue;
        }
        std::visit(
            Overloaded{
                [&](const TextCodec& c) { file.SetString(section, key, warrant.*c.field); },
                [&](const RealCodec& c) {
                    file.SetString(section, key, FormatRealLikePrintf(warrant.*c.field));
                },
                [&](const HandNumberCodec& c) { WriteHandNumber(file, section, key, c, warrant); },
                [&](const KindCodec& c) { WriteKind(file, section, key, c, warrant); },
                [&](const DateCodec& c) { WriteDate(file, section, key, c, warrant.*c.field); },
            },
            entry.codec);
    }
}

// A section's window counts as placed when the file holds any of its keys.
void ReadPlacements(const CProfileDocument& file, const PlacementSection& section,
                    CWarrantBook& book) {
    bool present = false;
    for (const PlacementKey& k : PlacementKeys()) {
        if (k.section == section.name) {
            book.*k.member = file.GetInt(section.name, k.key, k.defaultValue);
            present = present || file.GetValue(section.name, k.key).has_value();
        }
    }
    if (section.placed != nullptr) {
        book.*section.placed = present;
    }
}

void ReadViewKeys(const CProfileDocument& file, CWarrantBook& book) {
    for (const ViewKey& k : ViewKeys()) {
        book.*k.member = file.GetString(k.section, k.key, "");
    }
}

void WriteViewKeys(CProfileDocument& file, const CWarrantBook& book) {
    for (const ViewKey& k : ViewKeys()) {
        const std::string& text = book.*k.member;
        if (text.empty()) {
            file.DeleteKey(k.section, k.key);
        } else {
            file.SetString(k.section, k.key, text);
        }
    }
}

// Written once the window has been placed: its section is in the file, or the book says so.
void WritePlacements(CProfileDocument& file, const PlacementSection& section,
                     const CWarrantBook& book) {
    if (section.placed != nullptr && !(book.*section.placed) && !file.HasSection(section.name)) {
        return;
    }
    for (const PlacementKey& k : PlacementKeys()) {
        if (k.section != section.name) {
            continue;
        }
        if (k.onlyWhenSet && book.*k.member == k.defaultValue) {
            file.DeleteKey(section.name, k.key);
        } else {
            file.SetInt(section.name, k.key, book.*k.member);
        }
    }
}

}  // namespace

bool CWarrantBook::InsertAt(int p, const CWarrant& warrant) {
    if (p < 0 || p > m_nWarrant || m_nWarrant >= MAX_WARRANT) {
        return false;
    }
    const CWarrant copy = warrant;  // the record may be one of the book's own
    for (int k = m_nWarrant; k > p; --k) {
        m_Warrant[k] = m_Warrant[k - 1];
    }
    m_Warrant[p] = copy;
    ++m_nWarrant;
    return true;
}

void CWarrantBook::RemoveAt(int p) {
    if (p < 0 || p >= m_nWarrant) {
        return;
    }
    --m_nWarrant;
    for (int i = p; i < m_nWarrant; ++i) {
        m_Warrant[i] = m_Warrant[i + 1];
    }
}

void CWarrantBook::Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= m_nWarrant || j >= m_nWarrant) {
        return;
    }
    std::swap(m_Warrant[i], m_Warrant[j]);
}

void CWarrantBook::ClampCount() {
    m_nWarrant = std::clamp(m_nWarrant, 0, MAX_WARRANT);
}

LoadResult CWarrantBook::Load() {
    CProfileDocument file;
    const FileResult read = ReadBoundProfileFile(file);
    // Nothing readable: the defaults apply, and the caller learns why.
    RefreshLocalTimeZone();
    const std::span<const PlacementSection> sections = PlacementSections();
    ReadPlacements(file, sections.front(), *this);
    m_nWarrant = file.GetInt(kCountSection, kCountKey, 0);
    ClampCount();
    for (int i = 0; i < m_nWarrant; ++i) {
        m_Warrant[i] = ReadWarrant(file, WarrantSection(i));
    }
    for (const PlacementSection& section : sections.subspan(1)) {
        ReadPlacements(file, section, *this);
    }
    ReadViewKeys(file, *this);
    return read;
}

SaveResult CWarrantBook::Save() const {
    const std::string& path = GetProfileFilePath();
    if (path.empty()) {
        return {false, EINVAL, "no settings file has been set"};
    }
    // Re-read the file so that lines edited by hand since the last save survive.
    CProfileDocument file;
    if (FileResult read = ReadBoundProfileFile(file); !read.ok) {
        // A seed that cannot be read is not replaced by an empty book, which would hide it for
        // good; once the user has stored a warrant, that goes first.
        if (!IsReadingSeed()) {
            return read;
        }
        if (m_nWarrant == 0) {
            return {};
        }
        file = CProfileDocument();
    }
    RefreshLocalTimeZone();
    const std::span<const PlacementSection> sections = PlacementSections();
    WritePlacements(file, sections.front(), *this);
    file.SetInt(kCountSection, kCountKey, m_nWarrant);
    for (int i = 0; i < std::min(m_nWarrant, MAX_WARRANT); ++i) {
        WriteWarrant(file, WarrantSection(i), m_Warrant[i]);
    }
    for (const PlacementSection& section : sections.subspan(1)) {
        WritePlacements(file, section, *this);
    }
    WriteViewKeys(file, *this);
    // A text CP932 cannot carry has made a CP932 file UTF-8; once every line fits again it goes
    // back to CP932, the code page Windows reads such a file in. A UTF-16LE file stays so.
    file.SetEncoding(FileEncoding::Cp932);
    if (!file.IsModified()) {
        return {};  // already on disk as it is: spare the disk a write
    }
    return WriteProfileFile(path, file);
}
