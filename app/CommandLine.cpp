/*
 * Decides from the raw arguments alone whether the program starts. HandleCommandLine walks them
 * from left to right and has Classify sort each one by its spelling; the first help, version or
 * unknown option settles the exit status, and later arguments are not looked at. The texts are
 * chosen only once something has to be printed, so an ordinary start reads no locale variable
 * here.
 */
#include "CommandLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "AppIdentity.h"
#include "Resources.h"
#include "SettingsLocation.h"

namespace {

constexpr int kUsageError = 2;  // the GNU status for a misused command line

// The toolkit's own options (QGuiApplication, QApplication and the xcb platform): those that
// take the next argument (or "=value"), and plain switches.
const char* const kToolkitValueOptions[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "qwindowicon",
                                            "qwindowtitle",
                                            "session",
                                            "style",
                                            "stylesheet",
                                            "display",
                                            "geometry",
                                            "name",
                                            "title",
                                            "visual",
                                            "qmljsdebugger",
                                            "dialogs",
                                            "fontengine",
                                            "darkmode"};
// These are compared with the whole option, "=value" included, so "-sync" is accepted and
// "-sync=1" is unknown.
const char* const kToolkitSwitches[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "testability"};

// The texts of the command line, in the user's language.
struct CommandLineTexts {
    // Holds %1 for the program's name; settingsLine holds it for the path and unknownOption for
    // the argument as typed.
    QString usage;
    QString summary;
    QString settingsLine;
    QString optionsTitle;
    QString helpOption;
    QString versionOption;
    QString toolkitOptions;
    QString unknownOption;
};

// The language of messages, as POSIX chooses it: LC_ALL, then LC_MESSAGES, then LANG.
bool JapaneseLocale() {
    // The first variable that is not empty decides, even against a later one: LC_ALL=C with
    // LANG=ja_JP.UTF-8 gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) {
            return value.startsWith("ja");
        }
    }
    return false;
}

// Both lists fill the struct by position. Every field is a QString, so the compiler would not
// notice two entries swapped: keep them in the order of the declaration.
CommandLineTexts Texts() {
    if (JapaneseLocale()) {
        return {LoadResString(IDS_USAGE),
                QStringLiteral("%1: %2").arg(LoadResString(IDS_PROGRAM_NAME),
                                             LoadResString(IDS_PROGRAM_SUMMARY)),
                LoadResString(IDS_SETTINGS_FILE_LINE),
                LoadResString(IDS_OPTIONS_TITLE),
                LoadResString(IDS_OPTION_HELP),
                LoadResString(IDS_OPTION_VERSION),
                LoadResString(IDS_TOOLKIT_OPTIONS),
                LoadResString(IDS_UNKNOWN_OPTION)};
    }
    return {QStringLiteral("Usage: %1 [options]"),
            QStringLiteral("%1: a price simulator for covered warrants")
                .arg(LoadResString(IDS_PROGRAM_NAME)),
            QStringLiteral("Settings file: %1"),
            QStringLiteral("Options:"),
            QStringLiteral("Displays this help and exits."),
            QStringLiteral("Displays the version and exits."),
            QStringLiteral("The standard Qt options (-platform, -style and others) are accepted."),
            QStringLiteral("Unknown option: %1")};
}

QString UsageText(const CommandLineTexts& texts, const char* program) {
    // Keeps what follows the last slash: "/usr/bin/poterima" gives "poterima", and a name without
    // a slash stays whole.
    const QString name = QString::fromLocal8Bit(program).section(QLatin1Char('/'), -1);
    const QString settings = QString::fromStdString(ThisProgramsSettingsLocation().path);
    // Each %1 is filled in its own piece before the pieces are joined, so a percent sign in the
    // path is never taken for a placeholder.
    return texts.usage.arg(name) + QLatin1Char('\n') + texts.summary + QLatin1Char('\n') +
           texts.settingsLine.arg(settings) + QStringLiteral("\n\n") + texts.optionsTitle +
           QStringLiteral("\n  -h, --help     ") + texts.helpOption +
           QStringLiteral("\n  -v, --version  ") + texts.versionOption + QStringLiteral("\n\n") +
           texts.toolkitOptions + QLatin1Char('\n');
}

// Writes UTF-8 whatever the locale's encoding, and flushes so that the text is out before the
// caller goes on to end the program.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

template <std::size_t N>
bool Names(const char* const (&names)[N], const QString& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* known) { return name == QLatin1String(known); });
}

// ToolkitWithValue means that the value is the next argument, which the caller must skip; Toolkit
// is complete in itself.
enum class Option { Help, Version, Toolkit, ToolkitWithValue, Unknown, NotAnOption };

// The toolkit reads its options with one dash or two.
Option Classify(const QString& argument) {
    // A lone dash and an empty argument count as plain arguments.
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
        return Option::NotAnOption;
    }
    // At most two dashes go: "---help" leaves "-help", which is unknown. A bare "--" would leave
    // nothing and be unknown too, so the caller has to catch it first.
    const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (bare == QLatin1String("h") || bare == QLatin1String("help")) {
        return Option::Help;
    }
    if (bare == QLatin1String("v") || bare == QLatin1String("version")) {
        return Option::Version;
    }
    const QString name = bare.section(QLatin1Char('='), 0, 0);
    if (Names(kToolkitValueOptions, name)) {
        // "-style=fusion" carries its value, while "-style" alone claims the argument after it.
        return bare.contains(QLatin1Char('=')) ? Option::Toolkit : Option::ToolkitWithValue;
    }
    return Names(kToolkitSwitches, bare) ? Option::Toolkit : Option::Unknown;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Whatever follows "--" is left unread, even "--help".
        if (argument == QLatin1String("--")) {
            break;
        }
        switch (Classify(argument)) {
            case Option::Help:
                Print(stdout, UsageText(Texts(), argv[0]));
                return 0;
            case Option::Version:
                Print(stdout,
                      QStringLiteral("%1 %2\n").arg(LoadResString(IDS_PROGRAM_NAME),
                                                    QString::fromLatin1(kApplicationVersion)));
                return 0;
            case Option::ToolkitWithValue:
                // Thus "-title --help" prints no help. When the option comes last, the index
                // passes argc and the loop simply ends.
                ++i;  // its value is the toolkit's, whatever it looks like
                break;
            // Order matters: "--foo --help" ends here with status 2, while "--help --foo" prints
            // the help and returns 0.
            case Option::Unknown: {
                const CommandLineTexts texts = Texts();
                Print(stderr, texts.unknownOption.arg(argument) + QLatin1Char('\n') +
                                  UsageText(texts, argv[0]));
                return kUsageError;
            }
            case Option::Toolkit:
            case Option::NotAnOption:
                break;
        }
    }
    return std::nullopt;
}
