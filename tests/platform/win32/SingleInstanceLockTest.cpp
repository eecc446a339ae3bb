// The single-instance lock on Windows: a file in %LOCALAPPDATA%\poterima shared with nobody;
// a second process is refused, a crashed holder leaves no lock, a program the holder starts
// does not inherit it; the raise request goes to a pipe of the user's own.
#include "SingleInstanceLock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "RaiseRequest.h"
#include "TempFolder.h"

namespace {

// %LOCALAPPDATA% of the test's own for the life of the fixture.
class SingleInstanceLockWin32 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const wchar_t* old = ::_wgetenv(L"LOCALAPPDATA")) {
            m_Old = old;
        }
        ::_wputenv_s(L"LOCALAPPDATA", PathOf(m_Folder.Path()).wstring().c_str());
    }
    void TearDown() override { ::_wputenv_s(L"LOCALAPPDATA", m_Old.c_str()); }

    TempFolder m_Folder;
    std::wstring m_Old;
};

std::string TestName() {
    return "KQZbyMOL-test-" + std::to_string(::GetCurrentProcessId());
}

}  // namespace

TEST(SingleInstanceLockWin32Helper, DISABLED_HoldTheLock) {
    ::_wputenv_s(L"LOCALAPPDATA", PathOf(ChildArgument()).wstring().c_str());
    SingleInstanceLock lock("KQZbyMOL-child");
    ASSERT_TRUE(lock.Acquire());
    SayReady();
    HoldUntilKilled();
}

TEST(SingleInstanceLockWin32Helper, DISABLED_JustWait) {
    SayReady();
    HoldUntilKilled();
}

TEST_F(SingleInstanceLockWin32, TheFirstHoldsItInTheUsersLocalFolderAndASecondIsRefused) {
    SingleInstanceLock first(TestName());
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(first.Result(), LockResult::Held);
    EXPECT_EQ(first.LockFilePath(), m_Folder.File("poterima/" + TestName() + ".lock"));
    EXPECT_TRUE(first.SocketPath().starts_with("\\\\.\\pipe\\poterima-S-")) << first.SocketPath();
    EXPECT_TRUE(first.SocketPath().ends_with("-" + TestName()));

    SingleInstanceLock second(TestName());
    EXPECT_FALSE(second.Acquire());
    EXPECT_EQ(second.Result(), LockResult::HeldElsewhere);
    EXPECT_EQ(second.SocketPath(), first.SocketPath());  // where to ask the first to the front

    first.Release();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleInstanceLockWin32, ASecondProcessIsRefusedAndAKilledHolderLeavesNoLock) {
    ChildProcess holder("SingleInstanceLockWin32Helper.DISABLED_HoldTheLock", m_Folder.Path());
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(holder.WaitUntilReady());
    SingleInstanceLock second("KQZbyMOL-child");
    EXPECT_FALSE(second.Acquire());
    EXPECT_EQ(second.Result(), LockResult::HeldElsewhere);

    holder.Kill();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleInstanceLockWin32, AProgramStartedByTheHolderDoesNotInheritIt) {
    auto first = std::make_unique<SingleInstanceLock>(TestName());
    ASSERT_TRUE(first->Acquire());
    // Started with handle inheritance on, as a browser may be.
    ChildProcess browser("SingleInstanceLockWin32Helper.DISABLED_JustWait",
                         m_Folder.File("browser"), /*inheritHandles=*/true);
    ASSERT_TRUE(browser.WaitUntilReady());
    first.reset();
    SingleInstanceLock next(TestName());
    EXPECT_TRUE(next.Acquire());
}

TEST_F(SingleInstanceLockWin32, NoFolderToTrustMeansNoStartNotAnUnlockedOne) {
    // A file where the lock's folders would be made.
    WriteBytes(m_Folder.File("poterima"), "not a folder");
    const wchar_t* oldTemp = ::_wgetenv(L"TMP");
    const std::wstring savedTemp = oldTemp != nullptr ? oldTemp : L"";
    ::_wputenv_s(L"TMP", PathOf(m_Folder.Path()).wstring().c_str());
    ::_wputenv_s(L"TEMP", PathOf(m_Folder.Path()).wstring().c_str());
    SingleInstanceLock lock(TestName());
    EXPECT_FALSE(lock.Acquire());
    EXPECT_EQ(lock.Result(), LockResult::Unavailable);
    EXPECT_EQ(lock.SocketPath(), "");
    ::_wputenv_s(L"TMP", savedTemp.c_str());
    ::_wputenv_s(L"TEMP", savedTemp.c_str());
}

// The request arrives at the pipe as exactly its bytes; nobody there is a quick false.
TEST(RaiseRequestWin32, TheRequestReachesThePipesServerAndNobodyThereIsFalse) {
    const std::string name =
        "\\\\.\\pipe\\poterima-test-" + std::to_string(::GetCurrentProcessId());
    EXPECT_FALSE(SendRaiseRequest(name));
    const std::wstring wide(name.begin(), name.end());
    const HANDLE server = ::CreateNamedPipeW(
        wide.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        1, 0, 64, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    std::string received;
    std::thread listener([&] {
        ::ConnectNamedPipe(server, nullptr);
        char buffer[64];
        DWORD n = 0;
        while (::ReadFile(server, buffer, sizeof buffer, &n, nullptr) && n > 0) {
            received.append(buffer, n);
        }
    });
    EXPECT_TRUE(SendRaiseRequest(name));
    listener.join();
    ::CloseHandle(server);
    EXPECT_EQ(received, kRaiseRequest);
}
