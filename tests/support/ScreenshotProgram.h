// The start every screenshot program shares: the Japanese locale and the dialog fonts, set
// before the application exists, and where the pictures go (the folder given first, docs/ by
// default; a suffix for their names given second, none by default).
#pragma once

#include <QDir>
#include <QLocale>
#include <QString>

#include "DialogUnits.h"

inline void PrepareScreenshots() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallDialogFontSubstitutions();
}

inline QDir ScreenshotFolder(int argc, char** argv) {
    return QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
}

inline QString ScreenshotSuffix(int argc, char** argv) {
    return argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
}
