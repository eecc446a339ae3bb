// Test entry for suites that need a QApplication: defaults to the offscreen platform so the
// binaries also run when gtest_discover_tests lists them at build time, and sets the locale,
// fonts and substitutions the program itself uses at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdlib>

#include "DialogUnits.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallDialogFontSubstitutions();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
