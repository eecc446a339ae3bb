/*
 * Maps an errno value to a resource id first and loads the text afterwards, so several codes can
 * share one sentence.
 */
#include "FileFailureReason.h"

#include <cerrno>

#include "Resources.h"

namespace {

// 0 means that the code has no sentence of its own, so no case may return a resource whose id is
// 0.
int ReasonString(int errorCode) {
    switch (errorCode) {
        case EACCES:
        case EPERM:
            return IDS_REASON_NO_PERMISSION;
        case ENOSPC:
#ifdef EDQUOT  // no disk quotas in Windows' C library
        case EDQUOT:
#endif
        case EFBIG:
            return IDS_REASON_DISK_FULL;
        case EROFS:
            return IDS_REASON_READ_ONLY;
        case ENOENT:
            return IDS_REASON_NO_FOLDER;
        case EISDIR:
            return IDS_REASON_FOLDER_IN_THE_WAY;
        case ELOOP:
            return IDS_REASON_LINK_LOOP;
        case ENOTDIR:
            return IDS_REASON_NOT_A_FOLDER;
        case ENAMETOOLONG:
            return IDS_REASON_NAME_TOO_LONG;
        case EIO:
            return IDS_REASON_DEVICE_ERROR;
        case EBUSY:
        case ETXTBSY:
            return IDS_REASON_BUSY;
        case EMFILE:
        case ENFILE:
            return IDS_REASON_TOO_MANY_FILES;
        case EILSEQ:  // a settings file in no encoding the program reads
            return IDS_REASON_UNKNOWN_ENCODING;
        default:
            return 0;
    }
}

}  // namespace

QString FileFailureReason(const FileResult& result) {
    const int id = ReasonString(result.errorCode);
    // The fallback puts the number into the text: EINVAL has no case above, so it gives
    // IDS_REASON_OTHER with EINVAL's value in place of its placeholder.
    return id != 0 ? LoadResString(id) : LoadResString(IDS_REASON_OTHER).arg(result.errorCode);
}
