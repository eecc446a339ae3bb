#include "WarrantBook.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>

#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "RealText.h"

// The settings file's layout: sections, keys in the order Save writes them, and the defaults
// Load uses when a key is absent. Load and Save both walk these tables.
namespace {

struct WindowKey {
    const char* key;
    std::int32_t CWarrantBook::*member;
    int defaultValue;
};

const WindowKey kWindowKeys[] = {
    {"WinX", &CWarrantBook::m_WinX, 1},
    {"WinY", &CWarrantBook::m_WinY, 1},
    {"WinGraphX", &CWarrantBook::m_WinGraphX, 1},
    {"WinGraphY", &CWarrantBook::m_WinGraphY, 1},
    {"WinGraphSX", &CWarrantBook::m_WinGraphSX, 400},
    {"WinGraphSY", &CWarrantBook::m_WinGraphSY, 400},
    {"WinGraph2X", &CWarrantBook::m_WinGraph2X, 1},
    {"WinGraph2Y", &CWarrantBook::m_WinGraph2Y, 1},
    {"WinGraph2SX", &CWarrantBook::m_WinGraph2SX, 400},
    {"WinGraph2SY", &CWarrantBook::m_WinGraph2SY, 400},
};

// The price table's placement lives in a section that older copies of the program never read
// (and keep as it is when they save), written after every section they know.
const WindowKey kPriceTableKeys[] = {
    {"WinTableX", &CWarrantBook::m_WinTableX, 1},
    {"WinTableY", &CWarrantBook::m_WinTableY, 1},
    {"WinTableSX", &CWarrantBook::m_WinTableSX, 1040},
    {"WinTableSY", &CWarrantBook::m_WinTableSY, 640},
};

struct TextKey {
    const char* key;
    CString CWarrant::*field;
    const char* defaultValue;
};
struct RealKey {  // written "%lf", read as atof reads it, default "0"
    const char* key;
    double CWarrant::*field;
};
// A real the record holds only when given (the position): written "%lf" when there is one,
// and the key taken out when there is none, so that a book without it writes what it always did.
struct OptionalRealKey {
    const char* key;
    std::optional<double> CWarrant::*field;
};
struct IntKey {
    const char* key;
    std::int32_t CWarrant::*field;
    int defaultValue;
};
struct DateKeys {  // a day of the local calendar
    const char* year;
    const char* month;
    const char* day;
    CTime CWarrant::*field;
};
using WarrantKey = std::variant<TextKey, RealKey, IntKey, DateKeys, OptionalRealKey>;

const WarrantKey kWarrantKeys[] = {
    TextKey{"Name", &CWarrant::m_Name, "名無し"},
    RealKey{"PriceL", &CWarrant::m_PriceL},
    RealKey{"PriceH", &CWarrant::m_PriceH},
    RealKey{"StockPrice", &CWarrant::m_StockPrice},
    RealKey{"StrikePrice", &CWarrant::m_StrikePrice},
    RealKey{"Ratio", &CWarrant::m_Ratio},
    RealKey{"InterestRate", &CWarrant::m_InterestRate},
    RealKey{"Dividend", &CWarrant::m_Dividend},
    DateKeys{"ExpiryYear", "ExpiryMonth", "ExpiryDay", &CWarrant::m_Expiry},
    DateKeys{"TodayYear", "TodayMonth", "TodayDay", &CWarrant::m_Today},
    IntKey{"Call", &CWarrant::m_Kind, 0},  // the kind's number: 0 call, 1 put
    TextKey{"URL", &CWarrant::m_URL, ""},
    // Newer keys, which older copies of the program ignore and keep.
    OptionalRealKey{"Quantity", &CWarrant::m_Quantity},
    OptionalRealKey{"CostPrice", &CWarrant::m_CostPrice},
};

// The comparison window's placement, in a section of its own written only once the window has
// been placed.
const WindowKey kCompareKeys[] = {
    {"WinCompareX", &CWarrantBook::m_WinCompareX, 1},
    {"WinCompareY", &CWarrantBook::m_WinCompareY, 1},
    {"WinCompareSX", &CWarrantBook::m_WinCompareSX, 1000},
    {"WinCompareSY", &CWarrantBook::m_WinCompareSY, 560},
};

constexpr std::string_view kWindowSection = "Window";
constexpr std::string_view kPriceTableSection = "PriceTable";
constexpr std::string_view kCompareSection = "Compare";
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
    for (const WarrantKey& entry : kWarrantKeys) {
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
    for (const WarrantKey& entry : kWarrantKeys) {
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
    for (const WindowKey& k : kWindowKeys) {
        this->*k.member = file.GetInt(kWindowSection, k.key, k.defaultValue);
    }
    m_nWarrant = file.GetInt(kCountSection, kCountKey, 0);
    ClampCount();
    for (int i = 0; i < m_nWarrant; ++i) {
        m_Warrant[i] = ReadWarrant(file, WarrantSection(i));
    }
    for (const WindowKey& k : kPriceTableKeys) {
        this->*k.member = file.GetInt(kPriceTableSection, k.key, k.defaultValue);
    }
    m_ComparePlaced = false;
    for (const WindowKey& k : kCompareKeys) {
        this->*k.member = file.GetInt(kCompareSection, k.key, k.defaultValue);
        m_ComparePlaced = m_ComparePlaced || file.GetValue(kCompareSection, k.key).has_value();
    }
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
        return read;
    }
    RefreshLocalTimeZone();
    for (const WindowKey& k : kWindowKeys) {
        file.SetInt(kWindowSection, k.key, this->*k.member);
    }
    file.SetInt(kCountSection, kCountKey, m_nWarrant);
    for (int i = 0; i < std::min(m_nWarrant, MAX_WARRANT); ++i) {
        WriteWarrant(file, WarrantSection(i), m_Warrant[i]);
    }
    for (const WindowKey& k : kPriceTableKeys) {
        file.SetInt(kPriceTableSection, k.key, this->*k.member);
    }
    if (m_ComparePlaced) {
        for (const WindowKey& k : kCompareKeys) {
            file.SetInt(kCompareSection, k.key, this->*k.member);
        }
    }
    // A text CP932 cannot carry has made the file UTF-8; once every line fits again it goes
    // back to CP932, so that the original platform can read it.
    file.SetEncoding(FileEncoding::Cp932);
    if (!file.IsModified()) {
        return {};  // already on disk as it is: spare the disk a write
    }
    return WriteProfileFile(path, file);
}
