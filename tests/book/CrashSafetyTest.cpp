// A save killed at any moment leaves the old file or the new one, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "BookTestSupport.h"

TEST_F(SettingsFileTest, SaveKilledAtRandomMomentsNeverTearsTheFile) {
    // Two books of different sizes, so that any mix of the two is a third file.
    const auto small = BookOfSize(40, "小");
    const auto large = BookOfSize(120, "大");
    ASSERT_TRUE(large->Save().ok);
    const std::string largeBytes = FileBytes();
    ASSERT_TRUE(small->Save().ok);
    const std::string smallBytes = FileBytes();

    std::mt19937 random(4242);
    int seenSmall = 0;
    int seenLarge = 0;
    for (int round = 0; round < 300; ++round) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            for (bool first = true, large_ = round % 2 == 0;; first = false, large_ = !large_) {
                (large_ ? *large : *small).Save();
                if (first) {
                    (void)!write(saved[1], "s", 1);
                }
            }
        }
        close(saved[1]);
        char ack = 0;
        ASSERT_EQ(read(saved[0], &ack, 1), 1);  // one save has landed; kill during a later one
        close(saved[0]);
        usleep(static_cast<useconds_t>(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string bytes = FileBytes();
        ASSERT_TRUE(bytes == smallBytes || bytes == largeBytes) << "torn file in round " << round;
        (bytes == smallBytes ? seenSmall : seenLarge)++;
        auto loaded = LoadedBook();
        ASSERT_TRUE(loaded->m_nWarrant == 40 || loaded->m_nWarrant == 120);
        EXPECT_EQ(
            loaded->m_Warrant[loaded->m_nWarrant - 1].m_Name,
            (loaded->m_nWarrant == 40 ? "小" : "大") + std::to_string(loaded->m_nWarrant - 1));
    }
    // The kills found both books on disk: the saves really ran.
    EXPECT_GT(seenSmall, 0);
    EXPECT_GT(seenLarge, 0);
}
