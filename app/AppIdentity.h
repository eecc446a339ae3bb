// The names under which the program is known to the desktop: one reverse-DNS id for the
// desktop entry, the icon, the AppStream metadata and the Wayland app id, and the executable's
// name, which is also the X11 window class that the desktop entry's StartupWMClass names. The
// id and the version come from the build (the top CMakeLists.txt), which writes the same
// values into the installed desktop files.
#pragma once

#if !defined(POTERIMA_APPLICATION_ID) || !defined(POTERIMA_VERSION)
#error "the build defines POTERIMA_APPLICATION_ID and POTERIMA_VERSION"
#endif

inline constexpr char kApplicationId[] = POTERIMA_APPLICATION_ID;
inline constexpr char kApplicationName[] = "poterima";
inline constexpr char kApplicationVersion[] = POTERIMA_VERSION;
