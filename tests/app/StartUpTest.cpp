// The built program as separate processes: one instance per user, a second start asking the
// first to the front, the settings file beside the executable (even in a folder with a dot in
// its name) or in the user's folder, the end of a session, and the informational options.
// Each test has its own runtime, configuration and home folders.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>

#include "RunningProgram.h"

// Reads a program's standard error until `text` appears in it; false when nothing more comes
// for 20 s. `error` keeps what was read.
static bool StandardErrorReaches(QProcess& process, const QString& text, QString& error) {
    process.setReadChannel(QProcess::StandardError);
    while (!error.contains(text)) {
        if (!process.waitForReadyRead(20000)) {
            return false;
        }
        error += QString::fromUtf8(process.readAllStandardError());
    }
    return true;
}

TEST_F(RunningProgram, ASecondStartEndsAtOnceAndLeavesTheSettingsFileAlone) {
    const QString folder = m_Programs.filePath(QStringLiteral("one"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const QString settings = folder + QStringLiteral("/poterima.ini");
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Window]\nWinX=7\nWinY=8\n");
    }
    const QDateTime writtenAt = QFileInfo(settings).lastModified();

    QProcess& first = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheLock(first));

    QProcess& second = Start(program);
    ASSERT_TRUE(second.waitForFinished(10000)) << "a second instance must not stay";
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(ReadFile(settings), QByteArray("[Window]\nWinX=7\nWinY=8\n"));
    EXPECT_EQ(QFileInfo(settings).lastModified(), writtenAt);

    ASSERT_TRUE(Terminate(first));
    EXPECT_TRUE(ReadFile(settings).contains("nWarrant=0"));  // the first one saved at its close

    // Once the first has ended, a new start runs normally.
    QProcess& third = Start(program);
    EXPECT_TRUE(WaitUntilHoldingTheLock(third));
    EXPECT_EQ(third.state(), QProcess::Running);
    EXPECT_TRUE(Terminate(third));
}

TEST_F(RunningProgram, TheSettingsFileLiesBesideTheExecutableInADottedFolder) {
    const QString folder = m_Programs.filePath(QStringLiteral("my.folder"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const QString settings = folder + QStringLiteral("/poterima.ini");
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Window]\nWinX=33\nWinY=44\n[Warrant]\nnWarrant=1\n[Warrant000]\nName=DotTest\n"
            "PriceL=1\nPriceH=2\n");
    }
    QProcess& process = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheLock(process));
    ASSERT_TRUE(Terminate(process));

    const QByteArray saved = ReadFile(settings);
    EXPECT_TRUE(saved.contains("Name=DotTest")) << saved.toStdString();  // loaded, then saved
    EXPECT_TRUE(saved.contains("WinX=33"));
    EXPECT_TRUE(saved.contains("PriceH=2.000000"));
    EXPECT_FALSE(QFile::exists(m_Programs.filePath(QStringLiteral("my.ini"))));
    // The program, its file and the quotes history the closing store wrote beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("poterima"), QStringLiteral("poterima-history.sqlite"),
                           QStringLiteral("poterima.ini")}));
    EXPECT_FALSE(QFileInfo::exists(ConfigHome()));  // a copy that can write keeps to its folder
}

