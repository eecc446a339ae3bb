/*
 * Shows a critical message box whose text and caption come from string resources.
 */
#include "VolatilityFailureBox.h"

#include "MessageBox.h"
#include "Resources.h"

void ShowVolatilityFailureBox(QWidget* owner) {
    ShowMessageBox(owner, LoadResString(IDS_VOLATILITY_FAILED), LoadResString(IDS_ERROR_CAPTION),
                   QMessageBox::Critical);
}
