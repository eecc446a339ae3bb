// Windows' form of ../SmallDisk.h: no small disk can be made here (wine has no volume to mount
// and no disk quota; Windows would need a VHD and administrator rights), so every test that
// needs one skips.
#pragma once

#include <string>

class SmallDisk {
  public:
    bool Mounted() const { return false; }
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    bool MakeReadOnly() { return false; }
    bool Fill() { return false; }

  private:
    std::string m_Path;
};
