#include "SaveFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "MessageBox.h"
#include "StringTable.h"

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

QString AskSaveFileNameWithSuffix(QWidget* owner, const QString& caption,
                                  const QString& suggestedPath, const QString& filter,
                                  const QString& suffix) {
    QString path = AskSaveFileName(owner, caption, suggestedPath, filter);
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive)) {
        return path;
    }
    path += suffix;
    if (QFileInfo::exists(path) &&
        ShowMessageBox(owner, QString::fromUtf8(ResText(IDS_REPLACE_FILE)).arg(path), caption,
                       QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

void SetSaveFileNameHandler(SaveFileNameHandler handler) {
    Handler() = std::move(handler);
}
