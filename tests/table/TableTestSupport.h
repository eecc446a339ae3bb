// The worked call and put of the engine, as the price-table window tests and pictures use them.
#pragma once

#include <QWidget>

#include "GraphTestSupport.h"

// A part of a window as a user finds it, by its kind (the window holds one of each): null once
// the window's content is gone, or where it never had one.
template <class Part>
Part* PartOf(const QWidget& window) {
    return window.findChild<Part*>();
}

// Quotes 4.5 / 5.5, S 1000, K 1100, 180 days; forecast 30 days after the valuation date.
inline CWarrant WorkedCall() {
    CWarrant w = SampleWarrant(0, 1000, 1100, 180);
    w.m_PriceL = 4.5;
    w.m_PriceH = 5.5;
    w.m_ForecastDate = w.m_Today + CTimeSpan(30 * 86400);
    return w;
}

// Quotes 1.4 / 1.6, S 1000, K 900, 90 days; forecast 10 days after the valuation date.
inline CWarrant WorkedPut() {
    CWarrant w = SampleWarrant(1, 1000, 900, 90);
    w.m_PriceL = 1.4;
    w.m_PriceH = 1.6;
    w.m_ForecastDate = w.m_Today + CTimeSpan(10 * 86400);
    return w;
}
