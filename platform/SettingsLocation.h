// Where the settings file lies. A copy of the program in a folder the user can write (a
// portable copy, the build folder) keeps the file beside the executable, named after it; a
// program installed where the user cannot write keeps it in the user's configuration folder,
// and reads the file beside the executable while its own does not exist yet, so that a book
// kept there before carries over to the first save.
#pragma once

#include <functional>
#include <string>

#include "FileResult.h"

struct SettingsLocation {
    std::string path;      // the file read and written
    std::string seedPath;  // read in its place while `path` does not exist; empty when none
};

// Decides whether files can be created and replaced in a folder.
using FolderWritableCheck = std::function<bool(const std::string& folder)>;

// The system lets this process write the folder (access), and its mode bits give someone a
// write permission. The mode bits count as well because root may write anywhere: a folder
// made read-only with chmod a-w is not one to keep files in, whoever runs the program.
bool IsFolderWritable(const std::string& folder);

// "<configHome>/poterima/poterima.ini", or "<home>/.config/poterima/poterima.ini" when
// configHome is not an absolute path (the XDG rule) or is there but no folder; empty when
// neither can be used.
std::string UserSettingsPath(const char* configHome, const char* home);
// The same for this process's environment (XDG_CONFIG_HOME, HOME).
std::string UserSettingsPath();

// An installed program: the executable beside ../share/poterima/, the layout of cmake --install
// and of the Debian package.
bool IsInstalledLayout(const std::string& executablePath);

// Beside the executable when its folder can be written and it is not an installed program (a
// build tree, a portable folder), or when there is no user folder to go to; else the user's
// file, seeded from the one beside the executable. An installed program keeps the book in the
// user's folder even where it could write beside itself (run by root, a prefix of one's own).
SettingsLocation ChooseSettingsLocation(const std::string& executablePath,
                                        const std::string& userSettingsPath,
                                        const FolderWritableCheck& isWritable = IsFolderWritable);

// The rule for the running executable and this process's environment.
SettingsLocation ThisProgramsSettingsLocation();

// Makes the folders above a settings file (mode 0700, as the XDG rule asks for a
// configuration folder). On failure, the reason of the step that failed.
FileResult CreateFoldersFor(const std::string& filePath);

// $XDG_CONFIG_HOME when it names something that is there but is no folder (a file): unusable,
// so the user's settings go to ~/.config instead (UserSettingsPath). Empty otherwise.
std::string UnusableConfigHome();
