// A small file system of its own (a 64 KiB tmpfs) for tests of a full disk. Mounting needs
// root and a system that allows it; where it cannot be had, Mounted() is false and the test
// skips (GTEST_SKIP) rather than fail.
#pragma once

#ifdef _WIN32
#include "win32/SmallDisk.h"  // Windows' own form
#else

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <string>
#include <vector>

class SmallDisk {
  public:
    SmallDisk() {
        std::string pattern = TempBase() + "/poterima-disk-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        m_Path = pattern;
        m_Mounted = ::geteuid() == 0 && ::mount("tmpfs", m_Path.c_str(), "tmpfs",
                                                MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (m_Mounted) {
            ::umount2(m_Path.c_str(), MNT_DETACH);
        }
        if (!m_Path.empty()) {
            ::rmdir(m_Path.c_str());
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_Mounted; }
    // Why a test cannot have the disk, for its skip.
    static const char* Unavailable() { return "needs root to mount a small tmpfs"; }
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

    // Remounts the file system read-only: every write then fails with EROFS.
    bool MakeReadOnly() {
        return m_Mounted && ::mount("tmpfs", m_Path.c_str(), "tmpfs",
                                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    // Takes every byte left with a file of its own: after this, any write fails with ENOSPC.
    bool Fill() {
        const int fd = ::open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        const std::vector<char> block(512, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

  private:
    static std::string TempBase() {
        const char* tmp = std::getenv("TMPDIR");
        return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    }

    std::string m_Path;
    bool m_Mounted = false;
};

#endif  // _WIN32
