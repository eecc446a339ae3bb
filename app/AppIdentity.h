// The names under which the program is known to the desktop: one reverse-DNS id for the
// desktop entry, the icon, the AppStream metadata and the Wayland app id, and the X11 window
// class that the desktop entry's StartupWMClass names. The build writes the same values into
// the installed files (app/desktop/CMakeLists.txt).
#pragma once

inline constexpr char kApplicationId[] = "jp.poterima.Simulator";
inline constexpr char kApplicationName[] = "poterima";  // the executable; X11 WM_CLASS
inline constexpr char kApplicationVersion[] = "0.61";
