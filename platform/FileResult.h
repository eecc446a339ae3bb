// What an operation on a file reports: success, or the system's error number and reason.
#pragma once

#include <string>
#include <system_error>

struct FileResult {
    bool ok = true;
    int errorCode = 0;  // the errno of the failure, 0 on success
    std::string error;  // the system's reason (without the path), empty on success
};

inline FileResult FileFailure(int error) {
    return {false, error, std::generic_category().message(error)};
}
