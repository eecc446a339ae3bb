/*
 * Pairs the window's members with the warrant record's members in one constant table and holds the
 * walks over it. Each row is a variant over the value type, and std::visit runs one generic lambda
 * on it, so a single loop serves texts, numbers, dates and the kind. CopyStoredFields takes values
 * from the window to a record, CopyShownFields brings an evaluated record back with its rounding,
 * and SameInputs compares two records by the same columns. A change to a row's columns therefore
 * changes storing, showing and comparing together.
 */
#include "WarrantFields.h"

#include "DialogBuilder.h"
#include "DisplayRounding.h"
#include "Resources.h"
#include "SimulatorDlg.h"

namespace {

using D = CSimulatorDlg;
using W = CWarrant;
using E = Exchange;
using S = Shown;
using K = Kept;
constexpr OnFocusLoss kStores = OnFocusLoss::Stores;
constexpr OnFocusLoss kNothing = OnFocusLoss::Nothing;

}  // namespace

// The rows name the window's bound members, which are its own: the table is its friend.
struct WarrantFieldTable {
    static const WarrantField kFields[];
};

// The initialiser of a static member is in the scope of its struct, so the friendship lets these
// rows name the window's private members. The exchange and kept columns are independent: a spread
// is Result in both, while a forecast price is exchanged as a result yet kept in the record.
// SameInputs recognises the forecast figures by exactly that combination.
const WarrantField WarrantFieldTable::kFields[] = {
    Field<CString>{IDC_NAME, E::ByType, &D::m_Name, &W::m_Name, K::InFile, S::AsStored, kStores},
    Field<double>{IDC_STOCK_PRICE, E::ByType, &D::m_StockPrice, &W::m_StockPrice, K::InFile,
                  S::AsStored, kStores},
    Field<double>{IDC_STRIKE_PRICE, E::ByType, &D::m_StrikePrice, &W::m_StrikePrice, K::InFile,
                  S::AsStored, kStores},
    Field<double>{IDC_RATIO, E::ByType, &D::m_Ratio, &W::m_Ratio, K::InFile, S::AsStored, kStores},
    Field<double>{IDC_INTEREST_RATE, E::ByType, &D::m_InterestRate, &W::m_InterestRate, K::InFile,
                  S::AsStored, kStores},
    Field<CTime>{IDC_EXPIRY, E::ByType, &D::m_Expiry, &W::m_Expiry, K::InFile, S::AsStored,
                 kNothing},
    Field<CTime>{IDC_TODAY, E::ByType, &D::m_Today, &W::m_Today, K::InFile, S::AsStored, kNothing},
    Field<WarrantKind>{IDC_KIND_CALL, E::ByType, &D::m_Kind, &W::m_Kind, K::InFile, S::AsStored,
                       kNothing},
    Field<CString>{IDC_URL, E::ByType, &D::m_URL, &W::m_URL, K::InFile, S::AsStored, kStores},
    Field<double>{IDC_VOLATILITY, E::Result, &D::m_Volatility, &W::m_Volatility, K::Result,
                  S::Rounded, kNothing},
    Field<double>{IDC_DIVIDEND, E::ByType, &D::m_Dividend, &W::m_Dividend, K::InFile, S::AsStored,
                  kStores},
    Field<double>{IDC_TIME_VALUE, E::Result, &D::m_TimeValue, &W::m_TimeValue, K::Result,
                  S::Rounded, kNothing},
    Field<double>{IDC_INTRINSIC_VALUE, E::Result, &D::m_IntrinsicValue, &W::m_IntrinsicValue,
                  K::Result, S::Rounded, kNothing},
    Field<double>{IDC_DAYS_LEFT, E::Result, &D::m_DaysLeft, &W::m_DaysLeft, K::Result, S::WholeDays,
                  kNothing},
    Field<double>{IDC_PREMIUM, E::Result, &D::m_Premium, &W::m_Premium, K::Result, S::Rounded,
                  kNothing},
    Field<double>{IDC_BREAK_EVEN, E::Result, &D::m_BreakEven, &W::m_BreakEven, K::Result,
                  S::Rounded, kNothing},
    Field<double>{IDC_EFFECTIVE_GEARING, E::Result, &D::m_EffectiveGearing, &W::m_EffectiveGearing,
                  K::Result, S::Rounded, kNothing},
    Field<double>{IDC_DELTA, E::Result, &D::m_Delta, &W::m_Delta, K::Result, S::PercentRounded,
                  kNothing},
    Field<double>{IDC_GEARING, E::Result, &D::m_Gearing, &W::m_Gearing, K::Result, S::Rounded,
                  kNothing},
    Field<double>{IDC_THETA, E::Result, &D::m_Theta, &W::m_Theta, K::Result, S::Rounded, kNothing},
    Field<double>{IDC_VEGA, E::Result, &D::m_Vega, &W::m_Vega, K::Result, S::Rounded, kNothing},
    // The forecast's four figures are given (the mode's one) or computed (the other three);
    // all are copied into the record, so that the given one comes back with it, but the file
    // keeps none of them: a load starts the forecast from the loaded inputs.
    Field<double>{IDC_FORECAST_PRICE, E::Result, &D::m_ForecastPrice, &W::m_ForecastPrice,
                  K::InRecord, S::TwoDecimals, kNothing},
    Field<CTime>{IDC_FORECAST_DATE, E::ByType, &D::m_ForecastDate, &W::m_ForecastDate, K::InRecord,
                 S::AsStored, kNothing},
    Field<double>{IDC_FORECAST_CHANGE, E::Result, &D::m_ForecastChange, &W::m_ForecastChange,
                  K::InRecord, S::TwoDecimals, kNothing},
    Field<double>{IDC_FORECAST_STOCK_PRICE, E::Result, &D::m_ForecastStockPrice,
                  &W::m_ForecastStockPrice, K::InRecord, S::TwoDecimals, kStores},
    Field<double>{IDC_FORECAST_STOCK_CHANGE, E::Result, &D::m_ForecastStockChange,
                  &W::m_ForecastStockChange, K::InRecord, S::TwoDecimals, kNothing},
    Field<int>{IDC_MODE_STOCK_PRICE, E::ByType, &D::m_ForecastMode, &W::m_ForecastMode, K::InRecord,
               S::AsStored, kNothing},
    Field<double>{IDC_PRICE_L, E::ByType, &D::m_PriceL, &W::m_PriceL, K::InFile, S::AsStored,
                  kStores},
    Field<double>{IDC_PRICE_H, E::ByType, &D::m_PriceH, &W::m_PriceH, K::InFile, S::AsStored,
                  kStores},
    Field<double>{IDC_SPREAD, E::Result, &D::m_Spread, &W::m_Spread, K::Result, S::TwoDecimals,
                  kNothing},
};

