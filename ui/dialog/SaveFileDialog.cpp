/*
 * Asks for a save path through Qt's dialog or a handler set in its place.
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
    // No options are passed, so Qt's dialog itself asks before accepting an existing file.
    return QFileDialog::getSaveFileName(owner, caption, suggestedPath, filter);
}

void SetSaveFileNameHandler(SaveFileNameHandler handler) {
    Handler() = std::move(handler);
}
