#include "Warrant.h"

// The three dates read the clock once each, in declared order.
CWarrant::CWarrant()
    : m_Expiry(CTime::GetCurrentTime()),
      m_Today(CTime::GetCurrentTime()),
      m_ForecastDate(CTime::GetCurrentTime()) {}
