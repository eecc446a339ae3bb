// How the running program meets the desktop, in one process: the raise request of a second
// start, and the end of a session while a box is open over the main window.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ProfileFile.h"
#include "RaiseListener.h"
#include "RaiseRequest.h"
#include "Resources.h"
#include "SessionEnd.h"
#include "SimulatorDlg.h"
#include "WarrantBook.h"

namespace {

// A raw client: connects, sends the bytes, and closes unless told to stay.
int SendBytes(const QString& socketPath, const QByteArray& bytes, bool close = true) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    if (!bytes.isEmpty()) {
        EXPECT_EQ(::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
    }
    if (close) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class RaiseListenerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.isValid()); }
    QString SocketPath() const { return m_Folder.filePath(QStringLiteral("KQZbyMOL.socket")); }

    // Sends a raise request and waits until it has raised: every connection made before it has
    // then been taken, so a count that is one more than before shows that none of them raised.
    static void ExpectOneMoreRaise(const QString& socketPath, const int& raised) {
        const int before = raised;
        SendBytes(socketPath, kRaiseRequest);
        EXPECT_TRUE(QTest::qWaitFor([&] { return raised > before; }, 5000));
        EXPECT_EQ(raised, before + 1);
    }

    // True once the listener has dropped the connection: the client reads the end of it.
    static bool DroppedByTheListener(int fd) {
        char byte = 0;
        return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    QTemporaryDir m_Folder;
};

TEST_F(RaiseListenerTest, ASecondStartsRequestRaisesOncePerRequest) {
    int raised = 0;
    RaiseListener listener(SocketPath(), [&raised] { ++raised; });
    ASSERT_TRUE(listener.IsListening());
    ASSERT_TRUE(SendRaiseRequest(SocketPath().toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 5000);
    ASSERT_TRUE(SendRaiseRequest(SocketPath().toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(raised, 2, 5000);
}

TEST_F(RaiseListenerTest, AnythingButTheOneWordIsIgnored) {
    int raised = 0;
    RaiseListener listener(SocketPath(), [&raised] { ++raised; });
    ASSERT_TRUE(listener.IsListening());
    const QByteArray others[] = {
        "",       "raise",    "RAISE\n", "raise\n\n",  "raise\nquit\n",
        "quit\n", " raise\n", "raise ",  "rm -rf /\n", QByteArray(4096, 'r'),
    };
    // Each refused message is followed by a request: the count grows by that request only, and
    // the listener still listens after any of them.
    for (const QByteArray& bytes : others) {
        SendBytes(SocketPath(), bytes);
        ExpectOneMoreRaise(SocketPath(), raised);
    }
    EXPECT_EQ(raised, static_cast<int>(std::size(others)));
}

TEST_F(RaiseListenerTest, AConnectionThatStaysOpenIsDroppedWithoutRaising) {
    int raised = 0;
    RaiseListener listener(SocketPath(), [&raised] { ++raised; });
    const int fd = SendBytes(SocketPath(), kRaiseRequest, false);
    EXPECT_TRUE(QTest::qWaitFor([fd] { return DroppedByTheListener(fd); }, 10000));
    ::close(fd);
    ExpectOneMoreRaise(SocketPath(), raised);
    EXPECT_EQ(raised, 1);
}

// Out of descriptors under a flood of connections, accepts are refused: the listener keeps its
// socket, and once descriptors are free again a second start is answered.
TEST_F(RaiseListenerTest, RefusedAcceptsWhileOutOfDescriptorsDoNotEndTheListener) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks open pipes: with no descriptor left they report false faults.
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    int raised = 0;
    RaiseListener listener(SocketPath(), [&raised] { ++raised; });
    ASSERT_TRUE(listener.IsListening());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // Descriptors are taken until none is left under a lowered limit.
    std::vector<int> taken;
    const int flood = SendBytes(SocketPath(), kRaiseRequest, false);
    rlimit low = old;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    for (int fd; (fd = ::dup(0)) >= 0;) {
        taken.push_back(fd);
    }
    ASSERT_EQ(errno, EMFILE);
    // The connection already waits, so the listener's notifier fires at the first look: it
    // meets the connection and cannot accept it.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    for (const int fd : taken) {
        ::close(fd);
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    ::close(flood);

    EXPECT_TRUE(QFile::exists(SocketPath()));
    EXPECT_TRUE(listener.IsListening());
    ASSERT_TRUE(SendRaiseRequest(SocketPath().toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(raised >= 1, 5000);
}

TEST_F(RaiseListenerTest, ASocketLeftBehindByACrashIsTakenOverAndRemovedAtTheEnd) {
    {
        // A bound socket never unlinked: what a killed instance leaves.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = SocketPath().toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        ASSERT_TRUE(QFile::exists(SocketPath()));
    }
    {
        int raised = 0;
        RaiseListener listener(SocketPath(), [&raised] { ++raised; });
        ASSERT_TRUE(listener.IsListening());
        ASSERT_TRUE(SendRaiseRequest(SocketPath().toStdString()));
        QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 5000);
    }
    EXPECT_FALSE(QFile::exists(SocketPath()));
    EXPECT_FALSE(SendRaiseRequest(SocketPath().toStdString()));  // nobody there: no hang
}

TEST(BringToFront, AMinimisedWindowComesBackAndIsActivated) {
    QWidget other;
    other.show();
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    BringToFront(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// SIGTERM (or logout) arrives while the box asking for a number is up, after letters were
// typed in a field: the box goes, the book as last stored is saved, and the run ends.
TEST(EndSession, EndsTheRunWhileTheNumberBoxIsOpen) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poterima.ini"));
    SetProfileFilePath(path.toStdString());
    {
        auto book = std::make_unique<CWarrantBook>();
        CWarrant w;
        w.m_Name = std::string("A");
        w.m_Ratio = 0.1;
        book->InsertAt(0, w);
        ASSERT_TRUE(book->Save().ok);
    }
    CSimulatorDlg dialog;
    bool boxSeen = false;
    bool ended = false;
    bool watchdog = false;
    int rounds = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (++rounds > 500) {  // never hang the suite
            watchdog = true;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            dialog.done(1);
            return;
        }
        if (!dialog.isVisible() || ended) {
            return;
        }
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
            boxSeen = true;
            ended = true;
            EndSession(dialog);
            return;
        }
        if (rounds == 2) {
            FindControlAs<QLineEdit>(dialog, IDC_RATIO)->setText(QStringLiteral("abc"));
            // The store runs as leaving the field runs it, and shows the real box.
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.OnCalculate(); });
        }
    });
    driver.start(10);
    dialog.DoModal();
    driver.stop();

    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(ended) << "the run ended some other way";
    EXPECT_FALSE(watchdog) << "the run did not end by itself";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("Ratio=0.100000")) << saved.toStdString();
    SetProfileFilePath("");
}

}  // namespace
