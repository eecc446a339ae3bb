// Files no program wrote on purpose: nothing crashes, every warrant within the count loads,
// and what is unreadable takes the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "BookTestSupport.h"

namespace {

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// A NUL byte makes a file one the program does not read at all (FileIntegrityTest).
std::string NulFree(std::string bytes) {
    std::replace(bytes.begin(), bytes.end(), '\0', '\x01');
    return bytes;
}

const std::string kTwoWarrants =
    "[Window]\nWinX=5\n[Warrant]\nnWarrant=2\n[Warrant000]\nName=A\nPriceL=1.5\n"
    "[Warrant001]\nName=B\n";

}  // namespace

TEST_F(SettingsFileTest, MalformedFilesLoadWithTheDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
        int count;
        int winX;
        const char* firstName;  // nullptr: no warrant to look at
    };
    const Case cases[] = {
        {"binary garbage", NulFree(RandomBytes(64 * 1024, 1)), 0, 1, nullptr},
        {"empty file", "", 0, 1, nullptr},
        {"byte-order mark only", "\xEF\xBB\xBF", 0, 1, nullptr},
        {"character cut in half", "[Warrant]\nnWarrant=1\n[Warrant000]\nName=\x96\xBC\x96\n", 1, 1,
         "名\uFFFD"},
        {"invalid CP932 bytes",
         "[Warrant]\nnWarrant=1\n[Warrant000]\nName=\xFF\xFD"
         "A\n",
         1, 1, "\uFFFD\uFFFDA"},
        {"1 MB line",
         "[Warrant]\nnWarrant=1\n" + std::string(1 << 20, '=') + "\n[Warrant000]\nName=A\n", 1, 1,
         "A"},
        {"1 MB name",
         "[Warrant]\nnWarrant=1\n[Warrant000]\nName=" + std::string(1 << 20, 'n') + "\n", 1, 1,
         nullptr},
        {"largest count", "[Warrant]\nnWarrant=2147483647\n", MAX_WARRANT, 1, "名無し"},
        {"count beyond int", "[Warrant]\nnWarrant=99999999999999\n", MAX_WARRANT, 1, "名無し"},
        {"negative count", "[Warrant]\nnWarrant=-5\n", 0, 1, nullptr},
        {"most negative count", "[Warrant]\nnWarrant=-2147483648\n", 0, 1, nullptr},
        {"count not a number", "[Warrant]\nnWarrant=two\n", 0, 1, nullptr},
        {"no sections at all", "WinX=9\nnWarrant=3\n", 0, 1, nullptr},
        {"warrant sections missing", "[Warrant]\nnWarrant=2\n", 2, 1, "名無し"},
        {"window section missing", "[Warrant]\nnWarrant=1\n[Warrant000]\nName=A\n", 1, 1, "A"},
        {"unclosed section name", "[Warrant\nnWarrant=1\n[Warrant000\nName=A\n", 1, 1, "A"},
        {"CR only line ends", "[Window]\rWinX=3\r[Warrant]\rnWarrant=1\r", 1, 3, "名無し"},
        {"truncated valid file", kTwoWarrants.substr(0, kTwoWarrants.size() - 8), 2, 5, "A"},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        auto book = LoadedBook();
        EXPECT_EQ(book->m_nWarrant, c.count) << c.what;
        EXPECT_EQ(book->m_WinX, c.winX) << c.what;
        if (c.firstName != nullptr && book->m_nWarrant > 0) {
            EXPECT_EQ(book->m_Warrant[0].m_Name, c.firstName) << c.what;
        }
        EXPECT_TRUE(book->Save().ok) << c.what;
    }
}

