#include "ProfileFile.h"

namespace {
std::string& BoundPath() {
    static std::string path;
    return path;
}
}  // namespace

void SetProfileFilePath(const std::string& path) {
    BoundPath() = path;
}

const std::string& GetProfileFilePath() {
    return BoundPath();
}
