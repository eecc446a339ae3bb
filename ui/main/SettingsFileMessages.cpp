/*
 * Each text is filled by one arg() call with several arguments, which replaces the markers in a
 * single pass. A path that itself contains "%1" therefore stays intact, where chained calls would
 * substitute into it.
 */
#include "SettingsFileMessages.h"

#include "FileFailureReason.h"
#include "Resources.h"

QString LoadFailureText(const std::string& path, const FileResult& result) {
    return LoadResString(IDS_SETTINGS_LOAD_FAILED)
        .arg(QString::fromStdString(path), FileFailureReason(result));
}

QString SeedLoadFailureText(const std::string& seedPath, const std::string& path,
                            const FileResult& result) {
    // The resource's markers, lowest number first, receive the seed's path, the reason and the
    // user's own path.
    return LoadResString(IDS_SEED_LOAD_FAILED)
        .arg(QString::fromStdString(seedPath), FileFailureReason(result),
             QString::fromStdString(path));
}

QString SaveFailureLine(const std::string& path, const FileResult& result) {
    return QStringLiteral("%1: %2: %3")
        .arg(LoadResString(IDS_SETTINGS_SAVE_FAILED), QString::fromStdString(path),
             FileFailureReason(result));
}

QString SaveFailureText(const std::string& path, const FileResult& result, int consequence) {
    return QStringLiteral("%1。\n%2\n%3\n\n%4")
        .arg(LoadResString(IDS_SETTINGS_SAVE_FAILED), QString::fromStdString(path),
             FileFailureReason(result), LoadResString(consequence));
}
