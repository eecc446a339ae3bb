// The book's own lock on Windows: one holder per book, in this process or another; a crashed
// holder's lock is free at once; the holder's contact for a second program.
#include "BookLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

// Runs in the child process that the crash test below starts, with the book's path as its
// argument.
TEST(BookLockWin32Helper, DISABLED_HoldTheBook) {
    CBookLock lock(ChildArgument());
    ASSERT_EQ(lock.Acquire("\\\\.\\pipe\\poterima-child"), BookLockResult::Held);
    // Only after the lock is held: a parent told earlier could take the book first.
    SayReady();
    // Keeps `lock` in scope, so the kill comes before its destructor could release anything.
    HoldUntilKilled();
}

TEST(BookLockWin32, ASecondHolderOfOneBookFindsTheFirstAndItsContact) {
    TempFolder folder;
    const std::string book = folder.File("poterima.ini");
    CBookLock first(book);
    ASSERT_EQ(first.Acquire("\\\\.\\pipe\\poterima-S-1-5-21-1-KQZbyMOL"), BookLockResult::Held);
    EXPECT_EQ(first.LockFilePath(), book + ".lock");

    CBookLock second(book);
    EXPECT_EQ(second.Acquire("\\\\.\\pipe\\other"), BookLockResult::HeldElsewhere);
    EXPECT_EQ(second.HolderContact(), "\\\\.\\pipe\\poterima-S-1-5-21-1-KQZbyMOL");

    first.Release();
    EXPECT_FALSE(fs::exists(book + ".lock"));
    EXPECT_EQ(second.Acquire("\\\\.\\pipe\\other"), BookLockResult::Held);
    // The file holds the contact plus a newline, which HolderContact() leaves out.
    EXPECT_EQ(ReadBytes(book + ".lock"), "\\\\.\\pipe\\other\n");
}

TEST(BookLockWin32, AnotherProcessHoldsTheBookUntilItCrashes) {
    TempFolder folder;
    // A name outside ASCII must reach the child unchanged through the wide environment, or the two
    // would lock different files.
    const std::string book = folder.File("ぽてりま.ini");
    ChildProcess holder("BookLockWin32Helper.DISABLED_HoldTheBook", book);
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(holder.WaitUntilReady());

    CBookLock second(book);
    EXPECT_EQ(second.Acquire("mine"), BookLockResult::HeldElsewhere);
    EXPECT_EQ(second.HolderContact(), "\\\\.\\pipe\\poterima-child");

    holder.Kill();  // no release of its own: the system closes its file
    // Kill() waits for the process to end, so one attempt is enough, on the same object that was
    // refused before.
    EXPECT_EQ(second.Acquire("mine"), BookLockResult::Held);
    EXPECT_EQ(second.HolderContact(), "mine");
}

TEST(BookLockWin32, NoFolderOrAFolderInTheLocksPlaceIsNoLock) {
    TempFolder folder;
    // Acquire is expected to report the absent folders, not make them.
    CBookLock missing(folder.File("config/poterima/poterima.ini"));
    EXPECT_EQ(missing.Acquire("a"), BookLockResult::NotPossible);
    EXPECT_EQ(missing.Error(), ENOENT);

    // A folder takes the lock file's exact name, which must not pass for another holder.
    fs::create_directory(folder.File("poterima.ini.lock"));
    CBookLock blocked(folder.File("poterima.ini"));
    EXPECT_EQ(blocked.Acquire("a"), BookLockResult::NotPossible);
    EXPECT_EQ(blocked.Error(), EISDIR);
    EXPECT_EQ(blocked.HolderContact(), "");
}
