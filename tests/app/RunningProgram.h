// The built program run as a separate process by a test: a copy in a folder of the test's own
// (its settings file beside it), its own runtime, configuration and home folders, and a
// signal to end it as a session would.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

// True while the process holds a flock (the single-instance lock): its entry in /proc/locks.
inline bool HoldsFileLock(qint64 pid) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray needle = " " + QByteArray::number(pid) + " ";
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("FLOCK") && line.contains(needle)) {
            return true;
        }
    }
    return false;
}

class RunningProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Runtime.isValid());
        ASSERT_TRUE(m_Home.isValid());
    }

    void TearDown() override {
        for (auto& process : m_Processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        // Folders made read-only by a test must be removable again.
        for (const QString& folder : m_ReadOnlyFolders) {
            ::chmod(folder.toLocal8Bit().constData(), 0755);
        }
    }

    // A folder that nobody may write, by its mode bits (root included, for the program).
    void MakeReadOnly(const QString& folder) {
        ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
        m_ReadOnlyFolders << folder;
    }

    QString ConfigHome() const { return m_Home.filePath(QStringLiteral("config")); }
    QString UserSettings() const { return ConfigHome() + QStringLiteral("/poterima/poterima.ini"); }

    // A copy of the program at folder/name, so that its settings file is the test's own.
    QString InstallProgram(const QString& folder, const QString& name,
                           const QString& from = QStringLiteral(POTERIMA_EXE)) {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(from, path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    using EnvironmentChange = std::function<void(QProcessEnvironment&)>;

    QProcess& Start(const QString& program, const QStringList& arguments = {},
                    const EnvironmentChange& change = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           m_Runtime.path());  // the lock's folder
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
        environment.insert(QStringLiteral("HOME"), m_Home.path());
        if (change) {
            change(environment);
        }
        process->setProcessEnvironment(environment);
        process->setProgram(program);
        process->setArguments(arguments);
        process->start();
        EXPECT_TRUE(process->waitForStarted(10000));
        m_Processes.push_back(std::move(process));
        return *m_Processes.back();
    }

    static bool WaitUntilHoldingTheLock(const QProcess& process) {
        for (int i = 0; i < 200; ++i) {
            if (HoldsFileLock(process.processId())) {
                return true;
            }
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

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_Runtime;
    QTemporaryDir m_Home;
    QTemporaryDir m_Programs;
    QStringList m_ReadOnlyFolders;
    std::vector<std::unique_ptr<QProcess>> m_Processes;
};