namespace {

// A reference to the array itself, not a pointer, so the loops and the span below know its length.
const auto& kFields = WarrantFieldTable::kFields;

// The position in the array is the mode's number. If the mode count grows without a new entry
// here, the last element is silently 0.
constexpr int kModeButtons[kForecastModeCount] = {IDC_MODE_STOCK_PRICE, IDC_MODE_STOCK_CHANGE,
                                                  IDC_MODE_PRICE, IDC_MODE_CHANGE};

// Without a default label, a compiler that checks enum switches can point out a mode that has no
// edit here. The 0 at the end answers for a value that is no enumerator.
int GivenEditOf(ForecastMode mode) {
    switch (mode) {
        case kGivenStockPrice:
            return IDC_FORECAST_STOCK_PRICE;
        case kGivenStockChange:
            return IDC_FORECAST_STOCK_CHANGE;
        case kGivenWarrantPrice:
            return IDC_FORECAST_PRICE;
        case kGivenWarrantChange:
            return IDC_FORECAST_CHANGE;
    }
    return 0;
}

// Takes the texts, dates, kinds and ints, which have no rounding. For a double the plain overload
// below wins over the template; an int matches the template exactly and so is not converted to
// double.
template <class T>
T ShownValue(const T& value, Shown) {
    return value;
}

double ShownValue(double value, Shown shown) {
    switch (shown) {
        case Shown::Rounded:
            return RoundForDisplay(value);
        case Shown::TwoDecimals:
            return RoundTo(value, 2);
        // The fraction is scaled before it is rounded: 0.45 becomes 45 and is then rounded.
        // Scaling afterwards would enlarge the rounding error a hundredfold.
        case Shown::PercentRounded:
            return RoundForDisplay(100.0 * value);
        case Shown::WholeDays:
            return TruncateToWholeDays(value);
        case Shown::AsStored:
            break;
    }
    return value;
}

}  // namespace

