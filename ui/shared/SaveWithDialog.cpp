#include "SaveWithDialog.h"

#include <QFile>
#include <QPointer>
#include <QWidget>
#include <cerrno>

#include "FileFailureReason.h"
#include "MessageBox.h"
#include "ReplaceFile.h"
#include "Resources.h"
#include "SaveFileDialog.h"

FileResult SaveWithDialog(QWidget* owner, const SaveWithDialogRequest& request,
                          const std::function<std::string()>& contents) {
    // The session may end while the dialog runs, and the window that asked go with it.
    const QPointer<QWidget> asker(owner);
    const QString path = AskSaveFileNameWithSuffix(owner, request.caption, request.suggestedPath,
                                                   request.filter, request.suffix);
    if (path.isEmpty() || (owner != nullptr && asker.isNull())) {
        return FileFailure(ECANCELED);
    }
    const FileResult result = ReplaceFile(QFile::encodeName(path).toStdString(), contents());
    if (!result.ok) {
        ShowMessageBox(owner, SaveFailedText(request.what, path, result), request.caption,
                       QMessageBox::Warning);
    }
    return result;
}

QString SaveFailedText(int what, const QString& path, const FileResult& result) {
    return LoadResString(IDS_FILE_NOT_SAVED)
        .arg(LoadResString(what), path, FileFailureReason(result));
}
