// The safe replace on Windows: the old file or the new one whole, also when the writer is
// killed mid-save; the read-only attribute and an ACL deny protect a file; the attributes stay;
// a crash's temporary goes at the next save only when it is surely ours and nobody has it open.
#include <windows.h>
#undef ReplaceFile  // windows.h's name for ReplaceFileW

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DenyAccess.h"
#include "ReplaceFile.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Turns the tests' UTF-8 paths into the UTF-16 that the W functions take, so that names such as
// 比較.csv reach the system intact.
std::wstring Wide(const std::string& utf8) {
    return PathOf(utf8).wstring();
}

// Sets the file's last write time that many seconds back.
void AgeBy(const std::string& path, int seconds) {
    // FILE_WRITE_ATTRIBUTES is all that SetFileTime needs, and OPEN_EXISTING keeps a mistyped path
    // from creating a file.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    // File times count steps of 100 ns, 10,000,000 to a second. The cast comes before the
    // multiplication because 11 minutes is already 6,600,000,000 steps, more than 32 bits hold.
    ticks.QuadPart -= static_cast<ULONGLONG>(seconds) * 10000000;
    const FILETIME then{ticks.LowPart, ticks.HighPart};
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &then));
    ::CloseHandle(file);
}

// 256 KiB of a single letter: a cut-off save shows as a wrong length, and a mixture of two saves
// as a second letter.
std::string Contents(char letter) {
    return std::string(256 * 1024, letter);
}

}  // namespace

// Not a test of its own: AKilledWriterLeavesTheOldOrTheNewFileWhole runs it by name in a child
// process, and the DISABLED_ prefix keeps it out of a normal run, where its loop would never end.
// It reports ready before the first save, so the parent's delay falls among the saves.
TEST(ReplaceFileWin32Helper, DISABLED_SaveWithoutEnd) {
    SayReady();
    for (char letter = 'a';; letter = letter == 'z' ? 'a' : letter + 1) {
        ReplaceFile(ChildArgument(), Contents(letter));
    }
}

TEST(ReplaceFileWin32, AFullDiskIsLeftToTheLinuxBuild) {
    GTEST_SKIP() << "a full disk cannot be made here: wine has no small volume to mount and "
                    "no disk quota (on Windows a small VHD would do)";
}

TEST(ReplaceFileWin32, ReplacesInOneStepAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.File("比較.csv");
    ASSERT_TRUE(ReplaceFile(path, "one\r\n").ok);
    // Text mode would spoil these bytes: it expands line ends when writing and stops at 0x1A when
    // reading. The equality below therefore also shows that the save is binary.
    ASSERT_TRUE(ReplaceFile(path, "two\r\n\x1A and after the old end-of-file mark").ok);
    EXPECT_EQ(ReadBytes(path), "two\r\n\x1A and after the old end-of-file mark");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"比較.csv"}));
}

TEST(ReplaceFileWin32, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("poterima.ini");
    ASSERT_TRUE(ReplaceFile(path, Contents('a')).ok);
    // The delays are 50, 87, 124, 161 and 198 ms, so the kills don't all come at the same moment
    // after the start.
    for (int round = 0; round < 5; ++round) {
        ChildProcess writer("ReplaceFileWin32Helper.DISABLED_SaveWithoutEnd", path);
        ASSERT_TRUE(writer.WaitUntilReady());
        ::Sleep(50 + 37 * round);
        writer.Kill();
        const std::string bytes = ReadBytes(path);
        // The size comes first because front() on an empty string is undefined; ASSERT ends the
        // test before that line.
        ASSERT_EQ(bytes.size(), Contents('a').size()) << "round " << round;
        // Which letter was being saved at the kill is unknown, so the first byte names it and the
        // other bytes must agree.
        EXPECT_EQ(bytes, Contents(bytes.front())) << "round " << round;
        // The rounds share one path and so one marker name; a marker left here could pass for the
        // next child's.
        fs::remove_all(PathOf(path + ".ready"));
    }
    // What a kill left is no harm: the next save still works.
    EXPECT_TRUE(ReplaceFile(path, "after").ok);
    EXPECT_EQ(ReadBytes(path), "after");
}

