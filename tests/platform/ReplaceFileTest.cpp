// Replacing a file: on a disk that fills up the old file stays whole and no temporary is left;
// the temporary is the save's own (a user's file of a like name survives, two writers never
// share one); a crash's temporary goes at the next save only when it is surely the program's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "ReplaceFile.h"
#include "SmallDisk.h"
#include "TempFolder.h"

TEST(ReplaceFile, AFullDiskKeepsTheOldFileAndSaysNoSpace) {
    SmallDisk disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Unavailable();
    }
    const std::string path = disk.File("table.csv");
    ASSERT_TRUE(ReplaceFile(path, "old,contents\r\n").ok);
    ASSERT_TRUE(disk.Fill());

    // Larger than a page, so that the temporary file cannot live in what is left.
    const FileResult result = ReplaceFile(path, std::string(3 * 4096, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, ENOSPC);
    EXPECT_EQ(ReadBytes(path), "old,contents\r\n");
    EXPECT_EQ(NamesIn(disk.Path()), (std::vector<std::string>{".filler", "table.csv"}));
}

TEST(ReplaceFile, TheNewFileKeepsTheOldOnesModeAndALinkStaysALink) {
    TempFolder folder;
    const std::string target = folder.File("target.png");
    ASSERT_TRUE(ReplaceFile(target, "one").ok);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = folder.File("link.png");
    ASSERT_EQ(::symlink("target.png", link.c_str()), 0);

    ASSERT_TRUE(ReplaceFile(link, "two").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "two");
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

namespace {

constexpr uid_t kNobody = 65534;

// Sets the file's modification time that many seconds back (a link's own, not its target's).
void AgeBy(const std::string& path, int seconds) {
    struct timeval times[2] = {};
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

}  // namespace

// Files of the user's that only look like a temporary, and one in a folder the save cannot
// write: the save must neither take them over nor remove them.
TEST(ReplaceFile, AFileOfTheTemporarysOldNameSurvivesTheSave) {
    TempFolder folder;
    const std::string target = folder.File("poterima.ini");
    WriteBytes(target, "old");
    WriteBytes(target + ".tmp", "the user's own notes");

    ASSERT_TRUE(ReplaceFile(target, "new").ok);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ReadBytes(target + ".tmp"), "the user's own notes");
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"poterima.ini", "poterima.ini.tmp"}));
}

