// The settings file's layout as tables: the placement keys of the book, and the keys of one
// warrant's section in the order Save writes them, with the defaults Load uses when a key is
// absent. Load and Save walk these tables, and so do the tests: a stored field is one row here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "CString.h"
#include "CTime.h"
#include "Warrant.h"

class CWarrantBook;

// A window placement: an integer of the book in a section of its own.
struct PlacementKey {
    std::string_view section;
    const char* key;
    std::int32_t CWarrantBook::*member;
    int defaultValue;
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
using WarrantKey = std::variant<TextKey, RealKey, IntKey, DateKeys>;

inline constexpr std::string_view kWindowSection = "Window";
// The price table's placement lives in a section that older copies of the program never read
// (and keep as it is when they save), written after every section they know.
inline constexpr std::string_view kPriceTableSection = "PriceTable";

// Every placement, [Window]'s first, each section's keys in the order they are written.
std::span<const PlacementKey> PlacementKeys();
// The keys of a warrant's section, in the order they are written.
std::span<const WarrantKey> WarrantKeys();
