// The error box of a warrant no volatility fits, shown by the main window and by the windows it
// opens when their own evaluation asks for it.
#pragma once

class QWidget;

// "ボラティリティの予測失敗", caption "エラー", error icon, OK; owner may be null.
void ShowVolatilityFailureBox(QWidget* owner);
