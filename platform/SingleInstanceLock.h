// Only one instance of the program runs per user: the first one holds an exclusive flock on
// "<name>.lock" in $XDG_RUNTIME_DIR (else the temp folder, with the user id in the file name).
// The kernel drops the lock when the process ends, also on a crash. The holder listens on a
// local socket beside the lock file, where a second start asks it to come to the front.
#pragma once

#include <string>

class SingleInstanceLock {
  public:
    explicit SingleInstanceLock(std::string name = "KQZbyMOL");
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process holds the lock. When the lock file cannot be made for any
    // other reason the program runs as a first instance: true, without holding anything.
    bool Acquire();
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

    // The lock file this object uses.
    std::string LockFilePath() const;
    // The local socket of the instance that holds the lock: the same folder, "<name>.socket".
    std::string SocketPath() const;

  private:
    // "<name><suffix>" in the per-user runtime folder.
    std::string RuntimeFilePath(const std::string& suffix) const;

    std::string m_Name;
    int m_Fd = -1;
};
