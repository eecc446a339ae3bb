// Every modal dialog of the program other than a message box runs through RunModal, so that
// tests can act on a dialog while it is up without racing its modal loop from a timer: a
// handler set with SetModalDialogHandler receives the dialog already shown (application modal,
// but in no loop of its own) and acts on it as a user would; RunModal then closes what is still
// open and returns the dialog's result.
#pragma once

#include <QDialog>
#include <functional>

using ModalDialogHandler = std::function<void(QDialog&)>;

// exec() without a handler.
int RunModal(QDialog& dialog);

// Replaces the modal loop (an empty handler restores it).
void SetModalDialogHandler(ModalDialogHandler handler);
