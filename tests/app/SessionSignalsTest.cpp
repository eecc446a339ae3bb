// A real signal to the real program while a dialog or menu that a graph or table window owns
// is open: the program ends normally (status 0) within a few seconds, with the bid typed
// but never left stored in the book. SIGHUP is a session's end as SIGTERM is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "RunningProgram.h"

namespace {

// One call the program can evaluate (so that its graph and table open), bid 10, ask 11.
const QByteArray kBook =
    "[Warrant]\nnWarrant=1\n[Warrant000]\nName=Sig\nPriceL=10\nPriceH=11\nStockPrice=1000\n"
    "StrikePrice=1000\nRatio=0.1\nInterestRate=1\nDividend=0\nExpiryYear=2030\nExpiryMonth=6\n"
    "ExpiryDay=30\nTodayYear=2029\nTodayMonth=12\nTodayDay=25\nCall=0\n";

class SessionSignals : public RunningProgram {
  protected:
    struct Run {
        QProcess* process = nullptr;
        QString settings;
    };

    // The driver in a folder of its own, brought into `scenario`; null when it never got there.
    Run StartIn(const QString& scenario, const QString& saveAs = {}) {
        const QString folder = m_Programs.filePath(scenario);
        const QString program = InstallProgram(folder, QStringLiteral("driver"),
                                               QStringLiteral(POTERIMA_SESSION_DRIVER));
        const QString settings = folder + QStringLiteral("/driver.ini");
        WriteFile(settings, kBook);
        QProcess& process = Start(program, {}, [&](QProcessEnvironment& environment) {
            environment.insert(QStringLiteral("POTERIMA_SCENARIO"), scenario);
            environment.insert(QStringLiteral("POTERIMA_SAVE_AS"), saveAs);
        });
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(30000)) {
                ADD_FAILURE() << "the driver never reached " << scenario.toStdString() << ": "
                              << process.readAllStandardError().toStdString();
                return {};
            }
        }
        EXPECT_EQ(process.readLine(), QByteArray("ready\n"));
        return {&process, settings};
    }

    // The signal, then the end: status 0 within five seconds, the typed bid in the book (and
    // what else is named).
    void ExpectEndedWithTheEditStored(const Run& run, int signal,
                                      const QByteArray& alsoSaved = {}) {
        ASSERT_NE(run.process, nullptr);
        ::kill(static_cast<pid_t>(run.process->processId()), signal);
        ASSERT_TRUE(run.process->waitForFinished(5000)) << "the program stays";
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit)
            << run.process->readAllStandardError().toStdString();
        EXPECT_EQ(run.process->exitCode(), 0);
        const QByteArray saved = ReadFile(run.settings);
        EXPECT_TRUE(saved.contains("PriceL=123.000000")) << saved.toStdString();
        EXPECT_TRUE(alsoSaved.isEmpty() || saved.contains(alsoSaved)) << saved.toStdString();
    }
};

TEST_F(SessionSignals, EndWhileAGraphOrTableDialogOrMenuIsOpen) {
    for (const char* scenario : {"csv-dialog", "chart-menu", "png-dialog"}) {
        SCOPED_TRACE(scenario);
        ExpectEndedWithTheEditStored(StartIn(QString::fromLatin1(scenario)), SIGTERM);
    }
}

TEST_F(SessionSignals, EndWhileTheCsvOverwriteQuestionIsOpenKeepsTheOldFile) {
    const QString table = m_Home.filePath(QStringLiteral("table"));
    WriteFile(table + QStringLiteral(".csv"), "an earlier table\r\n");
    ExpectEndedWithTheEditStored(StartIn(QStringLiteral("csv-overwrite"), table), SIGTERM);
    EXPECT_EQ(ReadFile(table + QStringLiteral(".csv")), QByteArray("an earlier table\r\n"));
}

// A position typed into 銘柄比較 and not yet committed is stored as the typed bid is.
TEST_F(SessionSignals, EndWhileAPositionIsBeingTypedStoresIt) {
    ExpectEndedWithTheEditStored(StartIn(QStringLiteral("compare-cell")), SIGTERM,
                                 "Quantity=42.000000");
}

TEST_F(SessionSignals, HangupWhileAPositionIsBeingTypedStoresIt) {
    ExpectEndedWithTheEditStored(StartIn(QStringLiteral("compare-cell")), SIGHUP,
                                 "Quantity=42.000000");
}

// Out of range, it is not stored, and no box holds the end up.
TEST_F(SessionSignals, EndWhileARefusedPositionIsBeingTypedLeavesItUnstored) {
    const Run run = StartIn(QStringLiteral("compare-refused"));
    ExpectEndedWithTheEditStored(run, SIGTERM);
    EXPECT_FALSE(ReadFile(run.settings).contains("Quantity="));
}

TEST_F(SessionSignals, HangupIsTheEndOfTheSession) {
    ExpectEndedWithTheEditStored(StartIn(QStringLiteral("typing")), SIGHUP);
}

}  // namespace
