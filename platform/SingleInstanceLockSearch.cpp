// What the single-instance lock does the same on every platform: its life, and the search for
// its folder (the first trusted folder of the candidates that can hold the lock).
#include "SingleInstanceLock.h"

#include <utility>

SingleInstanceLock::SingleInstanceLock(std::string name) : m_Name(std::move(name)) {}

SingleInstanceLock::~SingleInstanceLock() {
    Release();
}

std::string SingleInstanceLock::LockFilePath() const {
    return m_Folder.empty() ? std::string() : m_Folder + "/" + m_Name + ".lock";
}

bool SingleInstanceLock::Acquire() {
    if (IsHeld()) {
        return true;
    }
    m_Distrusted.clear();
    m_Folder.clear();
    m_Result = LockResult::Unavailable;
    for (const auto& [folder, create] : CandidateFolders()) {
        const Trust trust = CheckFolder(folder, create);
        if (trust == Trust::Distrusted) {
            m_Distrusted.push_back(folder);
        }
        if (trust != Trust::Trusted) {
            continue;
        }
        m_Result = LockIn(folder);
        if (m_Result != LockResult::Unavailable) {
            m_Folder = folder;
            break;
        }
    }
    return m_Result == LockResult::Held;
}
