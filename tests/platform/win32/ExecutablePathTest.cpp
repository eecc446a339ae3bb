// The executable's path and the settings file beside it, with Windows paths: drive letters,
// a drive's root, folders with dots and Japanese names.
#include "ExecutablePath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FilePermissions.h"
#include "TempFolder.h"

// Only a dot in the last path component counts as an extension. "C:/Users/me/my.tools/poterima"
// has its one dot in the folder, so ".ini" is added to the end and "my.tools" stays whole.
TEST(SettingsPathForExecutableWin32, ReplacesTheExtensionOfTheFileNameOnly) {
    struct Case {
        const char* executable;
        const char* settings;
    };
    const Case cases[] = {
        {"C:/Program Files/poterima/poterima.exe", "C:/Program Files/poterima/poterima.ini"},
        {"C:/Users/me/my.tools/poterima.exe", "C:/Users/me/my.tools/poterima.ini"},
        {"C:/Users/me/my.tools/poterima", "C:/Users/me/my.tools/poterima.ini"},
        {"D:/poterima.exe", "D:/poterima.ini"},  // a USB stick's root
        {"C:/ツール/ぽてりま.exe", "C:/ツール/ぽてりま.ini"},
        {"//server/share/sim.v2/poterima.exe", "//server/share/sim.v2/poterima.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPathForExecutable(c.executable), c.settings) << c.executable;
    }
}

// The root keeps its slash because "D:" alone means the current folder of drive D, not its root. A
// bare file name gives ".", and backslashes come back as they were given.
TEST(FolderOfWin32, KeepsTheRootOfADrive) {
    EXPECT_EQ(FolderOf("D:/poterima.ini"), "D:/");
    EXPECT_EQ(FolderOf("C:/Users/me/poterima.ini"), "C:/Users/me");
    EXPECT_EQ(FolderOf("C:\\Users\\me\\poterima.ini"), "C:\\Users\\me");
    EXPECT_EQ(FolderOf("poterima.ini"), ".");
}

TEST(GetExecutablePathWin32, IsTheAbsolutePathOfThisTestProgramWithForwardSlashes) {
    const std::string path = GetExecutablePath();
    // Stops the test on an empty path, for which substr(1, 2) below would throw.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), ":/") << path;
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    // This is the test binary's own file name, so renaming that program means changing it here.
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_tests.exe");
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(path)));
}
