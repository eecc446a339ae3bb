// What a save must never do to the file it replaces: overwrite a protected file, turn a link
// into a plain file, or change a byte of a line the book does not own; and what a load says
// when the file exists but cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "BookTestSupport.h"
#include "StoredBook.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::unique_ptr<CWarrantBook> BookNamed(const std::vector<std::string>& names) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    for (const std::string& name : names) {
        book->InsertAt(book->m_nWarrant, FilledWarrant(name, book->m_nWarrant));
    }
    return book;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Runs `check` in a child that has given up root for the nobody user; the child's exit code
// (0 when every check held). Only root can do this: -1 otherwise.
int RunAsNobody(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(!dropped ? 2 : check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

}  // namespace

// ---- protected files ------------------------------------------------------------------------

TEST_F(SettingsFileTest, FileWithoutWritePermissionIsNeverReplaced) {
    for (const mode_t mode : {0444, 0400, 0555}) {
        ASSERT_TRUE(BookNamed({"A"})->Save().ok);
        ASSERT_EQ(chmod(SettingsPath().c_str(), mode), 0);
        const std::string before = FileBytes();

        const SaveResult result = BookNamed({"changed"})->Save();
        EXPECT_FALSE(result.ok) << std::oct << mode;
        EXPECT_EQ(result.errorCode, EACCES) << std::oct << mode;
        EXPECT_EQ(result.error, "Permission denied");
        EXPECT_EQ(FileBytes(), before) << std::oct << mode;
        EXPECT_EQ(ModeOf(SettingsPath()), mode);
        EXPECT_EQ(NamesIn(m_Folder.Path()), std::vector<std::string>{"poterima.ini"});
        ASSERT_EQ(chmod(SettingsPath().c_str(), 0644), 0);
    }
}

TEST_F(SettingsFileTest, AnotherUsersFileIsNotReplacedFromAFolderAnyoneMayWrite) {
    ASSERT_TRUE(BookNamed({"A"})->Save().ok);
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0644), 0);
    ASSERT_EQ(chmod(m_Folder.Path().c_str(), 0777), 0);
    const std::string before = FileBytes();
    const int exit = RunAsNobody([] {
        const SaveResult result = BookNamed({"changed"})->Save();
        return !result.ok && result.errorCode == EACCES;
    });
    if (exit == -1) {
        GTEST_SKIP() << "needs root to drop to another user";
    }
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(FileBytes(), before);
}

// ---- links ----------------------------------------------------------------------------------

TEST_F(SettingsFileTest, SaveWritesThroughSymbolicLinks) {
    fs::create_directory(m_Folder.File("real"));
    const std::string target = m_Folder.File("real/x.ini");
    struct Case {
        const char* what;
        std::string linkText;  // what poterima.ini points at
        std::string hop;       // a link between the two, if any ("" for none)
    };
    const Case cases[] = {
        {"relative link", "real/x.ini", ""},
        {"absolute link", target, ""},
        {"link to a link", "hop.ini", "real/x.ini"},
    };
    for (const Case& c : cases) {
        fs::remove(SettingsPath());
        fs::remove(m_Folder.File("hop.ini"));
        WriteBytes(target, "; mine\n");
        if (!c.hop.empty()) {
            fs::create_symlink(c.hop, m_Folder.File("hop.ini"));
        }
        fs::create_symlink(c.linkText, SettingsPath());

        ASSERT_TRUE(BookNamed({"A", "B"})->Save().ok) << c.what;
        EXPECT_TRUE(fs::is_symlink(SettingsPath())) << c.what;
        EXPECT_EQ(fs::read_symlink(SettingsPath()), c.linkText) << c.what;
        EXPECT_TRUE(ReadBytes(target).starts_with("; mine\n[Window]\n")) << c.what;
        EXPECT_EQ(LoadedBook()->m_nWarrant, 2) << c.what;
        EXPECT_EQ(NamesIn(m_Folder.File("real")), std::vector<std::string>{"x.ini"}) << c.what;
    }
}

TEST_F(SettingsFileTest, LinkToAFileNotYetMadeCreatesTheTarget) {
    fs::create_symlink("later.ini", SettingsPath());
    ASSERT_TRUE(BookNamed({"A"})->Save().ok);
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    EXPECT_TRUE(ReadBytes(m_Folder.File("later.ini")).starts_with("[Window]\n"));
}

TEST_F(SettingsFileTest, LinkLoopFailsAndLeavesTheLinks) {
    fs::create_symlink("b.ini", SettingsPath());
    fs::create_symlink("poterima.ini", m_Folder.File("b.ini"));
    const SaveResult result = BookNamed({"A"})->Save();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, ELOOP);
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    EXPECT_TRUE(fs::is_symlink(m_Folder.File("b.ini")));
}

