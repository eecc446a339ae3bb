// Evaluation of one warrant: every result from the mid quote to vega, then the profit forecast,
// in one fixed order, each step using the ones before.
#include <cmath>

#include "ExpLog.h"
#include "Valuation.h"
#include "Warrant.h"

namespace {

double PercentChange(double value, double reference) {
    return (value / reference - 1) * 100;
}

// A given share price or its change: the warrant valued at the forecast date for the forecast share
// price.
void ForecastValue(CWarrant& w) {
    w.m_ForecastPrice =
        WarrantValue(w.m_Volatility, w.m_ForecastStockPrice, w.m_Kind, w.m_StrikePrice, w.m_Ratio,
                     w.m_InterestRate, w.m_Dividend, w.m_Expiry, w.m_ForecastDate);
    w.m_ForecastChange = PercentChange(w.m_ForecastPrice, w.m_MidPrice);
}

// A given warrant value or its change: the share price at which the warrant is worth the forecast
// value at the forecast date, solved on a copy; 0 and 0 when there is none.
void ForecastStockPrice(CWarrant& w) {
    CWarrant target = w;
    target.m_MidPrice = w.m_ForecastPrice;
    target.m_Today = w.m_ForecastDate;
    if (!target.SolveStockPrice()) {
        w.m_ForecastStockPrice = 0;
        w.m_ForecastStockChange = 0;
        return;
    }
    w.m_ForecastStockPrice = target.m_StockPrice;
    w.m_ForecastStockChange =
        w.m_ForecastStockPrice == 0 ? 0.0 : PercentChange(w.m_ForecastStockPrice, w.m_StockPrice);
}

void ComputeForecast(CWarrant& w) {
    switch (w.m_ForecastMode) {
        case kGivenStockPrice:
            w.m_ForecastStockChange = PercentChange(w.m_ForecastStockPrice, w.m_StockPrice);
            ForecastValue(w);
            break;
        case kGivenStockChange:
            w.m_ForecastStockPrice = (w.m_ForecastStockChange * 0.01 + 1) * w.m_StockPrice;
            ForecastValue(w);
            break;
        case kGivenWarrantPrice:
            w.m_ForecastChange = PercentChange(w.m_ForecastPrice, w.m_MidPrice);
            ForecastStockPrice(w);
            break;
        case kGivenWarrantChange:
            w.m_ForecastPrice = (w.m_ForecastChange * 0.01 + 1) * w.m_MidPrice;
            ForecastStockPrice(w);
            break;
        default:  // nothing given: the four fields keep their values
            break;
    }
}

}  // namespace

int CWarrant::Evaluate(const std::function<void()>& reportVolatilityFailure) {
    const double S = m_StockPrice;
    const double K = m_StrikePrice;
    m_MidPrice = (m_PriceL + m_PriceH) * 0.5;
    if (m_MidPrice <= 0 || S <= 0) {
        return 0;
    }
    m_Spread = 0;
    if (m_PriceH != 0) {
        m_Spread = std::fabs((m_PriceH - m_PriceL) / m_PriceH * 100);
    }
    if (!SolveVolatility()) {
        if (reportVolatilityFailure) {
            reportVolatilityFailure();
        }
        return 0;
    }
    m_IntrinsicValue = IntrinsicValue(S);
    m_TimeValue = m_MidPrice - m_IntrinsicValue;
    m_DaysLeft = static_cast<double>(WholeDaysToExpiry(m_Expiry, m_Today));
    const double midPerShare = m_MidPrice / m_Ratio;
    if (IsCall()) {
        m_BreakEven = K + midPerShare;
        m_Premium = ((K + midPerShare) / S - 1) * 100;
    } else {
        m_BreakEven = K - midPerShare;
        m_Premium = (1 - (K - midPerShare) / S) * 100;
    }
    m_Gearing = S / midPerShare;
    ComputeDelta();
    m_EffectiveGearing = m_Gearing * m_Delta;
    ComputeTheta();
    ComputeVega();
    ComputeForecast(*this);
    return 1;
}

// Delta per share at the record's own time to expiry (no 1e-10 floor: with no whole day left
// it takes its limit).
void CWarrant::ComputeDelta() {
    const double S = m_StockPrice;
    const double K = m_StrikePrice;
    const double T = YearsToExpiry(m_Expiry, m_Today);
    if (T == 0) {
        if (IsCall()) {
            m_Delta = S > K ? 1.0 : 0.0;
        } else {
            m_Delta = S < K ? -1.0 : 0.0;
        }
        return;
    }
    const double v = m_Volatility * 0.01;
    const double r = m_InterestRate * 0.01;
    const double q = m_Dividend * 0.01;
    const double d1 = (CorrectlyRoundedLog(S / K) + (r - q + v * v / 2) * T) / (v * std::sqrt(T));
    if (IsCall()) {
        m_Delta = CorrectlyRoundedExp(-q * T) * NormalCdf(d1);
    } else {
        m_Delta = -CorrectlyRoundedExp(-q * T) * NormalCdf(-d1);
    }
}

// Change in value per share over the one day that ends at the valuation date.
void CWarrant::ComputeTheta() {
    const CTime today = m_Today;
    m_Today -= kOneDay;
    const double dayBefore = ValueAt(m_Volatility, m_StockPrice);
    m_Today = today;
    const double now = ValueAt(m_Volatility, m_StockPrice);
    m_Theta = (now - dayBefore) / m_Ratio;
}

// Change in value per share for one volatility point more.
void CWarrant::ComputeVega() {
    const double now = ValueAt(m_Volatility, m_StockPrice);
    const double onePointMore = ValueAt(m_Volatility + 1.0, m_StockPrice);
    m_Vega = (onePointMore - now) / m_Ratio;
}
