// The widget styles the window tests hold the program to: Qt's own two everywhere, and the
// desktop's own where the platform has them (GNOME's Adwaita on Linux, the native style on
// Windows, which has no Adwaita).
#pragma once

#include <array>

#ifdef _WIN32
inline constexpr std::array<const char*, 3> kDesktopStyles{"Fusion", "Windows", "WindowsVista"};
#else
inline constexpr std::array<const char*, 4> kDesktopStyles{"Fusion", "Windows", "Adwaita",
                                                           "Adwaita-Dark"};
#endif
