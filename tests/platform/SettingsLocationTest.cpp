#include "SettingsLocation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace {

FolderWritableCheck Writable(bool answer, std::string* asked = nullptr) {
    return [answer, asked](const std::string& folder) {
        if (asked != nullptr) {
            *asked = folder;
        }
        return answer;
    };
}

}  // namespace

TEST(ChooseSettingsLocation, StaysBesideTheExecutableWhenItsFolderCanBeWritten) {
    std::string asked;
    const SettingsLocation location =
        ChooseSettingsLocation("/home/me/my.tools/poterima",
                               "/home/me/.config/poterima/poterima.ini", Writable(true, &asked));
    EXPECT_EQ(asked, "/home/me/my.tools");  // the folder is judged, not the file
    EXPECT_EQ(location.path, "/home/me/my.tools/poterima.ini");
    EXPECT_EQ(location.seedPath, "");
}

TEST(ChooseSettingsLocation, GoesToTheUserFolderSeededFromBesideWhenTheFolderIsReadOnly) {
    const SettingsLocation location = ChooseSettingsLocation(
        "/usr/bin/poterima", "/home/me/.config/poterima/poterima.ini", Writable(false));
    EXPECT_EQ(location.path, "/home/me/.config/poterima/poterima.ini");
    EXPECT_EQ(location.seedPath, "/usr/bin/poterima.ini");
}

TEST(ChooseSettingsLocation, StaysBesideWhenThereIsNoUserFolder) {
    const SettingsLocation location =
        ChooseSettingsLocation("/usr/bin/poterima", "", Writable(false));
    EXPECT_EQ(location.path, "/usr/bin/poterima.ini");
    EXPECT_EQ(location.seedPath, "");
}

TEST(UserSettingsPath, FollowsTheXdgRule) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/me/cfg", "/home/me", "/home/me/cfg/poterima/poterima.ini"},
        {nullptr, "/home/me", "/home/me/.config/poterima/poterima.ini"},
        {"", "/home/me", "/home/me/.config/poterima/poterima.ini"},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {"cfg", "/home/me", "/home/me/.config/poterima/poterima.ini"},
        {nullptr, nullptr, ""},
        {"cfg", "home", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserSettingsPath(c.configHome, c.home), c.expected)
            << (c.configHome ? c.configHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

// XDG_CONFIG_HOME naming a file can never hold the book: ~/.config does, and the start says so.
TEST(UserSettingsPath, AConfigHomeThatIsAFileFallsBackToTheHomeFolder) {
    TempFolder folder;
    const std::string plain = folder.File("plain");
    WriteBytes(plain, "a file, not a folder");
    EXPECT_EQ(UserSettingsPath(plain.c_str(), "/home/me"),
              "/home/me/.config/poterima/poterima.ini");
    // One not made yet is made by the first save.
    const std::string later = folder.File("later");
    EXPECT_EQ(UserSettingsPath(later.c_str(), "/home/me"), later + "/poterima/poterima.ini");

    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", plain.c_str(), 1);
    EXPECT_EQ(UnusableConfigHome(), plain);
    setenv("XDG_CONFIG_HOME", later.c_str(), 1);
    EXPECT_EQ(UnusableConfigHome(), "");
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

// Judged by the mode bits as well, so these hold when the tests run as root too.
TEST(IsFolderWritable, ReadsTheModeBitsOfTheFolder) {
    TempFolder folder;
    const std::string inside = folder.File("app");
    std::filesystem::create_directory(inside);
    ::chmod(inside.c_str(), 0755);
    EXPECT_TRUE(IsFolderWritable(inside));
    ::chmod(inside.c_str(), 0555);
    EXPECT_FALSE(IsFolderWritable(inside));
    EXPECT_FALSE(IsFolderWritable(folder.File("missing")));
    WriteBytes(folder.File("file"), "x");
    EXPECT_FALSE(IsFolderWritable(folder.File("file")));  // not a folder
}

TEST(ChooseSettingsLocation, UsesTheRealCheckByDefault) {
    TempFolder folder;
    const std::string bin = folder.File("bin");
    std::filesystem::create_directory(bin);
    const std::string user = folder.File("config/poterima/poterima.ini");
    EXPECT_EQ(ChooseSettingsLocation(bin + "/poterima", user).path, bin + "/poterima.ini");
    ::chmod(bin.c_str(), 0555);
    EXPECT_EQ(ChooseSettingsLocation(bin + "/poterima", user).path, user);
}

TEST(CreateFoldersFor, MakesEveryMissingFolderPrivate) {
    TempFolder folder;
    const std::string file = folder.File("a/b/poterima/poterima.ini");
    ASSERT_TRUE(CreateFoldersFor(file).ok);
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("a/b/poterima").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_FALSE(std::filesystem::exists(file));  // the file itself is the first save's
    EXPECT_TRUE(CreateFoldersFor(file).ok);       // already there
    WriteBytes(folder.File("plain"), "x");
    EXPECT_FALSE(CreateFoldersFor(folder.File("plain/poterima/poterima.ini")).ok);
}

// An installed program keeps the book in the user's folder even when it could write beside
// itself, as root can write /usr/bin; a build tree or a portable folder keeps it beside.
TEST(ChooseSettingsLocation, AnInstalledProgramKeepsTheBookInTheUserFolderEvenWhereItCanWrite) {
    const TempFolder prefix;
    std::filesystem::create_directories(prefix.File("bin"));
    std::filesystem::create_directories(prefix.File("share/poterima/help"));
    const std::string user = "/home/me/.config/poterima/poterima.ini";
    const SettingsLocation installed =
        ChooseSettingsLocation(prefix.File("bin/poterima"), user, Writable(true));
    EXPECT_EQ(installed.path, user);
    EXPECT_EQ(installed.seedPath, prefix.File("bin/poterima.ini"));

    const TempFolder portable;  // a build tree has no share/poterima/ beside its bin folder
    std::filesystem::create_directories(portable.File("bin"));
    const SettingsLocation beside =
        ChooseSettingsLocation(portable.File("bin/poterima"), user, Writable(true));
    EXPECT_EQ(beside.path, portable.File("bin/poterima.ini"));
}
