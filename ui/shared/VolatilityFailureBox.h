// The error box of a warrant no volatility fits, shown by the main window and by the windows it
// opens when their own evaluation asks for it.
#pragma once

#include "EvaluationFailure.h"

class QWidget;

// "ボラティリティの予測失敗", caption "エラー", error icon, OK; owner may be null. An expired
// warrant's box says that instead ("満期日を過ぎています。"), the reason no quote fits.
void ShowVolatilityFailureBox(QWidget* owner,
                              EvaluationFailure failure = EvaluationFailure::NoVolatility);
