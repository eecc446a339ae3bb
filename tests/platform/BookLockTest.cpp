// The book's own lock: one holder per book file, whatever the holders' environments; the
// holder's contact for a second program; the lock beside the file a link leads to; a folder
// that is not there yet; a crashed holder.
#include "BookLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace fs = std::filesystem;

// A second lock object stands for a second program: flock locks belong to an open file, so
// two objects of one process exclude each other as two processes do.
TEST(BookLock, ASecondHolderOfOneBookFindsTheFirstAndItsContact) {
    TempFolder folder;
    const std::string book = folder.File("poterima.ini");
    CBookLock first(book);
    ASSERT_EQ(first.Acquire("/run/user/1000/KQZbyMOL.socket"), BookLockResult::Held);
    EXPECT_EQ(first.LockFilePath(), book + ".lock");

    CBookLock second(book);
    EXPECT_EQ(second.Acquire("/tmp/poterima-1000/KQZbyMOL.socket"), BookLockResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.HolderContact(), "/run/user/1000/KQZbyMOL.socket");

    // A normal end removes the lock file; the next program takes the book.
    first.Release();
    EXPECT_FALSE(fs::exists(book + ".lock"));
    EXPECT_EQ(second.Acquire("/tmp/poterima-1000/KQZbyMOL.socket"), BookLockResult::Held);
    EXPECT_EQ(ReadBytes(book + ".lock"), "/tmp/poterima-1000/KQZbyMOL.socket\n");
}

// Two names of one book (a symbolic link and the file) are one book: the lock lies beside the
// file the link leads to.
TEST(BookLock, ALinkAndItsFileShareOneLock) {
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    WriteBytes(folder.File("real/x.ini"), "[Warrant]\n");
    fs::create_symlink("real/x.ini", folder.File("poterima.ini"));

    CBookLock throughLink(folder.File("poterima.ini"));
    ASSERT_EQ(throughLink.Acquire("a"), BookLockResult::Held);
    EXPECT_EQ(NamesIn(folder.File("real")), (std::vector<std::string>{"x.ini", "x.ini.lock"}));
    CBookLock direct(folder.File("real/x.ini"));
    EXPECT_EQ(direct.Acquire("b"), BookLockResult::HeldElsewhere);
}

// The user's folder before the first save: no lock yet, and why; once the folder is there the
// lock can be taken.
TEST(BookLock, AFolderNotThereYetHoldsNoLockUntilItIs) {
    TempFolder folder;
    const std::string book = folder.File("config/poterima/poterima.ini");
    CBookLock lock(book);
    EXPECT_EQ(lock.Acquire("a"), BookLockResult::NotPossible);
    EXPECT_EQ(lock.Error(), ENOENT);
    fs::create_directories(folder.File("config/poterima"));
    EXPECT_EQ(lock.Acquire("a"), BookLockResult::Held);
}

// Something in the lock's place that is no plain file is never locked nor followed.
TEST(BookLock, NoPlainFileInTheLocksPlaceIsNoLock) {
    TempFolder folder;
    const std::string book = folder.File("poterima.ini");
    fs::create_directory(book + ".lock");
    CBookLock lock(book);
    EXPECT_EQ(lock.Acquire("a"), BookLockResult::NotPossible);
    EXPECT_EQ(lock.Error(), EISDIR);

    fs::remove(book + ".lock");
    WriteBytes(folder.File("elsewhere"), "keep");
    fs::create_symlink("elsewhere", book + ".lock");
    EXPECT_EQ(lock.Acquire("a"), BookLockResult::NotPossible);
    EXPECT_EQ(ReadBytes(folder.File("elsewhere")), "keep");
}

// A holder that crashed leaves its file, but the kernel has dropped its lock.
TEST(BookLock, ACrashedHoldersFileIsTakenOver) {
    TempFolder folder;
    const std::string book = folder.File("poterima.ini");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CBookLock lock(book);
        ::_exit(lock.Acquire("crashed") == BookLockResult::Held ? 0 : 1);  // no Release
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(book + ".lock"));

    CBookLock next(book);
    EXPECT_EQ(next.Acquire("next"), BookLockResult::Held);
    EXPECT_EQ(ReadBytes(book + ".lock"), "next\n");
}
