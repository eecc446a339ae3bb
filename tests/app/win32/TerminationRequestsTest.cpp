// Termination requests on Windows: a console's Ctrl+Break reaches the event loop, once per
// request, at the latest living listener; one that came before anyone listened waits.
#include "TerminationRequests.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <memory>

namespace {

// Processes events until the condition holds, five seconds at most.
template <typename Condition>
bool WaitFor(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::Sleep(5);
    }
    return condition();
}

bool SendCtrlBreak() {
    if (::GetConsoleWindow() == nullptr && !::AllocConsole()) {
        return false;
    }
    return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0) != 0;
}

}  // namespace

TEST(TerminationRequestsWin32, EachRequestReachesTheLatestLivingListenerOnce) {
    CatchTerminationRequests();
    if (!SendCtrlBreak()) {
        GTEST_SKIP() << "no console to send a control event on (wine gives a test run by ctest "
                        "none, and AllocConsole makes none there)";
    }
    ::Sleep(200);  // the system's thread for the event has run: nobody listened yet

    int early = 0;
    auto first = std::make_unique<QObject>();
    OnTerminationRequest(first.get(), [&early] { ++early; });
    ASSERT_TRUE(WaitFor([&] { return early == 1; })) << "the waiting request";

    int late = 0;
    QObject second;
    OnTerminationRequest(&second, [&late] { ++late; });
    first.reset();
    ASSERT_TRUE(SendCtrlBreak());
    EXPECT_TRUE(WaitFor([&] { return late == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}
