// A book claimed by this program (as the program claims it at start) is written only while
// this program holds its lock: a second program on the same book never writes it, and a book
// whose folder is not there yet is claimed by the first save.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "BookLock.h"
#include "BookTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CWarrantBook> BookWithOne(const std::string& name) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    book->InsertAt(0, FilledWarrant(name, 1));
    return book;
}

}  // namespace

// The test's own lock object plays the program that started first.
TEST_F(SettingsFileTest, ASecondProgramOnTheBookNeverWritesIt) {
    ASSERT_TRUE(BookWithOne("first")->Save().ok);
    const std::string before = FileBytes();
    CBookLock first(SettingsPath());
    ASSERT_EQ(first.Acquire("/run/user/0/KQZbyMOL.socket"), BookLockResult::Held);

    EXPECT_EQ(ClaimProfileFile("/tmp/other/KQZbyMOL.socket"), BookLockResult::HeldElsewhere);
    EXPECT_EQ(ProfileFileLock()->HolderContact(), "/run/user/0/KQZbyMOL.socket");
    const SaveResult result = BookWithOne("second")->Save();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, EBUSY);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(NamesIn(m_Folder.Path()),
              (std::vector<std::string>{"poterima.ini", "poterima.ini.lock"}));

    // Once the first has ended, the book is this one's from its next save on.
    first.Release();
    ASSERT_TRUE(BookWithOne("second")->Save().ok);
    EXPECT_EQ(LoadedBook()->m_Warrant[0].m_Name, "second");
    EXPECT_TRUE(ProfileFileLock()->IsHeld());
    CBookLock third(SettingsPath());
    EXPECT_EQ(third.Acquire("x"), BookLockResult::HeldElsewhere);

    // Binding another file (the program's end) gives the book up.
    SetProfileFilePath("");
    EXPECT_EQ(NamesIn(m_Folder.Path()), std::vector<std::string>{"poterima.ini"});
}

// The user's folder is made by the first save: the claim at start finds no folder, the save
// makes it and takes the lock before it writes.
TEST_F(SettingsFileTest, ABookWhoseFolderIsNotThereYetIsClaimedByTheFirstSave) {
    const std::string user = m_Folder.File("config/poterima/poterima.ini");
    SetProfileFilePath(user, m_Folder.File("beside.ini"));
    EXPECT_EQ(ClaimProfileFile("contact"), BookLockResult::NotPossible);

    ASSERT_TRUE(BookWithOne("A")->Save().ok);
    EXPECT_TRUE(ProfileFileLock()->IsHeld());
    EXPECT_EQ(ReadBytes(user + ".lock"), "contact\n");
    CBookLock other(user);
    EXPECT_EQ(other.Acquire("other"), BookLockResult::HeldElsewhere);
}

// What cannot hold a lock is no reason to write unlocked: the save fails and says why.
TEST_F(SettingsFileTest, ABookThatCannotBeLockedIsNotWritten) {
    ASSERT_TRUE(BookWithOne("A")->Save().ok);
    const std::string before = FileBytes();
    fs::create_directory(SettingsPath() + ".lock");
    EXPECT_EQ(ClaimProfileFile("contact"), BookLockResult::NotPossible);
    const SaveResult result = BookWithOne("B")->Save();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, EISDIR);
    EXPECT_EQ(FileBytes(), before);
}
