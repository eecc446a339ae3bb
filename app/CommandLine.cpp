#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "AppIdentity.h"
#include "Resources.h"
#include "SettingsLocation.h"

namespace {

void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

bool HandleInformationalOptions(int argc, char** argv) {
    if (argc < 2) {
        return false;
    }
    // The parser's help text names the program from a core application; it needs no display
    // and ends before the real application is made.
    int coreArgc = argc;
    const QCoreApplication core(coreArgc, argv);
    QCommandLineParser parser;
    // "-platform xcb" and the toolkit's other single-dash options must not read as bundles of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("%1: %2\n%3")
            .arg(LoadResString(IDS_PROGRAM_NAME), LoadResString(IDS_PROGRAM_SUMMARY),
                 LoadResString(IDS_SETTINGS_FILE_LINE)
                     .arg(QString::fromStdString(ThisProgramsSettingsLocation().path))));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  LoadResString(IDS_OPTION_HELP));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     LoadResString(IDS_OPTION_VERSION));
    parser.addOption(help);
    parser.addOption(version);
    // Unknown options are the toolkit's: no error here.
    parser.parse(QCoreApplication::arguments());

    if (parser.isSet(help)) {
        Print(parser.helpText());
        return true;
    }
    if (parser.isSet(version)) {
        Print(QStringLiteral("%1 %2\n").arg(LoadResString(IDS_PROGRAM_NAME),
                                            QString::fromLatin1(kApplicationVersion)));
        return true;
    }
    return false;
}
