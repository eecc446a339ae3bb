// A book kept in the user's folder while an older file lies beside the executable: the older
// file is the book until the first save, which starts from its lines and never changes it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>

#include "BookTestSupport.h"
#include "ProfileFile.h"
#ifndef _WIN32
#include "SmallDisk.h"
#endif

namespace {

const char kBesideFile[] =
    "; kept by hand\n"
    "[Window]\nWinX=33\nWinY=44\n"
    "[Warrant]\nnWarrant=1\n"
    "[Warrant000]\nName=Beside\nPriceL=1.000000\nPriceH=2.000000\n"
    "[Links]\nHomePage=https://example.jp/home\n";

class SeededSettings : public SettingsFileTest {
  protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteBytes(BesidePath(), kBesideFile);
        SetProfileFilePath(SettingsPath(), BesidePath());
    }
    std::string BesidePath() const { return m_Folder.File("beside.ini"); }
};

}  // namespace

TEST_F(SeededSettings, LoadsTheFileBesideWhileTheUserFileDoesNotExist) {
    auto book = LoadedBook();
    EXPECT_EQ(book->m_WinX, 33);
    ASSERT_EQ(book->m_nWarrant, 1);
    EXPECT_EQ(book->m_Warrant[0].m_Name, "Beside");
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));  // loading writes nothing
}

TEST_F(SeededSettings, TheFirstSaveStartsFromTheFileBesideAndLeavesItAlone) {
    auto book = LoadedBook();
    book->m_WinY = 55;
    book->InsertAt(1, FilledWarrant("Added", 3));
    ASSERT_TRUE(book->Save().ok);

    const std::string saved = FileBytes();
    EXPECT_EQ(saved.rfind("; kept by hand\n[Window]\nWinX=33\nWinY=55\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("[Links]\nHomePage=https://example.jp/home\n"), std::string::npos);
    EXPECT_NE(saved.find("Name=Beside\n"), std::string::npos);
    EXPECT_NE(saved.find("nWarrant=2\n"), std::string::npos);
    EXPECT_NE(saved.find("[Warrant001]\nName=Added\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(BesidePath()), kBesideFile);

    // From now on the user's file is the book, whatever happens beside the executable.
    WriteBytes(BesidePath(), "[Warrant]\nnWarrant=0\n");
    auto again = LoadedBook();
    ASSERT_EQ(again->m_nWarrant, 2);
    EXPECT_EQ(again->m_Warrant[1].m_Name, "Added");
    EXPECT_EQ(again->m_WinY, 55);
}

TEST_F(SeededSettings, AnExistingUserFileIsTheBookEvenWhenEmpty) {
    WriteFile("");
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, 0);
    EXPECT_EQ(book->m_WinX, 1);
}

// A file beside that cannot be read is told (with its path), and no empty book is written in
// the user's folder, where it would hide the file beside for good; a warrant the user stores is
// written.
TEST_F(SeededSettings, AnUnreadableFileBesideIsToldAndNotHiddenByAnEmptyBook) {
    std::filesystem::remove(BesidePath());
    std::filesystem::create_directory(BesidePath());  // read() fails on a folder, even for root
    auto book = std::make_unique<CWarrantBook>();
    const LoadResult loaded = book->Load();
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.errorCode, EISDIR);
    EXPECT_TRUE(IsReadingSeed());
    EXPECT_EQ(BoundReadPath(), BesidePath());
    EXPECT_EQ(book->m_nWarrant, 0);

    book->m_WinX = 70;
    EXPECT_TRUE(book->Save().ok);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

    book->InsertAt(0, FilledWarrant("New", 1));
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("Name=New" NEW_FILE_EOL), std::string::npos);
    EXPECT_FALSE(IsReadingSeed());
}

#ifndef _WIN32  // mode bits, root and a small tmpfs; Windows: the platform tests of ACLs
// The user's folder is made at the first save; one that cannot be made says why, not "no
// folder".
TEST_F(SeededSettings, AConfigFolderThatCannotBeMadeGivesTheRealReason) {
    const std::string parent = m_Folder.File("locked");
    std::filesystem::create_directory(parent);
    SmallDisk disk;
    int expected = EACCES;
    std::string user = parent + "/config/poterima/poterima.ini";
    if (geteuid() == 0) {
        // Root may write anywhere: a read-only file system stands in for the refusal.
        if (!disk.Mounted() || !disk.MakeReadOnly()) {
            GTEST_SKIP() << "needs a small tmpfs to mount read-only";
        }
        expected = EROFS;
        user = disk.File("config/poterima/poterima.ini");
    } else {
        ASSERT_EQ(chmod(parent.c_str(), 0555), 0);
    }
    SetProfileFilePath(user, BesidePath());
    auto book = LoadedBook();
    const SaveResult saved = book->Save();
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.errorCode, expected) << saved.error;
    chmod(parent.c_str(), 0755);
}
#endif
