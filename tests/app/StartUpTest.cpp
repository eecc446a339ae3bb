// The built program as separate processes: one instance per user, and the settings file found
// beside the executable even in a folder with a dot in its name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

// True while the process holds a flock (the single-instance lock): its entry in /proc/locks.
bool HoldsFileLock(qint64 pid) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = " " + QByteArray::number(pid) + " ";
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("FLOCK") && line.contains(needle))
            return true;
    }
    return false;
}

class RunningProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Runtime.isValid()); }

    void TearDown() override {
        for (auto& process : m_Processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // A copy of the program at folder/name, so that its settings file is the test's own.
    QString InstallProgram(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(QStringLiteral(POTERIMA_EXE), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    QProcess& Start(const QString& program) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           m_Runtime.path());  // the lock's folder
        process->setProcessEnvironment(environment);
        process->setProgram(program);
        process->start();
        EXPECT_TRUE(process->waitForStarted(10000));
        m_Processes.push_back(std::move(process));
        return *m_Processes.back();
    }

    static bool WaitUntilHoldingTheLock(const QProcess& process) {
        for (int i = 0; i < 200; ++i) {
            if (HoldsFileLock(process.processId()))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Asks the program to close as the session would; it saves and ends.
    static bool Terminate(QProcess& process) {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        return process.waitForFinished(20000);
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_Runtime;
    QTemporaryDir m_Programs;
    std::vector<std::unique_ptr<QProcess>> m_Processes;
};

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
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);  // the program and its file
}

}  // namespace
