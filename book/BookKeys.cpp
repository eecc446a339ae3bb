/*
 * Constant tables tie settings-file key names to members of the book and of a warrant, so loading
 * and saving run over the same rows and cannot disagree on a name. The accessors at the end hand
 * the tables out as read-only views.
 */
#include "BookKeys.h"

#include "WarrantBook.h"

namespace {

// The defaults also mark a window as not yet placed: the price table's section is first written
// once a member differs from its row, say a WinTableSX of 1041 against 1040.
const PlacementKey kPlacementKeys[] = {
    {kWindowSection, "WinX", &CWarrantBook::m_WinX, 1},
    {kWindowSection, "WinY", &CWarrantBook::m_WinY, 1},
    {kWindowSection, "WinGraphX", &CWarrantBook::m_WinGraphX, 1},
    {kWindowSection, "WinGraphY", &CWarrantBook::m_WinGraphY, 1},
    {kWindowSection, "WinGraphSX", &CWarrantBook::m_WinGraphSX, 400},
    {kWindowSection, "WinGraphSY", &CWarrantBook::m_WinGraphSY, 400},
    {kWindowSection, "WinGraph2X", &CWarrantBook::m_WinGraph2X, 1},
    {kWindowSection, "WinGraph2Y", &CWarrantBook::m_WinGraph2Y, 1},
    {kWindowSection, "WinGraph2SX", &CWarrantBook::m_WinGraph2SX, 400},
    {kWindowSection, "WinGraph2SY", &CWarrantBook::m_WinGraph2SY, 400},
    {kPriceTableSection, "WinTableX", &CWarrantBook::m_WinTableX, 1},
    {kPriceTableSection, "WinTableY", &CWarrantBook::m_WinTableY, 1},
    {kPriceTableSection, "WinTableSX", &CWarrantBook::m_WinTableSX, 1040},
    {kPriceTableSection, "WinTableSY", &CWarrantBook::m_WinTableSY, 640},
};

// A row's type picks how its value is converted. Date parts default separately, so ExpiryYear=2005
// alone loads as 2005-01-01.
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
};

}  // namespace

// Rows of different sections come together; callers filter by section.
std::span<const PlacementKey> PlacementKeys() {
    return kPlacementKeys;
}

std::span<const WarrantKey> WarrantKeys() {
    return kWarrantKeys;
}
