// The built program as separate processes on Windows: one instance per user (the lock in
// %LOCALAPPDATA%), a second start that asks the first to the front over its pipe and ends at
// once without touching the book, and a first instance killed (a crash) whose locks the system
// frees. Closing with WM_CLOSE needs real windows: scripts/test-windows-program does it on Xvfb.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

namespace {

class RunningProgramWin32 : public ::testing::Test {
  protected:
    void TearDown() override {
        for (auto& process : m_Processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    QString InstallProgram(const QString& folder) {
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/poterima.exe");
        EXPECT_TRUE(QFile::copy(QStringLiteral(POTERIMA_EXE), path));
        return path;
    }

    QProcess& Start(const QString& program) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LOCALAPPDATA"),
                           m_Home.filePath(QStringLiteral("Local")));
        environment.insert(QStringLiteral("APPDATA"), m_Home.filePath(QStringLiteral("Roaming")));
        process->setProcessEnvironment(environment);
        process->setProgram(program);
        process->start();
        EXPECT_TRUE(process->waitForStarted(20000));
        m_Processes.push_back(std::move(process));
        return *m_Processes.back();
    }

    // The book's lock beside the book holds the first's contact once it has claimed the book.
    static bool WaitUntilHoldingTheBook(const QString& book) {
        for (int i = 0; i < 600; ++i) {
            QFile lock(book + QStringLiteral(".lock"));
            if (lock.open(QIODevice::ReadOnly) && lock.readAll().endsWith('\n')) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_Home;
    QTemporaryDir m_Programs;
    std::vector<std::unique_ptr<QProcess>> m_Processes;
};

}  // namespace

TEST_F(RunningProgramWin32, ASecondStartEndsAtOnceAndACrashedFirstFreesTheNextStart) {
    const QString folder = m_Programs.filePath(QStringLiteral("ぽてりま.v2"));
    const QString program = InstallProgram(folder);
    const QString book = folder + QStringLiteral("/poterima.ini");
    {
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Window]\r\nWinX=7\r\nWinY=8\r\n");
    }
    const QDateTime writtenAt = QFileInfo(book).lastModified();

    QProcess& first = Start(program);
    ASSERT_TRUE(WaitUntilHoldingTheBook(book)) << "the first start claims the book beside it";
    EXPECT_TRUE(ReadFile(book + QStringLiteral(".lock")).startsWith("\\\\.\\pipe\\poterima-S-"));

    QProcess& second = Start(program);
    ASSERT_TRUE(second.waitForFinished(20000)) << "a second instance must not stay";
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(ReadFile(book), QByteArray("[Window]\r\nWinX=7\r\nWinY=8\r\n"));
    EXPECT_EQ(QFileInfo(book).lastModified(), writtenAt);

    first.kill();  // TerminateProcess: nothing of its own runs, the system closes its files
    ASSERT_TRUE(first.waitForFinished(20000));
    QProcess& third = Start(program);
    EXPECT_TRUE(WaitUntilHoldingTheBook(book));
    EXPECT_EQ(third.state(), QProcess::Running);
}
