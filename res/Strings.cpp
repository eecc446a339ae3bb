#include "Resources.h"

QString LoadResString(int id) {
    if (id == IDS_ABOUTBOX)
        return QStringLiteral("バージョン情報");
    return {};
}