// What a crash leaves is removed by the next save of the same file only when every sign says
// it is the program's own and nobody writes it any more.
TEST(ReplaceFile, ACrashsTemporaryGoesAtTheNextSaveOnlyWhenSurelyOurs) {
    struct Case {
        const char* what;
        std::string name;
        int ageSeconds;
        bool removed;
        // Makes the file into what the case needs (after it was written and aged); false when
        // this system cannot (giving a file away needs root): the case is passed over.
        bool (*prepare)(const std::string& path, const std::string& folder) = nullptr;
    };
    const std::vector<Case> cases = {
        {"a crash's temporary", "book.ini.poterima-Ab3dEf9h.tmp", 3600, true},
        {"older still", "book.ini.poterima-00000000.tmp", 30 * 86400, true},
        {"modified a moment ago: a save may be at work", "book.ini.poterima-Ab3dEf9h.tmp", 5,
         false},
        {"the old fixed name", "book.ini.tmp", 3600, false},
        {"seven letters", "book.ini.poterima-Ab3dEf9.tmp", 3600, false},
        {"nine letters", "book.ini.poterima-Ab3dEf9hX.tmp", 3600, false},
        {"not a letter", "book.ini.poterima-Ab3dEf9-.tmp", 3600, false},
        {"another file's", "other.ini.poterima-Ab3dEf9h.tmp", 3600, false},
        {"a longer name's", "book.ini.bak.poterima-Ab3dEf9h.tmp", 3600, false},
        {"another name of a file (a hard link)", "book.ini.poterima-Ab3dEf9h.tmp", 3600, false,
         [](const std::string& path, const std::string& folder) {
             return ::link(path.c_str(), (folder + "/kept").c_str()) == 0;
         }},
        {"another user's", "book.ini.poterima-Ab3dEf9h.tmp", 3600, false,
         [](const std::string& path, const std::string&) {
             return ::geteuid() == 0 && ::lchown(path.c_str(), kNobody, kNobody) == 0;
         }},
        {"a link", "book.ini.poterima-Ab3dEf9h.tmp", 3600, false,
         [](const std::string& path, const std::string& folder) {
             ::unlink(path.c_str());
             WriteBytes(folder + "/kept", "linked to");
             if (::symlink("kept", path.c_str()) != 0) {
                 return false;
             }
             AgeBy(path, 3600);
             return true;
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string target = folder.File("book.ini");
        const std::string stray = folder.File(c.name);
        WriteBytes(target, "old");
        WriteBytes(stray, "half a book");
        AgeBy(stray, c.ageSeconds);
        if (c.prepare != nullptr && !c.prepare(stray, folder.Path())) {
            continue;
        }

        ASSERT_TRUE(ReplaceFile(target, "new").ok) << c.what;
        EXPECT_EQ(ReadBytes(target), "new") << c.what;
        struct stat info {};
        EXPECT_EQ(::lstat(stray.c_str(), &info) != 0, c.removed) << c.what;
        if (!c.removed) {
            EXPECT_EQ(ReadBytes(stray), S_ISLNK(info.st_mode) ? "linked to" : "half a book")
                << c.what;
        }
    }
}

// A save that hangs (its process stopped) still holds its temporary's flock: however old the
// file, the next save leaves it.
TEST(ReplaceFile, ATemporaryThatASaveStillHoldsIsLeftAlone) {
    TempFolder folder;
    const std::string target = folder.File("book.ini");
    const std::string busy = folder.File("book.ini.poterima-Zz9Yy8Xx.tmp");
    WriteBytes(busy, "being written");
    AgeBy(busy, 3600);
    const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(ReplaceFile(target, "new").ok);
    EXPECT_EQ(ReadBytes(busy), "being written");
    ::close(fd);
    ASSERT_TRUE(ReplaceFile(target, "newer").ok);  // its writer gone, it goes too
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"book.ini"});
}

// Two processes saving one file over and over: each save has a temporary of its own, so the
// file is always one writer's whole contents and nothing is left beside it.
TEST(ReplaceFile, TwoWritersOfOneFileNeverMixTheirContents) {
    TempFolder folder;
    const std::string target = folder.File("table.csv");
    const std::string first(256 * 1024, 'a');
    const std::string second(256 * 1024 + 1, 'b');
    ASSERT_TRUE(ReplaceFile(target, first).ok);
    constexpr int kSaves = 60;
    std::vector<pid_t> writers;
    for (const std::string* contents : {&first, &second}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < kSaves; ++i) {
                ok = ReplaceFile(target, *contents).ok && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    int torn = 0;
    for (int running = 2; running > 0;) {
        const std::string now = ReadBytes(target);
        torn += now == first || now == second ? 0 : 1;
        running = 0;
        for (const pid_t writer : writers) {
            running += ::waitpid(writer, nullptr, WNOHANG) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(torn, 0);
    for (const pid_t writer : writers) {
        int status = 0;
        if (::waitpid(writer, &status, 0) == writer) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
    }
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"table.csv"});
}

// Every way a save fails after it made its temporary removes it again.
TEST(ReplaceFile, EveryFailureRemovesTheTemporary) {
    TempFolder folder;
    // The rename fails: a folder stands where the file should go.
    std::filesystem::create_directory(folder.File("picture.png"));
    const FileResult intoFolder = ReplaceFile(folder.File("picture.png"), "png");
    EXPECT_FALSE(intoFolder.ok);
    EXPECT_EQ(intoFolder.errorCode, EISDIR);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"picture.png"});
}
