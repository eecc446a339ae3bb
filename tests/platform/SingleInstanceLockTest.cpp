#include "SingleInstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "TempFolder.h"

extern char** environ;

namespace {

// Each test gets its own runtime folder, so the real program's lock is never touched.
class SingleInstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_HadRuntimeDir = old != nullptr;
        m_OldRuntimeDir = old ? old : "";
        setenv("XDG_RUNTIME_DIR", m_Folder.Path().c_str(), 1);
    }
    void TearDown() override {
        if (m_HadRuntimeDir) {
            setenv("XDG_RUNTIME_DIR", m_OldRuntimeDir.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    TempFolder m_Folder;
    bool m_HadRuntimeDir = false;
    std::string m_OldRuntimeDir;
};

// Whether another process could take the lock now: 1 yes, 0 no.
int AcquireInOtherProcess() {
    const pid_t child = fork();
    if (child == 0) {
        SingleInstanceLock lock;
        _exit(lock.Acquire() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(SingleInstanceLockTest, SecondProcessIsRefusedWhileTheFirstHoldsIt) {
    SingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.LockFilePath(), m_Folder.File("KQZbyMOL.lock"));
    EXPECT_EQ(AcquireInOtherProcess(), 0);

    first.Release();
    EXPECT_EQ(AcquireInOtherProcess(), 1);
}

TEST_F(SingleInstanceLockTest, SecondObjectInTheSameProcessIsRefusedToo) {
    SingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    SingleInstanceLock second;
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.IsHeld());
}

TEST_F(SingleInstanceLockTest, DestructionReleases) {
    {
        SingleInstanceLock first;
        ASSERT_TRUE(first.Acquire());
    }
    EXPECT_EQ(AcquireInOtherProcess(), 1);
}

TEST_F(SingleInstanceLockTest, KilledHolderLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        SingleInstanceLock lock;
        const char held = lock.Acquire() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(AcquireInOtherProcess(), 0);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(AcquireInOtherProcess(), 1);
}

TEST_F(SingleInstanceLockTest, ProgramStartedByTheHolderDoesNotInheritIt) {
    SingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    // Stands in for the browser the program opens: it lives on after the program ends.
    pid_t browser = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "30";
    char* argv[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&browser, sleepPath, nullptr, nullptr, argv, environ), 0);
    first.Release();
    EXPECT_EQ(AcquireInOtherProcess(), 1);
    kill(browser, SIGKILL);
    waitpid(browser, nullptr, 0);
}

TEST_F(SingleInstanceLockTest, LockThatCannotBeCreatedRunsAsFirstInstance) {
    setenv("XDG_RUNTIME_DIR", m_Folder.File("no-such-folder").c_str(), 1);
    SingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire());
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(SingleInstanceLockTest, WithoutRuntimeFolderTheTempFolderHoldsAPerUserLock) {
    unsetenv("XDG_RUNTIME_DIR");
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", m_Folder.Path().c_str(), 1);

    SingleInstanceLock first;
    EXPECT_EQ(first.LockFilePath(),
              m_Folder.File("KQZbyMOL-" + std::to_string(getuid()) + ".lock"));
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(AcquireInOtherProcess(), 0);

    if (oldTmp) {
        setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}
