#include "Resources.h"

QString LoadResString(int id) {
    if (id == IDS_ABOUTBOX)
        return QStringLiteral("バージョン情報");
    if (id == IDS_PRICE_TABLE)
        return QStringLiteral("価格表");
    return {};
}
