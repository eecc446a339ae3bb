/*
 * Picks the settings file's path by weighing the place beside the executable against the user's
 * own. The running program's paths enter through ThisProgramsSettingsLocation; callers of
 * ChooseSettingsLocation can supply other paths and another writability check.
 */
#include "SettingsLocation.h"

#include "ExecutablePath.h"
#include "FilePermissions.h"

SettingsLocation ChooseSettingsLocation(const std::string& executablePath,
                                        const std::string& userSettingsPath,
                                        const FolderWritableCheck& isWritable) {
    const std::string beside = SettingsPathForExecutable(executablePath);
    if (userSettingsPath.empty() ||
        (!IsInstalledLayout(executablePath) && isWritable(FolderOf(beside)))) {
        return {beside, {}};
    }
    return {userSettingsPath, beside};
}

SettingsLocation ThisProgramsSettingsLocation() {
    return ChooseSettingsLocation(GetExecutablePath(), UserSettingsPath());
}

std::string SettingsPathForExecutable(const std::string& executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1;  // npos + 1 == 0
    const std::size_t dot = executablePath.rfind('.');
    // A dot in a folder name is no extension: in "/opt/my.app/run" the dot is at 7 and the name
    // starts at 12, giving "/opt/my.app/run.ini".
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return executablePath.substr(0, hasExtension ? dot : executablePath.size()) + ".ini";
}
