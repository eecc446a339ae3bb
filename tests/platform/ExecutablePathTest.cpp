/*
 * Checks that the settings path is the executable's path with its last extension replaced by .ini,
 * and that a running program finds its own absolute path.
 */
#include "ExecutablePath.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SettingsPathForExecutable, ReplacesTheExtensionOfTheFileNameOnly) {
    struct Case {
        const char* executable;
        const char* settings;
    };
    // Only a dot after the last slash counts: my.tools/poterima keeps its folder name and gains
    // .ini, while poterima.tar.gz loses just .gz.
    const Case cases[] = {
        {"/opt/poterima/poterima.exe", "/opt/poterima/poterima.ini"},
        {"/opt/poterima/poterima", "/opt/poterima/poterima.ini"},
        {"/home/me/my.tools/poterima", "/home/me/my.tools/poterima.ini"},
        {"/home/me/my.tools/poterima.bin", "/home/me/my.tools/poterima.ini"},
        {"/opt/sim.v2/poterima.tar.gz", "/opt/sim.v2/poterima.tar.ini"},
        {"/opt/app/poterima.", "/opt/app/poterima.ini"},
        {"poterima", "poterima.ini"},
        {"./poterima", "./poterima.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPathForExecutable(c.executable), c.settings) << c.executable;
    }
}

TEST(GetExecutablePath, IsTheAbsolutePathOfThisTestProgram) {
    const std::string path = GetExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // Tied to the name of the test binary: renaming that breaks this check.
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}
