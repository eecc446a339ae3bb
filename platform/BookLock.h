// One program per book, whatever its environment: the program holds an exclusive flock on
// "<book>.lock" beside the file the book's path leads to (symbolic links followed) for as long
// as it runs. The single-instance lock (SingleInstanceLock.h) lies in a folder of the
// environment ($XDG_RUNTIME_DIR, $TMPDIR), so two programs started with different ones would
// both hold it; this lock lies beside the book itself. The kernel drops it when the process
// ends, also on a crash; a release (a normal end) also removes the file.
//
// The holder writes a contact into the file, one line (the local socket where it takes a
// request to come to the front), so that a second program on the same book can reach it.
#pragma once

#include <string>

enum class BookLockResult {
    Held,           // this process holds the book
    HeldElsewhere,  // another process holds it: this one must not write the book
    NotPossible,    // no lock file could be made or locked there (Error() says why)
};

class CBookLock {
  public:
    explicit CBookLock(const std::string& bookPath);
    ~CBookLock();
    CBookLock(const CBookLock&) = delete;
    CBookLock& operator=(const CBookLock&) = delete;

    // Takes the lock unless held already; `contact` goes into the lock file.
    BookLockResult Acquire(const std::string& contact);
    // Removes the lock file and drops the lock.
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }
    // The errno of the last NotPossible.
    int Error() const { return m_Error; }

    const std::string& LockFilePath() const { return m_Path; }
    // The contact the holder wrote (empty when there is none or it cannot be read).
    std::string HolderContact() const;

  private:
    std::string m_Path;
    int m_Fd = -1;
    int m_Error = 0;
};
