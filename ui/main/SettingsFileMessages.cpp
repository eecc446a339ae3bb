#include "SettingsFileMessages.h"

#include <cerrno>

QString SettingsFileReason(const BookFileResult& result) {
    switch (result.errorCode) {
        case EACCES:
        case EPERM:
            return QStringLiteral("ファイルが保護されているか、権限がありません。");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("ディスクの空きが足りません。");
        case EROFS:
            return QStringLiteral("読み取り専用のファイルシステムです。");
        case ENOENT:
            return QStringLiteral("保存先のフォルダーがありません。");
        case EISDIR:
            return QStringLiteral("同じ名前のフォルダーがあります。");
        case ELOOP:
            return QStringLiteral("シンボリックリンクが循環しています。");
        default:
            return QString::fromStdString(result.error);
    }
}

QString LoadFailureText(const std::string& path, const BookFileResult& result) {
    return QStringLiteral(
               "設定ファイルを読み込めませんでした。\n%1\n%2\n\n"
               "空の一覧で始めます。このファイルが読めるようになるまで、\n"
               "変更は保存されません。")
        .arg(QString::fromStdString(path), SettingsFileReason(result));
}

QString SaveFailureLine(const std::string& path, const BookFileResult& result) {
    return QStringLiteral("設定ファイルに保存できませんでした: %1: %2")
        .arg(QString::fromStdString(path), SettingsFileReason(result));
}

QString SaveFailureText(const std::string& path, const BookFileResult& result,
                        const QString& consequence) {
    return QStringLiteral("設定ファイルに保存できませんでした。\n%1\n%2\n\n%3")
        .arg(QString::fromStdString(path), SettingsFileReason(result), consequence);
}
