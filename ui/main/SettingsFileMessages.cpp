#include "SettingsFileMessages.h"

#include <cerrno>

#include "Resources.h"

namespace {

int ReasonString(int errorCode) {
    switch (errorCode) {
        case EACCES:
        case EPERM:
            return IDS_REASON_NO_PERMISSION;
        case ENOSPC:
        case EDQUOT:
            return IDS_REASON_DISK_FULL;
        case EROFS:
            return IDS_REASON_READ_ONLY;
        case ENOENT:
            return IDS_REASON_NO_FOLDER;
        case EISDIR:
            return IDS_REASON_FOLDER_IN_THE_WAY;
        case ELOOP:
            return IDS_REASON_LINK_LOOP;
        case EILSEQ:
            return IDS_REASON_UNKNOWN_ENCODING;
        default:
            return 0;
    }
}

}  // namespace

QString SettingsFileReason(const FileResult& result) {
    const int id = ReasonString(result.errorCode);
    return id != 0 ? LoadResString(id) : QString::fromStdString(result.error);
}

QString LoadFailureText(const std::string& path, const FileResult& result) {
    return LoadResString(IDS_SETTINGS_LOAD_FAILED)
        .arg(QString::fromStdString(path), SettingsFileReason(result));
}

QString SaveFailureLine(const std::string& path, const FileResult& result) {
    return QStringLiteral("%1: %2: %3")
        .arg(LoadResString(IDS_SETTINGS_SAVE_FAILED), QString::fromStdString(path),
             SettingsFileReason(result));
}

QString SaveFailureText(const std::string& path, const FileResult& result, int consequence) {
    return QStringLiteral("%1。\n%2\n%3\n\n%4")
        .arg(LoadResString(IDS_SETTINGS_SAVE_FAILED), QString::fromStdString(path),
             SettingsFileReason(result), LoadResString(consequence));
}
