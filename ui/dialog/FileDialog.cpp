/*
 * Asks for a save path through Qt's file dialog, or through a replacement function when one is
 * set; both get the same four values.
 */
#include "FileDialog.h"

#include <QFileDialog>

namespace {

SaveFileHandler& Handler() {
    static SaveFileHandler handler;
    return handler;
}

}  // namespace

QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                        const QString& filter) {
    // An empty std::function tests as false, which selects the real dialog.
    if (Handler())
        return Handler()(SaveFileRequest{owner, caption, suggested, filter});
    return QFileDialog::getSaveFileName(owner, caption, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void SetSaveFileHandler(SaveFileHandler handler) {
    Handler() = std::move(handler);
}
