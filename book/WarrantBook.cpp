#include "WarrantBook.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>

#include "BookKeys.h"
#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "RealText.h"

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

CTime ReadDate(const CProfileDocument& file, std::string_view section, const DateKeys& keys) {
    const int year = file.GetInt(section, keys.year, kDefaultDate.year);
    const int month = file.GetInt(section, keys.month, kDefaultDate.month);
    const int day = file.GetInt(section, keys.day, kDefaultDate.day);
    // A date the calendar cannot hold loads as the default date rather than as garbage.
    const std::optional<std::int64_t> midnight = LocalMidnight(year, month, day);
    return CTime(midnight
                     ? *midnight
                     : *LocalMidnight(kDefaultDate.year, kDefaultDate.month, kDefaultDate.day));
}

void WriteDate(CProfileDocument& file, std::string_view section, const DateKeys& keys, CTime time) {
    const LocalDate date = LocalDateOf(time.GetTime()).value_or(kDefaultDate);
    file.SetInt(section, keys.year, date.year);
    file.SetInt(section, keys.month, date.month);
    file.SetInt(section, keys.day, date.day);
}

CWarrant ReadWarrant(const CProfileDocument& file, std::string_view section) {
    CWarrant warrant;
    for (const WarrantKey& entry : WarrantKeys()) {
        std::visit(Overloaded{
                       [&](const TextKey& k) {
                           warrant.*k.field = file.GetString(section, k.key, k.defaultValue);
                       },
                       [&](const RealKey& k) {
                           warrant.*k.field =
                               ParseRealLikeAtof(file.GetString(section, k.key, "0"));
                       },
                       [&](const IntKey& k) {
                           warrant.*k.field = file.GetInt(section, k.key, k.defaultValue);
                       },
                       [&](const DateKeys& k) { warrant.*k.field = ReadDate(file, section, k); },
                       [&](const OptionalRealKey& k) {
                           const std::optional<std::string> text = file.GetValue(section, k.key);
                           warrant.*k.field = text ? std::optional<double>(ParseRealLikeAtof(*text))
                                                   : std::nullopt;
                       },
                   },
                   entry);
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
        std::visit(Overloaded{
                       [&](const TextKey& k) { file.SetString(section, k.key, warrant.*k.field); },
                       [&](const RealKey& k) {
                           file.SetString(section, k.key, FormatRealLikePrintf(warrant.*k.field));
                       },
                       [&](const IntKey& k) { file.SetInt(section, k.key, warrant.*k.field); },
                       [&](const DateKeys& k) { WriteDate(file, section, k, warrant.*k.field); },
                       [&](const OptionalRealKey& k) {
                           if (const std::optional<double>& value = warrant.*k.field) {
                               file.SetString(section, k.key, FormatRealLikePrintf(*value));
                           } else {
                               file.DeleteKey(section, k.key);
                           }
                       },
                   },
                   entry);
    }
}

// Returns whether the file holds any of the section's keys.
bool ReadPlacements(const CProfileDocument& file, std::string_view section, CWarrantBook& book) {
    bool present = false;
    for (const PlacementKey& k : PlacementKeys()) {
        if (k.section == section) {
            book.*k.member = file.GetInt(section, k.key, k.defaultValue);
            present = present || file.GetValue(section, k.key).has_value();
        }
    }
    return present;
}

// Whether a placement of the section differs from its default: a window has been placed.
bool IsPlaced(std::string_view section, const CWarrantBook& book) {
    for (const PlacementKey& k : PlacementKeys()) {
        if (k.section == section && book.*k.member != k.defaultValue) {
            return true;
        }
    }
    return false;
}

void WritePlacements(CProfileDocument& file, std::string_view section, const CWarrantBook& book) {
    for (const PlacementKey& k : PlacementKeys()) {
        if (k.section == section) {
            file.SetInt(section, k.key, book.*k.member);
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
    ReadPlacements(file, kWindowSection, *this);
    m_nWarrant = file.GetInt(kCountSection, kCountKey, 0);
    ClampCount();
    for (int i = 0; i < m_nWarrant; ++i) {
        m_Warrant[i] = ReadWarrant(file, WarrantSection(i));
    }
    ReadPlacements(file, kPriceTableSection, *this);
    m_ComparePlaced = ReadPlacements(file, kCompareSection, *this);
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
    WritePlacements(file, kWindowSection, *this);
    file.SetInt(kCountSection, kCountKey, m_nWarrant);
    for (int i = 0; i < std::min(m_nWarrant, MAX_WARRANT); ++i) {
        WriteWarrant(file, WarrantSection(i), m_Warrant[i]);
    }
    // Only once the section is there or a price table has been placed: a book that never
    // opened one saves the very bytes it did before the program had a price table.
    if (file.HasSection(kPriceTableSection) || IsPlaced(kPriceTableSection, *this)) {
        WritePlacements(file, kPriceTableSection, *this);
    }
    if (m_ComparePlaced) {
        WritePlacements(file, kCompareSection, *this);
    }
    // A text CP932 cannot carry has made a CP932 file UTF-8; once every line fits again it goes
    // back to CP932, the code page Windows reads such a file in. A UTF-16LE file stays so.
    file.SetEncoding(FileEncoding::Cp932);
    if (!file.IsModified()) {
        return {};  // already on disk as it is: spare the disk a write
    }
    return WriteProfileFile(path, file);
}
