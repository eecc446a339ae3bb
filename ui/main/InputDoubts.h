// Inputs the engine computes on as given but that a user would hardly mean, said in the window
// beside the figures (a FieldLook mark, never a box): quotes the wrong way round, and a
// forecast date before the valuation date (the forecast is then not shown) or after the expiry
// (valued at expiry, as the engine does).
#pragma once

#include "EvaluationFailure.h"
#include "Warrant.h"

class QWidget;

enum class ForecastDateDoubt { None, BeforeToday, AfterExpiry };

struct InputDoubts {
    bool bidAboveAsk = false;                                  // only while the spread is shown
    ForecastDateDoubt forecastDate = ForecastDateDoubt::None;  // only with a forecast mode
};

// Of a shown (evaluated) copy; dates compare by the calendar day the pickers show.
InputDoubts DoubtsOf(const CWarrant& shown, EvaluationFailure failure);

// Marks the spread field and the forecast date picker of the main window, or clears them.
void MarkDoubts(QWidget& window, const InputDoubts& doubts);