// The test plays the running instance: it holds the lock and listens where the program
// looks for it.
TEST_F(RunningProgram, ASecondStartAsksTheRunningOneToTheFrontAndTouchesNothing) {
    const QString folder = m_Programs.filePath(QStringLiteral("one"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const int lock = ::open(m_Runtime.filePath(QStringLiteral("KQZbyMOL.lock")).toLocal8Bit(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    QLocalServer running;
    ASSERT_TRUE(running.listen(m_Runtime.filePath(QStringLiteral("KQZbyMOL.socket"))));

    QProcess& second = Start(program);
    ASSERT_TRUE(second.waitForFinished(10000)) << "a second instance must not stay";
    ASSERT_TRUE(running.waitForNewConnection(5000));
    QLocalSocket* request = running.nextPendingConnection();
    ASSERT_NE(request, nullptr);
    QByteArray received;
    while (request->state() == QLocalSocket::ConnectedState && request->waitForReadyRead(2000)) {
        received += request->readAll();
    }
    received += request->readAll();
    EXPECT_EQ(received, QByteArray("raise\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("poterima")});
    EXPECT_FALSE(QFileInfo::exists(ConfigHome()));
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    ::close(lock);
}

// The running one holds the lock but does not answer (hung, or its socket gone): the second
// start says so on standard error (and in a box) instead of ending in silence.
TEST_F(RunningProgram, ASecondStartThatCannotReachTheFirstSaysSo) {
    const QString folder = m_Programs.filePath(QStringLiteral("unanswered"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const int lock = ::open(m_Runtime.filePath(QStringLiteral("KQZbyMOL.lock")).toLocal8Bit(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    QProcess& second = Start(program);
    QString error;
    ASSERT_TRUE(StandardErrorReaches(
        second, QStringLiteral("既に起動していますが、応答がありません"), error))
        << error.toStdString();
    // Its box waits for an answer; the end of the session closes it.
    EXPECT_EQ(second.state(), QProcess::Running);
    ASSERT_TRUE(Terminate(second));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("poterima")});
    ::close(lock);
}

// Two programs on one book whose runtime folders differ (so each holds a single-instance lock
// of its own): the book's lock stops the second, which asks the first to the front through the
// contact in the lock file and ends without writing the book.
TEST_F(RunningProgram, ASecondProgramWithOtherRuntimeFoldersNeverWritesTheBook) {
    const QString folder = m_Programs.filePath(QStringLiteral("shared"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const QString settings = folder + QStringLiteral("/poterima.ini");
    WriteFile(settings, "[Window]\nWinX=7\n[Warrant]\nnWarrant=1\n[Warrant000]\nName=Shared\n");
    QProcess& first = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheLock(first));
    const QByteArray before = ReadFile(settings);
    const QDateTime writtenAt = QFileInfo(settings).lastModified();

    QTemporaryDir otherRuntime;
    QProcess& second = Start(program, {}, [&](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
        environment.insert(QStringLiteral("TMPDIR"), otherRuntime.path());
    });
    ASSERT_TRUE(second.waitForFinished(15000)) << "a second program on the book must not stay";
    EXPECT_EQ(second.exitCode(), 0);  // it reached the first
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(QFileInfo(settings).lastModified(), writtenAt);

    ASSERT_TRUE(Terminate(first));
    EXPECT_TRUE(ReadFile(settings).contains("Name=Shared"));
    // Beside the program and its book, only the quotes history of the first one's closing store.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("poterima"), QStringLiteral("poterima-history.sqlite"),
                           QStringLiteral("poterima.ini")}));
}

// The book's holder cannot be reached: no contact in its lock file, or one in a folder that
// others may write (not to be trusted). The second program says the book is in use, asks
// nobody, and never writes the book.
TEST_F(RunningProgram, ABookInUseByAProgramThatCannotBeReachedIsToldAndLeftAlone) {
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(shared.path().toLocal8Bit().constData(), 0777), 0);
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(shared.filePath(QStringLiteral("KQZbyMOL.socket"))));
    const QByteArray contacts[] = {"", shared.filePath(QStringLiteral("KQZbyMOL.socket")).toUtf8()};
    for (const QByteArray& contact : contacts) {
        SCOPED_TRACE(contact.isEmpty() ? "no contact" : "a contact in a shared folder");
        const QString folder = m_Programs.filePath(QStringLiteral("held%1").arg(contact.size()));
        const QString program = InstallProgram(folder, QStringLiteral("poterima"));
        const QString settings = folder + QStringLiteral("/poterima.ini");
        WriteFile(settings, "[Warrant]\nnWarrant=0\n");
        const QString lockPath = settings + QStringLiteral(".lock");
        WriteFile(lockPath, contact.isEmpty() ? QByteArray() : contact + "\n");
        const int lock = ::open(lockPath.toLocal8Bit(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

        QProcess& second = Start(program);
        QString error;
        ASSERT_TRUE(StandardErrorReaches(
            second, QStringLiteral("ぽてりま シミュレータが使っています"), error))
            << error.toStdString();
        EXPECT_TRUE(error.contains(settings)) << error.toStdString();
        ASSERT_TRUE(Terminate(second));  // its box goes with the session
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_EQ(ReadFile(settings), QByteArray("[Warrant]\nnWarrant=0\n"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                  (QStringList{QStringLiteral("poterima"), QStringLiteral("poterima.ini"),
                               QStringLiteral("poterima.ini.lock")}));
        EXPECT_FALSE(stranger.hasPendingConnections());
        ::close(lock);
    }
}

TEST_F(RunningProgram, AReadOnlyProgramFolderKeepsTheBookInTheUserFolderStartingFromTheOldFile) {
    const QString folder = m_Programs.filePath(QStringLiteral("installed"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    const QByteArray beside =
        "[Window]\nWinX=33\nWinY=44\n[Warrant]\nnWarrant=1\n[Warrant000]\nName=Beside\n";
    WriteFile(folder + QStringLiteral("/poterima.ini"), beside);
    MakeReadOnly(folder);

    QProcess& first = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheLock(first));
    ASSERT_TRUE(Terminate(first));
    const QByteArray saved = ReadFile(UserSettings());
    EXPECT_TRUE(saved.contains("Name=Beside")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("WinX=33"));
    EXPECT_TRUE(saved.contains("PriceL=0.000000"));  // written by this program, not copied
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/poterima.ini")), beside);
    EXPECT_EQ(QFileInfo(ConfigHome() + QStringLiteral("/poterima")).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // The next start reads the user's file, not the one beside the program.
    WriteFile(UserSettings(), saved + "[Links]\nHomePage=https://example.jp/\n");
    QProcess& again = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheLock(again));
    ASSERT_TRUE(Terminate(again));
    EXPECT_TRUE(ReadFile(UserSettings()).contains("[Links]\nHomePage=https://example.jp/\n"));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/poterima.ini")), beside);
}

// A loaded not-a-number shows as "nan", which no number field reads back: every close would
// ask for a number. SIGTERM and SIGINT must still end the program, with the book saved.
TEST_F(RunningProgram, TerminationEndsTheProgramEvenWhenAFieldDoesNotRead) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const QString folder = m_Programs.filePath(QStringLiteral("nan%1").arg(signal));
        const QString program = InstallProgram(folder, QStringLiteral("poterima"));
        const QString settings = folder + QStringLiteral("/poterima.ini");
        WriteFile(settings,
                  "[Window]\nWinX=5\n[Warrant]\nnWarrant=1\n[Warrant000]\nName=N\n"
                  "StockPrice=nan\nRatio=0.1\n");
        QProcess& process = Start(program);
        ASSERT_TRUE(WaitUntilHoldingTheLock(process));
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(20000)) << "the program stays";
        const QByteArray saved = ReadFile(settings);
        EXPECT_TRUE(saved.contains("StockPrice=nan")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("WinGraphSX=400"));  // saved at the end
    }
}

TEST_F(RunningProgram, TerminationWithASaveThatFailsEndsAndSaysWhyOnStandardError) {
    const QString folder = m_Programs.filePath(QStringLiteral("nowhere"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    MakeReadOnly(folder);
    // The program's own folder in the configuration folder is a plain file.
    QDir().mkpath(m_Home.filePath(QStringLiteral("blocked")));
    WriteFile(m_Home.filePath(QStringLiteral("blocked/poterima")), "a file, not a folder");
    QProcess& process = Start(program, {}, [this](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_Home.filePath(QStringLiteral("blocked")));
    });
    ASSERT_TRUE(WaitUntilHoldingTheLock(process));
    ASSERT_TRUE(Terminate(process));
    const QString error = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("設定ファイルに保存できませんでした")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(m_Home.filePath(QStringLiteral("blocked/poterima/poterima.ini"))));
    EXPECT_TRUE(error.contains(QStringLiteral("パスの途中にフォルダーでないファイルがあります")));
}

// XDG_CONFIG_HOME naming a file: the start says so (standard error and a box) and keeps the
// book in ~/.config instead.
TEST_F(RunningProgram, AConfigHomeThatIsAFileIsToldAtStart) {
    const QString folder = m_Programs.filePath(QStringLiteral("installed"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    MakeReadOnly(folder);
    const QString plain = m_Home.filePath(QStringLiteral("plain"));
    WriteFile(plain, "a file, not a folder");
    QProcess& process = Start(program, {}, [&](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), plain);
    });
    QString error;
    ASSERT_TRUE(StandardErrorReaches(process, QStringLiteral("フォルダーではないため"), error))
        << error.toStdString();
    EXPECT_TRUE(error.contains(plain));
    EXPECT_TRUE(error.contains(m_Home.filePath(QStringLiteral(".config/poterima/poterima.ini"))));
    ASSERT_TRUE(Terminate(process));  // the box goes with the session
    EXPECT_EQ(process.exitCode(), 0);
}

// --help and --version print and end; an unknown option is named with the usage on standard
// error and ends with status 2. All without a display, a lock or a file, in the locale's
// language.
TEST_F(RunningProgram, TheCommandLineEndsWithoutADisplay) {
    const QString folder = m_Programs.filePath(QStringLiteral("info"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    struct Case {
        QStringList arguments;
        const char* locale;
        int status;
        const char* out;  // expected in standard output (0) or standard error (2)
    };
    const Case cases[] = {
        {{QStringLiteral("--version")}, "C.UTF-8", 0, "ぽてりま シミュレータ 0.61\n"},
        {{QStringLiteral("-v")}, "ja_JP.UTF-8", 0, "ぽてりま シミュレータ 0.61\n"},
        {{QStringLiteral("--help")}, "ja_JP.UTF-8", 0, "使い方: poterima [オプション]"},
        {{QStringLiteral("--help")}, "ja_JP.UTF-8", 0, "この説明を表示して終了します。"},
        {{QStringLiteral("--help")}, "C.UTF-8", 0, "Usage: poterima [options]"},
        {{QStringLiteral("-h")}, "en_US.UTF-8", 0, "poterima.ini"},  // where the book lies
        {{QStringLiteral("--bogus")}, "ja_JP.UTF-8", 2, "不明なオプション: --bogus\n使い方:"},
        {{QStringLiteral("--bogus")}, "C.UTF-8", 2, "Unknown option: --bogus\nUsage:"},
        // A toolkit option's value is not the program's.
        {{QStringLiteral("-style"), QStringLiteral("-bogus"), QStringLiteral("-x")},
         "C.UTF-8",
         2,
         "Unknown option: -x"},
        {{QStringLiteral("-reverse"), QStringLiteral("-q")},
         "ja_JP.UTF-8",
         2,
         "不明なオプション: -q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.arguments.join(' ') + QLatin1Char(' ') + QLatin1String(c.locale)).toStdString());
        QProcess& process = Start(program, c.arguments, [&](QProcessEnvironment& environment) {
            for (const char* name :
                 {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_MESSAGES"}) {
                environment.remove(QString::fromLatin1(name));
            }
            environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
            environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.locale));
        });
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString error = QString::fromUtf8(process.readAllStandardError());
        const QString& told = c.status == 0 ? out : error;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.out))) << told.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("poterima")});
    EXPECT_FALSE(QFileInfo::exists(m_Runtime.filePath(QStringLiteral("KQZbyMOL.lock"))));
}

// The toolkit's own single-dash options are not read as bundles of letters ("-reverse" holds
// a "v") and start the program as before.
TEST_F(RunningProgram, TheToolkitsOwnOptionsStillStartTheProgram) {
    const QString folder = m_Programs.filePath(QStringLiteral("qt"));
    const QString program = InstallProgram(folder, QStringLiteral("poterima"));
    QProcess& process = Start(program, {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                        QStringLiteral("-reverse")});
    ASSERT_TRUE(WaitUntilHoldingTheLock(process));
    EXPECT_TRUE(Terminate(process));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}
