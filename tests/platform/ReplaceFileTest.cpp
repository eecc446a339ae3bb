// Replacing a file on a disk that fills up: the old file stays whole, no temporary is left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "ReplaceFile.h"
#include "SmallDisk.h"
#include "TempFolder.h"

TEST(ReplaceFile, AFullDiskKeepsTheOldFileAndSaysNoSpace) {
    SmallDisk disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    }
    const std::string path = disk.File("table.csv");
    ASSERT_TRUE(ReplaceFile(path, "old,contents\r\n").ok);
    ASSERT_TRUE(disk.Fill());

    // Larger than a page, so that the temporary file cannot live in what is left.
    const FileResult result = ReplaceFile(path, std::string(3 * 4096, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, ENOSPC);
    EXPECT_EQ(ReadBytes(path), "old,contents\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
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
