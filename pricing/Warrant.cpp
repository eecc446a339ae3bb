#include "Warrant.h"

#include "Valuation.h"

// The three dates read the clock once each, in declared order.
CWarrant::CWarrant()
    : m_Expiry(CTime::GetCurrentTime()),
      m_Today(CTime::GetCurrentTime()),
      m_ForecastDate(CTime::GetCurrentTime()) {}

double CWarrant::ValueAt(double volatility, double stockPrice) const {
    return WarrantValue(volatility, stockPrice, m_Kind, m_StrikePrice, m_Ratio, m_InterestRate,
                        m_Dividend, m_Expiry, m_Today);
}

double CWarrant::EstimatedBid(double modelValue) const {
    const double mid = (m_PriceL + m_PriceH) * 0.5;
    return mid > 0 ? modelValue * (m_PriceL / mid) : modelValue;
}

WarrantModel CWarrant::Model() const {
    return WarrantModel(m_Kind, m_StrikePrice, m_Ratio, m_InterestRate, m_Dividend, m_Expiry,
                        m_Today);
}

// The share price enters as it is, without the model's floor at 1.0.
double CWarrant::IntrinsicValue(double stockPrice) const {
    if (IsCall()) {
        return stockPrice > m_StrikePrice ? (stockPrice - m_StrikePrice) * m_Ratio : 0.0;
    }
    return stockPrice < m_StrikePrice ? (m_StrikePrice - stockPrice) * m_Ratio : 0.0;
}