TEST_F(SettingsFileTest, ProtectedLinkTargetIsNotReplaced) {
    WriteBytes(m_Folder.File("x.ini"), "[Window]\nWinX=7\n");
    ASSERT_EQ(chmod(m_Folder.File("x.ini").c_str(), 0444), 0);
    fs::create_symlink("x.ini", SettingsPath());
    EXPECT_EQ(BookNamed({"A"})->Save().errorCode, EACCES);
    EXPECT_EQ(ReadBytes(m_Folder.File("x.ini")), "[Window]\nWinX=7\n");
}

// ---- lines the book does not own --------------------------------------------------------------

TEST_F(SettingsFileTest, ForeignLinesKeepTheirBytesWhileTheFileChangesEncoding) {
    const std::string foreign =
        "; Caf\xE9 \xFF memo\n"              // not valid CP932, nor UTF-8
        "[Notes]\nText=\x83\x81\x83\x82\n";  // "メモ" in CP932
    const std::string staleUtf8 = "[Warrant005]\nName=\xF0\x9F\x9A\x80\n";  // "🚀", past the count
    WriteFile(foreign + staleUtf8);

    auto book = BookNamed({"ロケット🚀", "株"});
    ASSERT_TRUE(book->Save().ok);
    std::string file = FileBytes();
    EXPECT_TRUE(file.starts_with(std::string(kUtf8Bom) + foreign + staleUtf8)) << file;
    EXPECT_NE(file.find("Name=ロケット🚀\n"), std::string::npos);
    EXPECT_NE(file.find("Name=株\n"), std::string::npos);
    EXPECT_EQ(LoadedBook()->m_Warrant[0].m_Name, "ロケット🚀");

    // Names CP932 can write again: back to CP932, and still not a foreign byte changed.
    book->m_Warrant[0].m_Name = "ロケット";
    ASSERT_TRUE(book->Save().ok);
    file = FileBytes();
    EXPECT_TRUE(file.starts_with(foreign + staleUtf8)) << file;
    EXPECT_NE(file.find("Name=\x83\x8D\x83\x50\x83\x62\x83\x67\n"), std::string::npos);  // ロケット
    EXPECT_NE(file.find("Name=\x8A\x94\n"), std::string::npos);                          // 株
    auto loaded = LoadedBook();
    EXPECT_EQ(loaded->m_Warrant[0].m_Name, "ロケット");
    EXPECT_EQ(loaded->m_Warrant[1].m_Name, "株");
}

// ---- line ends --------------------------------------------------------------------------------

// A lone carriage return ends a line, as Windows' profile functions have it; whatever the
// ends, load, save, load and save again give the same book and the same bytes.
TEST_F(SettingsFileTest, LoneCarriageReturnsEndLinesAndTheRoundTripIsStable) {
    struct Case {
        const char* what;
        std::string bytes;
        int count;
        const char* firstName;
    };
    const Case cases[] = {
        {"CR inside a name", "[Warrant]\nnWarrant=1\n[Warrant000]\nName=ab\rcd\n", 1, "ab"},
        {"CR only file", "[Window]\rWinX=3\r[Warrant]\rnWarrant=1\r[Warrant000]\rName=A\r", 1, "A"},
        {"CR before CRLF", "[Warrant]\r\r\nnWarrant=1\r\n[Warrant000]\r\nName=B\r\r\n", 1, "B"},
        {"ends mixed", "[Warrant]\nnWarrant=2\r\n[Warrant000]\rName=C\n[Warrant001]\r\n", 2, "C"},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        auto first = LoadedBook();
        EXPECT_EQ(first->m_nWarrant, c.count) << c.what;
        EXPECT_EQ(first->m_Warrant[0].m_Name, c.firstName) << c.what;
        ASSERT_TRUE(first->Save().ok) << c.what;
        const std::string saved = FileBytes();

        auto second = LoadedBook();
        EXPECT_EQ(StoredDifferences(*first, *second), std::vector<std::string>{}) << c.what;
        ASSERT_TRUE(second->Save().ok) << c.what;
        EXPECT_EQ(FileBytes(), saved) << c.what;
    }
    // The line after a lone CR is a line of its own, kept as it was.
    WriteFile("[Warrant]\nnWarrant=1\n[Warrant000]\nName=ab\rcd\n");
    ASSERT_TRUE(LoadedBook()->Save().ok);
    EXPECT_NE(FileBytes().find("Name=ab\rcd\n"), std::string::npos);
    EXPECT_EQ(LoadedBook()->m_WinX, 1);
}

// ---- unreadable files -------------------------------------------------------------------------

