# Cross-building for 64-bit Windows with Debian's mingw-w64 GCC, the POSIX-threads variant
# (std::thread and std::mutex need it; the win32 variant has neither in GCC 12).
# Qt comes from the prefix scripts/build-qt-windows makes: pass it as CMAKE_PREFIX_PATH, and the
# host Qt's tools (moc, rcc, uic) through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(POTERIMA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${POTERIMA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POTERIMA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${POTERIMA_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${POTERIMA_MINGW_TRIPLET}-objdump)
set(CMAKE_STRIP ${POTERIMA_MINGW_TRIPLET}-strip)

# Libraries and headers come from the mingw sysroot and the Qt prefix only, never from /usr;
# programs (the host Qt's moc and rcc among them) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${POTERIMA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A prefix given to CMake (the Qt prefix) counts as a root of its own.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# Test programs run under wine: ctest and gtest_discover_tests start them through it. Qt's own
# build runs nothing it builds, and must not make a wine prefix.
if(NOT POTERIMA_QT_BUILD)
  find_program(POTERIMA_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(POTERIMA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${POTERIMA_WINE})
  endif()
endif()
