/*
 * Expired selects its own text; any other value, None included, gets the general text about the
 * volatility.
 */
#include "VolatilityFailureBox.h"

#include "MessageBox.h"
#include "Resources.h"

void ShowVolatilityFailureBox(QWidget* owner, EvaluationFailure failure) {
    const int text =
        failure == EvaluationFailure::Expired ? IDS_REASON_EXPIRED : IDS_VOLATILITY_FAILED;
    ShowMessageBox(owner, LoadResString(text), LoadResString(IDS_ERROR_CAPTION),
                   QMessageBox::Critical);
}
