// Windows' form of ../SmallDisk.h: wine gives no small volume of its own to fill or to make
// read-only (its drives are folders of the host), so there is never a disk: the full-disk tests
// skip with Unavailable() as their reason. A real Windows with a small volume (a VHD) could.
#pragma once

#include <string>

class SmallDisk {
  public:
    bool Mounted() const { return false; }
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    bool MakeReadOnly() { return false; }
    bool Fill() { return false; }
    static const char* Unavailable() {
        return "no small volume to fill on Windows under wine (its drives are host folders)";
    }

  private:
    std::string m_Path;
};
