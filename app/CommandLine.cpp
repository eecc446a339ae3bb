#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "AppIdentity.h"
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
        QStringLiteral("ぽてりま シミュレータ: カバードワラントの価格シミュレータ\n"
                       "設定ファイル: %1")
            .arg(QString::fromStdString(ThisProgramsSettingsLocation().path)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終了します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示して終了します。"));
    parser.addOption(help);
    parser.addOption(version);
    // Unknown options are the toolkit's: no error here.
    parser.parse(QCoreApplication::arguments());

    if (parser.isSet(help)) {
        Print(parser.helpText());
        return true;
    }
    if (parser.isSet(version)) {
        Print(QStringLiteral("%1 %2\n").arg(QStringLiteral("ぽてりま シミュレータ"),
                                            QString::fromLatin1(kApplicationVersion)));
        return true;
    }
    return false;
}
