# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64 (the -posix
# compilers: std::thread and std::mutex need the winpthreads threading
# model). Used by scripts/windows-qt for Qt itself and by the program's own
# Windows build; binaries built here run under Wine through the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAINER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRAINER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAINER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAINER_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TRAINER_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TRAINER_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries, headers and packages only from the MinGW sysroot and the given
# prefixes (a cross Qt among them); programs only from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TRAINER_MINGW_TRIPLE})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine's 64-bit loader (Debian has no /usr/bin/wine64).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
