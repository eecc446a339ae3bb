// Where the book's lock lies and its life, the same on every platform: beside the file the
// book's path leads to.
#include "BookLock.h"
#include "FilePermissions.h"

CBookLock::CBookLock(const std::string& bookPath) {
    const std::string file = FollowLinks(bookPath);
    m_Path = (file.empty() ? bookPath : file) + ".lock";
}

CBookLock::~CBookLock() {
    Release();
}