TEST_F(SettingsFileTest, LoadSaysWhyAnExistingFileCouldNotBeRead) {
    fs::create_directory(SettingsPath());
    auto book = std::make_unique<CWarrantBook>();
    const LoadResult result = book->Load();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, EISDIR);
    EXPECT_EQ(result.error, "Is a directory");
    EXPECT_EQ(book->m_nWarrant, 0);
    fs::remove(SettingsPath());

    EXPECT_TRUE(book->Load().ok);  // no file at all is a first start, not a failure
}

TEST_F(SettingsFileTest, FileThisUserMayNotReadFailsTheLoadAndTheSave) {
    ASSERT_TRUE(BookNamed({"A"})->Save().ok);
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0600), 0);
    ASSERT_EQ(chmod(m_Folder.Path().c_str(), 0777), 0);
    const std::string before = FileBytes();
    const int exit = RunAsNobody([] {
        auto book = std::make_unique<CWarrantBook>();
        const LoadResult loaded = book->Load();
        return !loaded.ok && loaded.errorCode == EACCES && !book->Save().ok;
    });
    if (exit == -1) {
        GTEST_SKIP() << "needs root to drop to another user";
    }
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(FileBytes(), before);
}

// ---- files in UTF-16LE, and files in no encoding the program reads ---------------------------

namespace {

// A text as UTF-16LE bytes with their byte-order mark, as Windows writes a "Unicode" INI file.
std::string Utf16LeFile(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

// A book kept by Windows' profile functions in a "Unicode" INI file: it loads, its saves stay
// UTF-16LE with the mark, and every line the book does not write keeps its bytes.
TEST_F(SettingsFileTest, AUtf16LeFileLoadsAndStaysUtf16LeWithItsForeignLines) {
    const std::u16string comment = u"; 自分のメモ ①\r\n";
    const std::u16string notes = u"[Notes]\r\nremember=髙島屋 ～\r\n";
    WriteFile(Utf16LeFile(comment +
                          u"[Window]\r\nWinX=55\r\n[Warrant]\r\nnWarrant=1\r\n"
                          u"[Warrant000]\r\nName=トヨタ コール\r\nStrikePrice=1100.000000\r\n" +
                          notes));
    auto book = LoadedBook();
    ASSERT_EQ(book->m_nWarrant, 1);
    EXPECT_EQ(book->m_WinX, 55);
    EXPECT_EQ(book->m_Warrant[0].m_Name, "トヨタ コール");
    EXPECT_EQ(book->m_Warrant[0].m_StrikePrice, 1100.0);

    book->m_Warrant[0].m_Name = "ロケット🚀";  // a pair of surrogates in UTF-16
    ASSERT_TRUE(book->Save().ok);
    const std::string saved = FileBytes();
    ASSERT_TRUE(saved.starts_with("\xFF\xFE"));
    EXPECT_TRUE(saved.substr(2).starts_with(Utf16LeFile(comment).substr(2)));
    EXPECT_NE(saved.find(Utf16LeFile(notes).substr(2)), std::string::npos);
    EXPECT_NE(saved.find(Utf16LeFile(u"Name=ロケット\U0001F680\r\n").substr(2)), std::string::npos);
    EXPECT_EQ(saved.find("Name=\xE3"), std::string::npos);  // no UTF-8 among the UTF-16
    EXPECT_EQ(LoadedBook()->m_Warrant[0].m_Name, "ロケット🚀");
}

// A file in none of the program's encodings fails the load with EILSEQ, and no save replaces it.
TEST_F(SettingsFileTest, AFileInNoEncodingTheProgramReadsIsNeverWrittenOver) {
    std::string utf16be = "\xFE\xFF";
    for (const char c : std::string("[Warrant]\r\nnWarrant=1\r\n")) {
        utf16be += '\0';
        utf16be += c;
    }
    const std::string withoutMark = Utf16LeFile(u"[Warrant]\r\nnWarrant=1\r\n").substr(2);
    const std::string oddByte = Utf16LeFile(u"[Warrant]\r\n") + "x";
    const std::string loneSurrogate = Utf16LeFile(u"[Warrant]\r\nName=") + "\x3D\xD8";
    const std::string nulBytes(
        "[Window]\0\nWinX=\0"
        "7\n[Warrant]\nnWarrant=1\0\n",
        40);
    for (const std::string& bytes : {utf16be, withoutMark, oddByte, loneSurrogate, nulBytes}) {
        WriteFile(bytes);
        auto book = std::make_unique<CWarrantBook>();
        const LoadResult loaded = book->Load();
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.errorCode, EILSEQ);
        EXPECT_EQ(book->m_nWarrant, 0);
        book->InsertAt(0, FilledWarrant("new", 1));
        EXPECT_FALSE(book->Save().ok);
        EXPECT_EQ(FileBytes(), bytes);
    }
}
