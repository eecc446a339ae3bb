// One covered warrant of the user's book: the inputs typed for it and every figure derived
// from them. A plain value type; all computation is done by the member operations below,
// which callers run on copies of the records in the book.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "CTime.h"
#include "Valuation.h"

// What the user gives for the profit forecast; the evaluation works out the other figures from
// it. The number is stored in the record and is the position of the window's radio button.
enum ForecastMode : std::int32_t {
    kGivenStockPrice = 0,     // the share price at the forecast date
    kGivenStockChange = 1,    // the share price's change, in percent
    kGivenWarrantPrice = 2,   // the warrant's value at the forecast date
    kGivenWarrantChange = 3,  // the warrant's change, in percent
};
inline constexpr int kForecastModeCount = 4;

// A line of a warrant's section, written by hand, that reads as no value of its key: kept in
// the file as it stands, and the record holds no value for that key.
struct UnreadLine {
    std::string key;
    std::string text;
    bool operator==(const UnreadLine&) const = default;
};

class CWarrant {
  public:
    CWarrant();

    // Every field equal (a not-a-number figure equals nothing).
    bool operator==(const CWarrant&) const = default;

    // Model value per warrant at the record's valuation date m_Today.
    //   volatility: percent per year; stockPrice: per share.
    double ValueAt(double volatility, double stockPrice) const;
    // The model at m_Today, for many valuations that differ only in volatility or share price;
    // its values are those of ValueAt.
    WarrantModel Model() const;
    bool IsCall() const { return ::IsCall(m_Kind); }
    // What a model value per warrant would bring when sold: the value × bid / mid, the
    // dealer's spread kept in proportion. The value itself when the quotes give no mid.
    double EstimatedBid(double modelValue) const;

    // Value per warrant of exercising at once at the given share price.
    double IntrinsicValue(double stockPrice) const;

    // |m_MidPrice - ValueAt(volatility, m_StockPrice)|
    double VolatilityObjective(double volatility) const;
    // |m_MidPrice - ValueAt(m_Volatility, stockPrice)|
    double StockPriceObjective(double stockPrice) const;

    // Writes the implied volatility to m_Volatility and returns 1; returns 0 and leaves the
    // record unchanged when no volatility from 0 to 1000 % gives m_MidPrice.
    int SolveVolatility();
    // Writes the share price at which the model value equals m_MidPrice to m_StockPrice and
    // returns 1; returns 0 and leaves the record unchanged when there is no such price.
    int SolveStockPrice();
    // The same solve with values taken from `values`, which must be those of this record's
    // model at m_Volatility (on m_Today).
    int SolveStockPrice(const RememberedShareValues& values);

    // Computes every result and the forecast of m_ForecastMode. Returns 1 when evaluated, 0 when
    // not. reportVolatilityFailure, when given, is called if the implied-volatility solve fails
    // (the window shows the error box there; the engine never shows anything).
    int Evaluate(const std::function<void()>& reportVolatilityFailure = {});
    void ComputeDelta();
    void ComputeTheta();
    void ComputeVega();

    CString m_Name;
    WarrantKind m_Kind = WarrantKind::Call;
    double m_MidPrice = 0.0;  // per warrant
    double m_PriceL = 0.0;    // bid, per warrant
    double m_PriceH = 0.0;    // ask, per warrant
    double m_StockPrice = 0.0;
    double m_StrikePrice = 0.0;
    double m_Ratio = 0.0;  // shares per warrant
    CTime m_Expiry;
    CTime m_Today;
    double m_InterestRate = 0.0;  // percent per year
    double m_Dividend = 0.0;      // percent per year
    CString m_URL;
    double m_Volatility = 0.0;  // percent per year
    double m_TimeValue = 0.0;
    double m_IntrinsicValue = 0.0;
    double m_DaysLeft = 0.0;
    double m_Premium = 0.0;    // percent
    double m_BreakEven = 0.0;  // per share
    double m_Spread = 0.0;     // percent
    double m_Delta = 0.0;      // fraction, -1 to 1
    double m_Gearing = 0.0;
    double m_EffectiveGearing = 0.0;
    double m_Theta = 0.0;  // per share per day
    double m_Vega = 0.0;   // per share per volatility point
    CTime m_ForecastDate;
    double m_ForecastStockPrice = 0.0;
    double m_ForecastStockChange = 0.0;              // percent
    double m_ForecastPrice = 0.0;                    // per warrant
    double m_ForecastChange = 0.0;                   // percent
    std::int32_t m_ForecastMode = kGivenStockPrice;  // a ForecastMode; another number gives none
    // The user's position in this warrant, when one is held: warrants held, and yen paid per
    // warrant. Empty when not given; stored only when given.
    std::optional<double> m_Quantity;
    std::optional<double> m_CostPrice;
    // The exchange's code of the warrant ("1234", "A1234") as the user typed it, trimmed; empty
    // when not given, stored only when given.
    CString m_Code;
    // The section's lines that read as no value (a hand-written "Quantity=abc"), by key.
    std::vector<UnreadLine> m_UnreadLines;
};
