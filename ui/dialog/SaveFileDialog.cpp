/*
 * Asks for a path to save or open: each request goes to the installed handler if there is one,
 * otherwise to Qt's static file dialog.
 */
#include "SaveFileDialog.h"

#include <QFileDialog>

namespace {

SaveFileNameHandler& Handler() {
    static SaveFileNameHandler handler;
    return handler;
}

}  // namespace

QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& suggestedPath,
                        const QString& filter) {
    if (Handler()) {
        return Handler()(SaveFileNameRequest{owner, caption, suggestedPath, filter});
    }
    return QFileDialog::getSaveFileName(owner, caption, suggestedPath, filter);
}

QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                        const QString& filter) {
    if (Handler()) {
        // The folder travels in suggestedPath, so only the opens flag tells the handler that a
        // file is to be read.
        return Handler()(SaveFileNameRequest{owner, caption, folder, filter, /*opens=*/true});
    }
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

void SetSaveFileNameHandler(SaveFileNameHandler handler) {
    Handler() = std::move(handler);
}