TEST(ReplaceFileWin32, AReadOnlyFileOrAFolderIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("poterima.ini");
    WriteBytes(path, "old");
    // The attribute is taken off again further down, since Windows refuses to delete a read-only
    // file.
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const FileResult readOnly = ReplaceFile(path, "new");
    EXPECT_FALSE(readOnly.ok);
    EXPECT_EQ(readOnly.errorCode, EACCES);
    EXPECT_EQ(ReadBytes(path), "old");
    ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);

    fs::create_directory(PathOf(folder.File("folder.ini")));
    // Each obstacle has its own errno value: the target is a folder, its parent is missing, or its
    // parent is a file.
    EXPECT_EQ(ReplaceFile(folder.File("folder.ini"), "x").errorCode, EISDIR);
    EXPECT_EQ(ReplaceFile(folder.File("missing/poterima.ini"), "x").errorCode, ENOENT);
    // A plain file on the way is no folder (Windows itself says only "path not found").
    EXPECT_EQ(ReplaceFile(folder.File("poterima.ini/table.csv"), "x").errorCode, ENOTDIR);
    // The refused saves must leave no temporary and must not create the "missing" folder.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"folder.ini", "poterima.ini"}));
}

TEST(ReplaceFileWin32, AFileWhoseAclDeniesWritingIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("poterima.ini");
    WriteBytes(path, "old");
    // DELETE is denied along with the two write rights because a save that swaps files replaces
    // the target without writing into it.
    ASSERT_TRUE(DenyEveryone(path, FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE));
    // Tries the denied access directly. If the open succeeds, the deny has no effect here and the
    // test is skipped instead of blaming ReplaceFile.
    const HANDLE probe =
        ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        GTEST_SKIP() << "the system does not enforce a file's ACL (wine keeps no ACLs on files)";
    }
    EXPECT_FALSE(ReplaceFile(path, "new").ok);
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST(ReplaceFileWin32, TheNewFileKeepsTheOldOnesAttributes) {
    TempFolder folder;
    const std::string path = folder.File("poterima.ini");
    WriteBytes(path, "old");
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(ReplaceFile(path, "new").ok);
    // Only the hidden bit is compared, as the file may carry others, such as archive.
    EXPECT_NE(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(ReplaceFileWin32, ALinkIsWrittenThroughAndStaysALink) {
    TempFolder folder;
    const std::string target = folder.File("target.png");
    WriteBytes(target, "one");
    const std::string link = folder.File("link.png");
    const bool made = ::CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(),
                                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // The link is also looked up on disk, so a call that reports success without making one leads
    // to the skip too.
    if (!made || !fs::is_symlink(PathOf(link))) {
        GTEST_SKIP() << "no symbolic link can be made here (wine's CreateSymbolicLinkW makes "
                        "none; Windows asks for developer mode or administrator rights)";
    }
    ASSERT_TRUE(ReplaceFile(link, "two").ok);
    EXPECT_TRUE(fs::is_symlink(PathOf(link)));
    // Had the save replaced the link itself, the target would still read "one".
    EXPECT_EQ(ReadBytes(target), "two");
}

TEST(ReplaceFileWin32, ACrashsTemporaryGoesAtTheNextSaveOnlyWhenSurelyOurs) {
    TempFolder folder;
    const std::string path = folder.File("poterima.ini");
    WriteBytes(path, "old");
    // A temporary is named after its target, then ".poterima-", eight letters or digits and
    // ".tmp". Of the four files only this one meets every condition for removal; each of the
    // others misses exactly one: young is too new, lookAlike has five letters, held is open.
    const std::string abandoned = path + ".poterima-Ab3dE6g8.tmp";
    const std::string young = path + ".poterima-Zz9yY8xX.tmp";
    const std::string lookAlike = path + ".poterima-notes.tmp";  // not eight letters
    const std::string held = path + ".poterima-HeLd1234.tmp";
    for (const std::string& file : {abandoned, young, lookAlike, held}) {
        WriteBytes(file, "x");
    }
    // Three files are dated 660 seconds back; young keeps the time at which it was just written.
    AgeBy(abandoned, 11 * 60);
    AgeBy(lookAlike, 11 * 60);
    AgeBy(held, 11 * 60);
    // A save at work elsewhere has its temporary open.
    const HANDLE atWork =
        ::CreateFileW(Wide(held).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(atWork, INVALID_HANDLE_VALUE);

    // The save has to run while atWork is open: its share mode of 0 is what keeps others from
    // deleting the file, and that ends when the handle is closed.
    ASSERT_TRUE(ReplaceFile(path, "new").ok);
    ::CloseHandle(atWork);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(fs::exists(PathOf(abandoned)));
    EXPECT_TRUE(fs::exists(PathOf(young)));
    EXPECT_TRUE(fs::exists(PathOf(lookAlike)));
    EXPECT_TRUE(fs::exists(PathOf(held)));
}
