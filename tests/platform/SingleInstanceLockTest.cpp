/*
 * Checks the lock against real processes in a throwaway folder tree, since what counts is whether
 * a second process is refused. The fixture points XDG_RUNTIME_DIR, TMPDIR and HOME into its own
 * TempFolder before each test and puts the old values back afterwards, so the test and the
 * children it forks look for the lock in the same places. AcquireInOtherProcess is the probe that
 * asks from outside whether the lock is free. The later tests take usable folders away and follow
 * the lock from the runtime folder to a private temp folder, then to the home folder, then to no
 * start.
 */
#include "SingleInstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"

// POSIX has programs declare this themselves; posix_spawn below takes it as the child's
// environment.
extern char** environ;

namespace {

// Each test gets its own runtime folder, so the real program's lock is never touched.
class SingleInstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "HOME"}) {
            const char* old = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so
            // TearDown can restore either state exactly.
            m_Saved.emplace_back(name,
                                 old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        }
        // Only the parents are made here. The private folders inside them are left to the lock, so
        // the tests can check the mode it gives them.
        std::filesystem::create_directory(m_Folder.File("tmp"));
        std::filesystem::create_directory(m_Folder.File("home"));
        setenv("XDG_RUNTIME_DIR", m_Folder.Path().c_str(), 1);
        setenv("TMPDIR", m_Folder.File("tmp").c_str(), 1);
        setenv("HOME", m_Folder.File("home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_Saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // Must match the name the lock builds: for effective user ID 1000 it is tmp/poterima-1000.
    std::string PrivateTempFolder() const {
        return m_Folder.File("tmp/poterima-" + std::to_string(geteuid()));
    }

    // Outlives TearDown, so the environment no longer names this folder when it is removed.
    TempFolder m_Folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

// Whether another process could take the lock now: 1 yes, 0 no.
int AcquireInOtherProcess() {
    const pid_t child = fork();
    if (child == 0) {
        SingleInstanceLock lock;
        // _exit ends the child without running the test runner's exit handlers or flushing output
        // buffers copied from the parent. The lock's destructor is skipped too; the kernel closes
        // the child's descriptors.
        _exit(lock.Acquire() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches neither expected answer, so a crash cannot
    // pass for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(SingleInstanceLockTest, SecondProcessIsRefusedWhileTheFirstHoldsIt) {
    SingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.LockFilePath(), m_Folder.File("KQZbyMOL.lock"));
    EXPECT_EQ(AcquireInOtherProcess(), 0);

    // The object is still alive here, so this shows that Release alone frees the lock, without the
    // destructor.
    first.Release();
    EXPECT_EQ(AcquireInOtherProcess(), 1);
}

// A lock owned by the process as a whole, as fcntl record locks are, would let the second object
// in.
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
    // The pipe makes the parent wait: its read blocks until the child has tried the lock, so the
    // probe cannot run too early.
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
    // SIGKILL cannot be caught, so no destructor or cleanup runs in the holder and only the kernel
    // can free the lock.
    kill(holder, SIGKILL);
    // kill returns before the process is necessarily gone; the wait makes sure its descriptors are
    // closed before the next probe.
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
    // With no file actions, the child inherits every descriptor not marked close-on-exec. The
    // probe runs while the child still sleeps, so a leaked lock descriptor could show up as a
    // refusal.
    ASSERT_EQ(posix_spawn(&browser, sleepPath, nullptr, nullptr, argv, environ), 0);
    first.Release();
    EXPECT_EQ(AcquireInOtherProcess(), 1);
    kill(browser, SIGKILL);
    waitpid(browser, nullptr, 0);
}

// Whether a folder is private to this user: a real folder, its own, mode 0700.
void ExpectPrivateFolder(const std::string& folder) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a suitable folder fails the check below.
    ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    // The mask takes in the set-ID and sticky bits, so those must be clear as well.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// A runtime folder that cannot be used (missing, not the user's, or too long a path for a
// socket) never leaves the program unlocked: the lock goes to a private folder instead.
TEST_F(SingleInstanceLockTest, AnUnusableRuntimeFolderFallsBackToAPrivateFolder) {
    // A Linux socket path has 108 bytes including its terminating zero, so this 110-character name
    // alone is too long.
    const std::string tooLong = m_Folder.File(std::string(110, 'r'));
    std::filesystem::create_directory(tooLong);
    // Mode 0700 rules out the permissions as the reason for refusal; only the length is left.
    std::filesystem::permissions(tooLong, std::filesystem::perms::owner_all);
    const std::string others = m_Folder.File("others");
    std::filesystem::create_directory(others);
    const bool canGiveAway = geteuid() == 0 && chown(others.c_str(), 54321, 54321) == 0;
    for (const std::string& runtime : {m_Folder.File("no-such-folder"), tooLong, others}) {
        if (runtime == others && !canGiveAway) {
            continue;  // only root can make a folder another user's
        }
        SCOPED_TRACE(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        SingleInstanceLock first;
        ASSERT_TRUE(first.Acquire());
        EXPECT_EQ(first.LockFilePath(), PrivateTempFolder() + "/KQZbyMOL.lock");
        EXPECT_LT(first.SocketPath().size(), 108u);
        ExpectPrivateFolder(PrivateTempFolder());
        // Passing over a runtime folder is not reported; the list is checked for a squatted
        // private folder further down.
        EXPECT_TRUE(first.DistrustedFolders().empty());
        EXPECT_EQ(AcquireInOtherProcess(), 0);
    }
}

TEST_F(SingleInstanceLockTest, WithoutRuntimeFolderTheTempFolderHoldsAPrivateFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstanceLock first;
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.LockFilePath(), PrivateTempFolder() + "/KQZbyMOL.lock");
    ExpectPrivateFolder(PrivateTempFolder());
    EXPECT_EQ(AcquireInOtherProcess(), 0);
}

// Another local user who makes the predictable folder first (open to all, a lock held in
// it) neither stops the program nor is obeyed: the folder is reported, the lock goes home.
TEST_F(SingleInstanceLockTest, APrivateFolderMadeByAnotherUserIsReportedAndPassedOver) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::string squatted = PrivateTempFolder();
    ASSERT_EQ(mkdir(squatted.c_str(), 0777), 0);
    // mkdir's mode is reduced by the umask; chmod makes it exactly 0777.
    ASSERT_EQ(chmod(squatted.c_str(), 0777), 0);
    const int planted =
        open((squatted + "/KQZbyMOL.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(planted, 0);
    // Held until the close at the end. If the lock used this folder, Acquire would find the file
    // taken and fail.
    ASSERT_EQ(flock(planted, LOCK_EX | LOCK_NB), 0);
    // Without root the folder stays the runner's own, so its open mode alone must cause the
    // distrust; as root the foreign owner counts too.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(squatted.c_str(), 54321, 54321), 0);
    }

    SingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire());
    EXPECT_EQ(lock.Result(), LockResult::Held);
    EXPECT_EQ(lock.DistrustedFolders(), std::vector<std::string>{squatted});
    const std::string home = m_Folder.File("home/.cache/poterima");
    EXPECT_EQ(lock.LockFilePath(), home + "/KQZbyMOL.lock");
    ExpectPrivateFolder(home);
    EXPECT_EQ(AcquireInOtherProcess(), 0);
    close(planted);
}

// All three places are gone: one variable is unset and two name folders whose parents do not
// exist. The result must be Unavailable, which callers can tell apart from Held.
TEST_F(SingleInstanceLockTest, NoFolderToTrustMeansNoStartNotAnUnlockedOne) {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", m_Folder.File("missing/tmp").c_str(), 1);
    setenv("HOME", m_Folder.File("missing/home").c_str(), 1);
    SingleInstanceLock lock;
    EXPECT_FALSE(lock.Acquire());
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(lock.Result(), LockResult::Unavailable);
}
