/*
 * Runs a dialog in its own modal loop, or shows it and hands it to a handler.
 */
#include "ModalDialog.h"

namespace {

ModalDialogHandler& Handler() {
    static ModalDialogHandler handler;
    return handler;
}

}  // namespace

int RunModal(QDialog& dialog) {
    if (!Handler()) {
        return dialog.exec();
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    Handler()(dialog);
    // A dialog the handler has already closed keeps the result it was closed with.
    if (dialog.isVisible()) {
        dialog.reject();
    }
    return dialog.result();
}

void SetModalDialogHandler(ModalDialogHandler handler) {
    Handler() = std::move(handler);
}
