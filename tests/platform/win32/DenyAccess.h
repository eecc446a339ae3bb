// Takes rights on a file or folder away from everyone with an ACL entry, as Program Files or a
// locked-down share does. Whether the system enforces it is the test's own question (wine does
// not).
#pragma once

#include <windows.h>

#include <aclapi.h>

#include <string>

#include "TempFolder.h"

inline bool DenyEveryone(const std::string& path, DWORD rights) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0,
                                    &everyone)) {
        return false;
    }
    EXPLICIT_ACCESSW deny{};
    deny.grfAccessPermissions = rights;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    deny.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    PACL acl = nullptr;
    std::wstring wide = PathOf(path).wstring();
    const bool done =
        ::SetEntriesInAclW(1, &deny, nullptr, &acl) == ERROR_SUCCESS &&
        ::SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, acl, nullptr) == ERROR_SUCCESS;
    ::LocalFree(acl);
    ::FreeSid(everyone);
    return done;
}
