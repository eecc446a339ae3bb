/*
 * Loads Qt's Japanese texts and installs them in the application, which must already exist.
 */
#include "ToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* InstallToolkitTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleted at once, as its parent would otherwise keep the unused object until exit.
        delete translator;
        return nullptr;
    }
    return translator;
}
