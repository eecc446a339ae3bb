// A save killed at any moment leaves the old file or the new one, never a torn one: Windows'
// form, the saving process started by CreateProcess and ended by TerminateProcess.
#include <gtest/gtest.h>

#include <random>

#include "../BookTestSupport.h"
#include "win32/ChildProcess.h"

// Saves the two books in turn, without end, into the file it is given.
TEST(CrashSafetyWin32Helper, DISABLED_SaveWithoutEnd) {
    SetProfileFilePath(ChildArgument());
    const auto small = BookOfSize(40, "小");
    const auto large = BookOfSize(120, "大");
    for (bool first = true, isLarge = false;; first = false, isLarge = !isLarge) {
        (isLarge ? *large : *small).Save();
        if (first) {
            SayReady();
        }
    }
}

TEST_F(SettingsFileTest, SaveKilledAtRandomMomentsNeverTearsTheFile) {
    const auto small = BookOfSize(40, "小");
    const auto large = BookOfSize(120, "大");
    ASSERT_TRUE(large->Save().ok);
    const std::string largeBytes = FileBytes();
    ASSERT_TRUE(small->Save().ok);
    const std::string smallBytes = FileBytes();

    // Fewer rounds than on Linux: a process takes a good part of a second to start under wine.
    std::mt19937 random(4242);
    for (int round = 0; round < 12; ++round) {
        ChildProcess saver("CrashSafetyWin32Helper.DISABLED_SaveWithoutEnd", SettingsPath());
        ASSERT_TRUE(saver.WaitUntilReady()) << "round " << round;
        ::Sleep(static_cast<DWORD>(random() % 200));
        saver.Kill();
        std::filesystem::remove_all(PathOf(SettingsPath() + ".ready"));

        const std::string bytes = FileBytes();
        ASSERT_TRUE(bytes == smallBytes || bytes == largeBytes) << "torn file in round " << round;
        auto loaded = LoadedBook();
        ASSERT_TRUE(loaded->m_nWarrant == 40 || loaded->m_nWarrant == 120);
    }
}
