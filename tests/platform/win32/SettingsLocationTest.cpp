// Where the book lies on Windows: beside the exe when its folder takes a new file, else
// %APPDATA%\poterima\poterima.ini, seeded from beside.
#include "SettingsLocation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DenyAccess.h"
#include "TempFolder.h"

namespace {

// Gives the W functions and the wide environment calls UTF-16, so that a folder such as 山田
// survives the conversion.
std::wstring Wide(const std::string& utf8) {
    return PathOf(utf8).wstring();
}

// Asks the system itself by creating a file, independently of IsFolderWritable, so that a test can
// tell an unenforced ACL from a wrong answer. The probe deletes itself when its handle closes.
// CREATE_NEW also fails if probe.txt already exists, which would read as not writable.
bool CanMakeAFileIn(const std::string& folder) {
    const std::wstring probe = Wide(folder + "/probe.txt");
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    // Only the pointer to the name is kept, so it must outlive the object, as a literal does. The
    // old value is copied, because the next change of the environment may invalidate what _wgetenv
    // returned.
    ScopedEnvironment(const wchar_t* name, const std::wstring& value) : m_Name(name) {
        if (const wchar_t* old = ::_wgetenv(name)) {
            m_Old = old;
            m_HadOld = true;
        }
        ::_wputenv_s(name, value.c_str());
    }
    // An empty value makes _wputenv_s remove the variable, so one that was unset before is unset
    // again.
    ~ScopedEnvironment() { ::_wputenv_s(m_Name, m_HadOld ? m_Old.c_str() : L""); }

  private:
    const wchar_t* m_Name;
    std::wstring m_Old;
    bool m_HadOld = false;
};

}  // namespace

// The lambda stands in for the real folder check, so neither path has to exist. It also records
// which folder was asked about: for an exe in a drive's root that is "D:/", with its slash.
TEST(ChooseSettingsLocationWin32, BesideTheExeWhenItsFolderCanBeWrittenElseTheUsersAppData) {
    const std::string user = "C:/Users/me/AppData/Roaming/poterima/poterima.ini";
    std::string asked;
    const SettingsLocation portable =
        ChooseSettingsLocation("D:/poterima.exe", user, [&asked](const std::string& folder) {
            asked = folder;
            return true;
        });
    EXPECT_EQ(asked, "D:/");
    EXPECT_EQ(portable.path, "D:/poterima.ini");
    // Nothing to seed from, since the file beside the exe is itself the one in use.
    EXPECT_EQ(portable.seedPath, "");

    const SettingsLocation installed = ChooseSettingsLocation(
        "C:/Program Files/poterima/poterima.exe", user, [](const std::string&) { return false; });
    EXPECT_EQ(installed.path, user);
    // The book moves to the user's folder, but the file beside the exe is still named as the
    // source of its first contents.
    EXPECT_EQ(installed.seedPath, "C:/Program Files/poterima/poterima.ini");
}

TEST(UserSettingsPathWin32, IsThePoterimaFolderInAppData) {
    TempFolder folder;
    const std::string plain = folder.File("plain");
    WriteBytes(plain, "a file, not a folder");
    struct Case {
        const char* appData;
        std::string expected;
    };
    // A usable folder gets "/poterima/poterima.ini" appended with its own separators left alone,
    // hence the mixed slashes in the second case. A relative, empty, unset or non-folder value
    // gives an empty path.
    const Case cases[] = {
        {"C:/Users/me/AppData/Roaming", "C:/Users/me/AppData/Roaming/poterima/poterima.ini"},
        {"C:\\Users\\me\\AppData\\Roaming",
         "C:\\Users\\me\\AppData\\Roaming/poterima/poterima.ini"},
        {"AppData", ""},  // relative: no place of its own
        {"", ""},
        {nullptr, ""},
        {plain.c_str(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserSettingsPath(c.appData, nullptr), c.expected)
            << (c.appData ? c.appData : "(unset)");
    }
}

// %APPDATA% of a user with a Japanese name reaches the program as UTF-8, not the ANSI code page.
TEST(UserSettingsPathWin32, ReadsAppDataInUnicode) {
    TempFolder folder;
    const std::string roaming = folder.File("山田/AppData/Roaming");
    std::filesystem::create_directories(PathOf(roaming));
    // Declared after the TempFolder, so it is destroyed first and APPDATA is restored before the
    // folder object goes.
    const ScopedEnvironment appData(L"APPDATA", Wide(roaming));
    EXPECT_EQ(UserSettingsPath(), roaming + "/poterima/poterima.ini");
    EXPECT_EQ(UnusableConfigHome(), "");
}

TEST(IsFolderWritableWin32, AFolderThatTakesANewFileIsWritable) {
    TempFolder folder;
    EXPECT_TRUE(IsFolderWritable(folder.Path()));
    // Has to come before the WriteBytes below, which puts a file of the test's own into the
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));  // the check leaves nothing behind
    EXPECT_FALSE(IsFolderWritable(folder.File("missing")));
    WriteBytes(folder.File("file"), "x");
    EXPECT_FALSE(IsFolderWritable(folder.File("file")));  // not a folder
}

TEST(IsFolderWritableWin32, AFolderWhoseAclDeniesNewFilesIsNotWritable) {
    TempFolder folder;
    const std::string locked = folder.File("Program Files");
    std::filesystem::create_directory(locked);
    // On a folder, FILE_ADD_FILE is the same bit as FILE_WRITE_DATA. Deleting isn't denied, only
    // making new entries.
    ASSERT_TRUE(DenyEveryone(locked, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_DATA));
    if (CanMakeAFileIn(locked)) {
        GTEST_SKIP() << "the system does not enforce a folder's ACL (wine keeps no ACLs on files)";
    }
    EXPECT_FALSE(IsFolderWritable(locked));
    EXPECT_EQ(ChooseSettingsLocation(locked + "/poterima.exe", "C:/u/poterima.ini").path,
              "C:/u/poterima.ini");
}

TEST(CreateFoldersForWin32, MakesEveryMissingFolder) {
    TempFolder folder;
    const std::string file = folder.File("山田/AppData/poterima/poterima.ini");
    ASSERT_TRUE(CreateFoldersFor(file).ok);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(folder.File("山田/AppData/poterima"))));
    // Only the folders above the file are made; the file itself is left to whoever saves it.
    EXPECT_FALSE(std::filesystem::exists(PathOf(file)));
    EXPECT_TRUE(CreateFoldersFor(file).ok);  // already there
    WriteBytes(folder.File("plain"), "x");
    // "plain" is a file, so no folder can be made beneath it and the call must report failure.
    EXPECT_FALSE(CreateFoldersFor(folder.File("plain/poterima/poterima.ini")).ok);
}
