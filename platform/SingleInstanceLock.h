// Only one instance of the program runs per user: the first one holds an exclusive flock on
// "<name>.lock" in a folder that only the user can write. The kernel drops the lock when the
// process ends, also on a crash. The holder listens on a local socket beside the lock file,
// where a second start asks it to come to the front.
//
// The folder, the first that can be trusted of:
//   1. $XDG_RUNTIME_DIR, when it is the user's own (not after su into another account);
//   2. "poterima-<uid>" in $TMPDIR (else /tmp), made with mode 0700;
//   3. "$HOME/.cache/poterima", made with mode 0700.
// Trusted means: a real folder (no link), owned by the user, writable by nobody else, and
// short enough for a socket path. A private folder of (2) or (3) that exists but fails this
// (another user made it first) is passed over and reported, never obeyed.
#pragma once

#include <string>
#include <vector>

enum class LockResult {
    Held,           // this process is the first instance
    HeldElsewhere,  // another process of the user holds it
    Unavailable,    // no trusted folder could hold the lock
};

class SingleInstanceLock {
  public:
    explicit SingleInstanceLock(std::string name = "KQZbyMOL");
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process holds the lock (Result() says why not).
    bool Acquire();
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }
    LockResult Result() const { return m_Result; }

    // The lock file this object uses (empty while no folder could be had).
    std::string LockFilePath() const;
    // The local socket of the instance that holds the lock: the same folder, "<name>.socket".
    std::string SocketPath() const;
    // The private folders passed over because someone else made or may write them.
    const std::vector<std::string>& DistrustedFolders() const { return m_Distrusted; }

  private:
    enum class Trust { Trusted, Unusable, Distrusted };
    // Whether the folder may hold the lock; `create`: make it (0700) when it does not exist.
    Trust CheckFolder(const std::string& folder, bool create) const;
    // The candidate folders, in order, each with whether it is ours to create.
    std::vector<std::pair<std::string, bool>> CandidateFolders() const;
    // Opens and locks "<name>.lock" in the folder.
    LockResult LockIn(const std::string& folder);

    std::string m_Name;
    std::string m_Folder;
    std::vector<std::string> m_Distrusted;
    LockResult m_Result = LockResult::Unavailable;
    int m_Fd = -1;
};
