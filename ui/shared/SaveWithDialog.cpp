/*
 * Carries one save from the question for a path to the write. The kind selects the texts and the
 * suffix, AskPath settles the path, and only then is the content produced and handed to
 * ReplaceFile. An empty path stands for every way of backing out.
 */
#include "SaveWithDialog.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <cerrno>

#include "FileFailureReason.h"
#include "MessageBox.h"
#include "ReplaceFile.h"
#include "Resources.h"
#include "SaveFileDialog.h"

namespace {

struct KindTexts {
    int caption;
    int filter;
    const char* suffix;
    int what;  // what the failure box says was not saved
};

KindTexts TextsOf(SavedFileKind kind) {
    switch (kind) {
        case SavedFileKind::Csv:
            return {IDS_SAVE_CSV_CAPTION, IDS_CSV_FILTER, ".csv", IDS_WHAT_CSV_FILE};
        case SavedFileKind::Picture:
            // Leaves the switch for the return below it, which also gives the function a result
            // after the switch.
            break;
    }
    return {IDS_SAVE_PICTURE_CAPTION, IDS_PICTURE_FILTER, ".png", IDS_WHAT_PICTURE};
}

// The chosen path with the suffix; empty when cancelled or when the user keeps the old file.
QString AskPath(QWidget* owner, const KindTexts& texts, const QString& suggestedPath) {
    const QString caption = LoadResString(texts.caption);
    const QString suffix = QString::fromLatin1(texts.suffix);
    QString path = AskSaveFileName(owner, caption, suggestedPath, LoadResString(texts.filter));
    // A name that already ends in the suffix is left alone, whatever its case: "a.CSV" stays,
    // while "a.txt" becomes "a.txt.csv".
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive)) {
        return path;
    }
    path += suffix;
    if (QFileInfo::exists(path) &&
        ShowMessageBox(owner, LoadResString(IDS_REPLACE_EXISTING).arg(path), caption,
                       QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

}  // namespace

FileResult SaveWithDialog(QWidget* owner, SavedFileKind kind, const QString& suggestedPath,
                          const std::function<std::string()>& contents) {
    const KindTexts texts = TextsOf(kind);
    // The session may end while the dialog runs, and the window that asked go with it.
    const QPointer<QWidget> asker(owner);
    const QString path = AskPath(owner, texts, suggestedPath);
    // A null owner is allowed and leaves asker null from the start, so only an owner that was
    // given can count as gone.
    if (path.isEmpty() || (owner != nullptr && asker.isNull())) {
        return FileFailure(ECANCELED);
    }
    // The content is asked for only after the check above, because the function may read from the
    // window that asked.
    const FileResult result = ReplaceFile(path.toStdString(), contents());
    if (!result.ok) {
        ShowMessageBox(owner, SaveFailedText(kind, path, result), LoadResString(texts.caption),
                       QMessageBox::Warning);
    }
    return result;
}

QString SaveFailedText(SavedFileKind kind, const QString& path, const FileResult& result) {
    return LoadResString(IDS_FILE_NOT_SAVED)
        .arg(LoadResString(TextsOf(kind).what), path, FileFailureReason(result));
}
