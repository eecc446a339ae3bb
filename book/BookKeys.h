// The settings file's layout as tables: the placement keys of the book, and the keys of one
// warrant's section in the order Save writes them. Load and Save walk these tables, and so do
// the tests: a stored field is one row here. A row says which record field the key keeps, how
// the value is read and written (its codec), when Save writes it, and which window edits it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "CString.h"
#include "CTime.h"
#include "Warrant.h"

class CWarrantBook;

// When Save writes a warrant's key.
enum class Written {
    Always,   // at every save
    WhenSet,  // only while the record holds a value; the key is taken out when it holds none
};

// Which window edits the field a key keeps: a store from that window writes it, a store from
// any other keeps the slot's value.
enum class Owner {
    MainWindow,  // a row of the main window's field table (WarrantFields)
    Compare,     // an editable column of 銘柄比較
    None,        // no window edits it
};

// A section of window placements. Save writes it once its window has been placed: in a run
// before (the file has the section) or in this one (the book's flag, set by the window when it
// records its placement). The main window's section has no flag: that window stands somewhere
// from its start, so its section is written at every save.
struct PlacementSection {
    std::string_view name;
    bool CWarrantBook::*placed;  // null: placed from the start
};

// A window placement: an integer of the book in a placement section.
struct PlacementKey {
    std::string_view section;
    const char* key;
    std::int32_t CWarrantBook::*member;
    int defaultValue;
    // Written only while it differs from its default, taken out of the file otherwise.
    bool onlyWhenSet = false;
    static constexpr bool kOnlyWhenSet = true;
};

// How a window was left (銘柄比較's columns, sort, filter and widths): a text of the book in a
// window's section, written only while it is not empty (the window leaves it empty while all is as
// it opens by default); a key that is not in use is taken out.
struct ViewKey {
    std::string_view section;
    const char* key;
    std::string CWarrantBook::*member;
};

// The codecs: how a key's text becomes the field's value and back.
struct TextCodec {  // the text as held
    CString CWarrant::*field;
    const char* defaultValue;
};
struct RealCodec {  // written "%lf", read as atof reads it, default "0"
    double CWarrant::*field;
};
// A number the user may write by hand: read as the window's fields read numbers (full-width
// digits, digit grouping, and the non-finite words the program writes); a line that reads as
// the value is kept as it is written, "%lf" otherwise. A line that reads as no number is kept
// as it stands (the record holds no value and notes the text in m_UnreadLines).
struct HandNumberCodec {
    std::optional<double> CWarrant::*field;
};
// The kind's number: 0 a call, any other number a put. A stored number that still means the
// record's kind is written back as it was read.
struct KindCodec {
    WarrantKind CWarrant::*field;
};
// A day of the local calendar in three integer keys: the row's key (the year), then these.
struct DateCodec {
    CTime CWarrant::*field;
    const char* month;
    const char* day;
};
using KeyCodec = std::variant<TextCodec, RealCodec, HandNumberCodec, KindCodec, DateCodec>;

struct WarrantKey {
    const char* key;
    KeyCodec codec;
    Written written;
    Owner owner;
};

inline constexpr std::string_view kWindowSection = "Window";
// The price table's placement lives in a section that older copies of the program never read
// (and keep as it is when they save), written after every section they know.
inline constexpr std::string_view kPriceTableSection = "PriceTable";
// The comparison window's, likewise.
inline constexpr std::string_view kCompareSection = "Compare";
// The 履歴 windows', likewise.
inline constexpr std::string_view kHistorySection = "History";

// The placement sections, [Window] first (written before the warrants, the others after them).
std::span<const PlacementSection> PlacementSections();
// Every placement, [Window]'s first, each section's keys in the order they are written.
std::span<const PlacementKey> PlacementKeys();
// Every view key, in the order they are written after their section's placement.
std::span<const ViewKey> ViewKeys();
// The keys of a warrant's section, in the order they are written.
std::span<const WarrantKey> WarrantKeys();

// Copies into `to` the fields of every key that the window edits (its owner column), and only
// those: a store from that window starts from the slot's record and takes what it typed.
void CopyOwnedFields(const CWarrant& from, CWarrant& to, Owner owner);

// The line of the warrant's section that read as no value of the key keeping this field (a
// hand-written "Quantity=abc"); null when there is none.
const UnreadLine* UnreadLineOf(const CWarrant& warrant, std::optional<double> CWarrant::*field);