std::span<const WarrantField> WarrantFields() {
    return kFields;
}

std::vector<int> FieldsWithoutControl(const QWidget& window) {
    std::vector<int> ids;
    for (const WarrantField& entry : kFields) {
        // The lambda is compiled once for each value type, so it may use just what all instances
        // of Field have in common, such as the id.
        std::visit(
            [&](const auto& field) {
                if (FindControl(window, field.id) == nullptr) {
                    ids.push_back(field.id);
                }
            },
            entry);
    }
    return ids;
}

// Among the forecast figures, the stock price alone has a row that stores on focus loss; dates,
// the kind and the mode have none.
std::vector<int> StoringControls() {
    std::vector<int> ids;
    for (const WarrantField& entry : kFields) {
        std::visit(
            [&](const auto& field) {
                if (field.focusLoss == OnFocusLoss::Stores) {
                    ids.push_back(field.id);
                }
            },
            entry);
    }
    return ids;
}

std::span<const int> ForecastModeButtons() {
    return kModeButtons;
}

int GivenForecastEdit(int mode) {
    // Checked before the cast, since the window's mode starts at -1, which gives 0 here.
    if (mode < 0 || mode >= kForecastModeCount) {
        return 0;
    }
    return GivenEditOf(static_cast<ForecastMode>(mode));
}

// Members without a stored row keep what the record held before, so the caller decides by the
// record it passes in what survives a store.
void CopyStoredFields(const CSimulatorDlg& window, CWarrant& record) {
    for (const WarrantField& entry : kFields) {
        std::visit(
            [&](const auto& field) {
                // Results are left out because the window holds them as shown: a delta of 0.45 in
                // the record is 45 in the window, and copying it back would spoil the record.
                if (field.kept != Kept::Result) {
                    record.*field.record = window.*field.member;
                }
            },
            entry);
    }
    // Follows the loop because it needs the quotes just copied: 10 and 12 give 11.
    record.m_MidPrice = (record.m_PriceH + record.m_PriceL) * 0.5;
}

bool SameInputs(const CWarrant& a, const CWarrant& b) {
    // Settled first, so that one given edit holds for both records below.
    if (a.m_ForecastMode != b.m_ForecastMode) {
        return false;
    }
    const int given = GivenForecastEdit(a.m_ForecastMode);
    // A return inside the lambda would end just that visit, so the verdict is collected here while
    // the loop runs on.
    bool same = true;
    for (const WarrantField& entry : kFields) {
        std::visit(
            [&](const auto& field) {
                // With the stock price given, its row is compared and the forecast's warrant price
                // and both changes are skipped. With no mode chosen, given is 0 and all four
                // figures are skipped. The forecast date is exchanged by type, so it still counts
                // as an input.
                const bool computedForecast = field.exchange == Exchange::Result &&
                                              field.kept != Kept::Result && field.id != given;
                if (field.kept != Kept::Result && !computedForecast &&
                    !(a.*field.record == b.*field.record)) {
                    same = false;
                }
            },
            entry);
    }
    return same;
}

// No row is filtered out: inputs come back unchanged and the rest rounded. A forecast figure of
// 12.346 becomes 12.35 in the window, and that is the value a later CopyStoredFields puts into the
// record.
void CopyShownFields(const CWarrant& evaluated, CSimulatorDlg& window) {
    for (const WarrantField& entry : kFields) {
        std::visit(
            [&](const auto& field) {
                window.*field.member = ShownValue(evaluated.*field.record, field.shown);
            },
            entry);
    }
}
