/*
 * Lays out the settings file as constant tables and gives the rest of the program read-only spans
 * over them. Rows hold pointers to members, not values, so one table serves any book or warrant: a
 * caller applies the pointer to the record in hand. Two functions here walk the warrant table
 * themselves, one to copy the fields a window owns, the other to trace a field back to its key and
 * find the text that could not be read.
 */
#include "BookKeys.h"

#include "WarrantBook.h"

namespace {

using W = Written;
using O = Owner;
using B = CWarrantBook;

// Every section named in kPlacementKeys has its row here, in the same order.
const PlacementSection kPlacementSections[] = {
    {kWindowSection, nullptr},
    {kPriceTableSection, &B::m_TablePlaced},
    {kCompareSection, &B::m_ComparePlaced},
    {kHistorySection, &B::m_HistoryPlaced},
};

// A row without a fifth value leaves onlyWhenSet false, so its default is a value to write like
// any other: WinX is written at 1, while WinSX at 0 is taken out.
const PlacementKey kPlacementKeys[] = {
    {kWindowSection, "WinX", &B::m_WinX, 1},
    {kWindowSection, "WinY", &B::m_WinY, 1},
    {kWindowSection, "WinGraphX", &B::m_WinGraphX, 1},
    {kWindowSection, "WinGraphY", &B::m_WinGraphY, 1},
    {kWindowSection, "WinGraphSX", &B::m_WinGraphSX, 400},
    {kWindowSection, "WinGraphSY", &B::m_WinGraphSY, 400},
    {kWindowSection, "WinGraph2X", &B::m_WinGraph2X, 1},
    {kWindowSection, "WinGraph2Y", &B::m_WinGraph2Y, 1},
    {kWindowSection, "WinGraph2SX", &B::m_WinGraph2SX, 400},
    {kWindowSection, "WinGraph2SY", &B::m_WinGraph2SY, 400},
    // Only once the main window has been made wider than its layout: a book that never was
    // saves the very bytes it did before.
    {kWindowSection, "WinSX", &B::m_WinSX, 0, PlacementKey::kOnlyWhenSet},
    // Sections that a book which never placed these windows does not have: it saves the very
    // bytes it did before the windows existed.
    {kPriceTableSection, "WinTableX", &B::m_WinTableX, 1},
    {kPriceTableSection, "WinTableY", &B::m_WinTableY, 1},
    {kPriceTableSection, "WinTableSX", &B::m_WinTableSX, 1040},
    {kPriceTableSection, "WinTableSY", &B::m_WinTableSY, 640},
    {kCompareSection, "WinCompareX", &B::m_WinCompareX, 1},
    {kCompareSection, "WinCompareY", &B::m_WinCompareY, 1},
    {kCompareSection, "WinCompareSX", &B::m_WinCompareSX, 1000},
    {kCompareSection, "WinCompareSY", &B::m_WinCompareSY, 560},
    {kHistorySection, "WinHistoryX", &B::m_WinHistoryX, 1},
    {kHistorySection, "WinHistoryY", &B::m_WinHistoryY, 1},
    {kHistorySection, "WinHistorySX", &B::m_WinHistorySX, 900},
    {kHistorySection, "WinHistorySY", &B::m_WinHistorySY, 560},
};

// A date takes one row for its three keys, so its year, month and day share one owner and one
// field. No row has Owner::None.
const WarrantKey kWarrantKeys[] = {
    {"Name", TextCodec{&CWarrant::m_Name, "名無し"}, W::Always, O::MainWindow},
    {"PriceL", RealCodec{&CWarrant::m_PriceL}, W::Always, O::MainWindow},
    {"PriceH", RealCodec{&CWarrant::m_PriceH}, W::Always, O::MainWindow},
    {"StockPrice", RealCodec{&CWarrant::m_StockPrice}, W::Always, O::MainWindow},
    {"StrikePrice", RealCodec{&CWarrant::m_StrikePrice}, W::Always, O::MainWindow},
    {"Ratio", RealCodec{&CWarrant::m_Ratio}, W::Always, O::MainWindow},
    {"InterestRate", RealCodec{&CWarrant::m_InterestRate}, W::Always, O::MainWindow},
    {"Dividend", RealCodec{&CWarrant::m_Dividend}, W::Always, O::MainWindow},
    {"ExpiryYear", DateCodec{&CWarrant::m_Expiry, "ExpiryMonth", "ExpiryDay"}, W::Always,
     O::MainWindow},
    {"TodayYear", DateCodec{&CWarrant::m_Today, "TodayMonth", "TodayDay"}, W::Always,
     O::MainWindow},
    {"Call", KindCodec{&CWarrant::m_Kind}, W::Always, O::MainWindow},
    {"URL", TextCodec{&CWarrant::m_URL, ""}, W::Always, O::MainWindow},
    // The position, which older copies of the program ignore and keep.
    {"Quantity", HandNumberCodec{&CWarrant::m_Quantity}, W::WhenSet, O::Compare},
    {"CostPrice", HandNumberCodec{&CWarrant::m_CostPrice}, W::WhenSet, O::Compare},
    {"Code", TextCodec{&CWarrant::m_Code, ""}, W::WhenSet, O::Compare},
};

// 銘柄比較's columns (order and the hidden ones), its sort, its filter and the widths the user
// gave its columns. 銘柄比較 alone writes them.
const ViewKey kViewKeys[] = {
    {kCompareSection, "Columns", &B::m_CompareColumns},
    {kCompareSection, "Sort", &B::m_CompareSort},
    {kCompareSection, "Filter", &B::m_CompareFilter},
    {kCompareSection, "Kind", &B::m_CompareKind},
    {kCompareSection, "Widths", &B::m_CompareWidths},
};

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const PlacementSection> PlacementSections() {
    return kPlacementSections;
}

std::span<const PlacementKey> PlacementKeys() {
    return kPlacementKeys;
}

std::span<const ViewKey> ViewKeys() {
    return kViewKeys;
}

std::span<const WarrantKey> WarrantKeys() {
    return kWarrantKeys;
}

// Fields without a row, such as m_UnreadLines, keep what `to` already held.
void CopyOwnedFields(const CWarrant& from, CWarrant& to, Owner owner) {
    for (const WarrantKey& key : kWarrantKeys) {
        if (key.owner == owner) {
            // The lambda is compiled for every codec, so a new codec needs a member called `field`
            // too. An empty optional is copied as empty and clears the value in `to`.
            std::visit([&](const auto& c) { to.*c.field = from.*c.field; }, key.codec);
        }
    }
}

// The result points into the warrant's own m_UnreadLines: don't keep it beyond the warrant or a
// change to that list.
const UnreadLine* UnreadLineOf(const CWarrant& warrant, std::optional<double> CWarrant::*field) {
    for (const WarrantKey& key : kWarrantKeys) {
        const auto* codec = std::get_if<HandNumberCodec>(&key.codec);
        // The null test must come first, since other codecs give no pointer to read. Asked for
        // m_CostPrice, the loop passes over "Quantity" here and goes on to look for a line under
        // "CostPrice".
        if (codec == nullptr || codec->field != field) {
            continue;
        }
        for (const UnreadLine& line : warrant.m_UnreadLines) {
            if (line.key == key.key) {
                return &line;
            }
        }
    }
    // Also reached when no hand-number row keeps the field.
    return nullptr;
}