TEST_F(SettingsFileTest, DatesAndNumbersNoCalendarCanHoldLoadWithoutHarm) {
    WriteFile(
        "[Warrant]\nnWarrant=2\n"
        "[Warrant000]\nExpiryYear=2147483647\nExpiryMonth=2147483647\nExpiryDay=2147483647\n"
        "TodayYear=-2147483648\nTodayMonth=-2147483648\nTodayDay=-2147483648\n"
        "PriceL=nan\nPriceH=1e999\nStockPrice=-1e999\nCall=7\n"
        "[Warrant001]\nExpiryYear=abc\nTodayMonth=\n");
    auto book = LoadedBook();
    ASSERT_EQ(book->m_nWarrant, 2);
    EXPECT_EQ(book->m_Warrant[0].m_Today, Midnight(2003, 1, 1));
    EXPECT_EQ(book->m_Warrant[0].m_Kind, WarrantKind::Put);     // any other value than 0 is a put
    EXPECT_EQ(book->m_Warrant[1].m_Expiry, Midnight(0, 1, 1));  // "abc" reads as year 0
    EXPECT_EQ(book->m_Warrant[1].m_Today, Midnight(2003, 0, 1));
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("PriceL=nan\nPriceH=inf\nStockPrice=-inf\n"), std::string::npos);
    // The put is written back as the number that said so.
    EXPECT_NE(FileBytes().find("\nCall=7\n"), std::string::npos);
    // Until the kind changes: then it is the kind's own number.
    book->m_Warrant[0].m_Kind = WarrantKind::Call;
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("\nCall=0\n"), std::string::npos);
    book->m_Warrant[0].m_Kind = WarrantKind::Put;
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("\nCall=1\n"), std::string::npos);
}

// Thousands of files, each a valid one with random damage: every load stays within the book,
// every save succeeds, and what a save wrote loads and saves again to the very same bytes; a
// file that a NUL byte made unreadable fails its load and is never written over.
TEST_F(SettingsFileTest, RandomlyDamagedFilesLoadAndSaveConsistently) {
    // Thousands of flushed saves: in memory when the machine has a memory file system.
    const bool inMemory = std::filesystem::is_directory("/dev/shm");
    const TempFolder folder(inMemory ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path());
    SetProfileFilePath(folder.File("poterima.ini"));
    const auto fileBytes = [&] { return ReadBytes(folder.File("poterima.ini")); };

    auto source = std::make_unique<CWarrantBook>();
    source->m_nWarrant = 0;
    source->InsertAt(0, FilledWarrant("名無し", 1));
    source->InsertAt(1, FilledWarrant("ソニー～①", 2));
    source->InsertAt(2, FilledWarrant("A", 3));
    ASSERT_TRUE(source->Save().ok);
    const std::string valid = fileBytes();

    std::mt19937 random(20030505);
    const auto below = [&](std::size_t n) { return random() % n; };
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = valid;
        for (std::size_t damage = 1 + below(8); damage > 0 && !bytes.empty(); --damage) {
            const std::size_t at = below(bytes.size());
            switch (below(5)) {
                case 0:
                    bytes[at] = static_cast<char>(random() & 0xFF);
                    break;
                case 1:
                    bytes.insert(at, 1, "=[]\n\r;\0\x82-9"[below(10)]);
                    break;
                case 2:
                    bytes.erase(at, 1 + below(16));
                    break;
                case 3:
                    bytes.insert(at, bytes.substr(below(bytes.size()), below(64)));
                    break;
                default:
                    bytes.resize(at);
                    break;
            }
        }
        WriteBytes(folder.File("poterima.ini"), bytes);
        auto book = std::make_unique<CWarrantBook>();
        if (!book->Load().ok) {  // a NUL byte: in no encoding the program reads, and kept
            ASSERT_NE(bytes.find('\0'), std::string::npos) << "round " << round;
            ASSERT_FALSE(book->Save().ok) << "round " << round;
            ASSERT_EQ(fileBytes(), bytes) << "round " << round;
            continue;
        }
        ASSERT_GE(book->m_nWarrant, 0) << "round " << round;
        ASSERT_LE(book->m_nWarrant, MAX_WARRANT) << "round " << round;
        ASSERT_TRUE(book->Save().ok) << "round " << round;
        const std::string saved = fileBytes();
        ASSERT_TRUE(LoadedBook()->Save().ok) << "round " << round;
        ASSERT_EQ(fileBytes(), saved) << "round " << round;
    }
}
