# SPDX-License-Identifier: MIT
# 64-bit Windows, cross-built with mingw-w64's POSIX-threads compiler
# (g++-mingw-w64-x86-64-posix). Libraries and packages are looked for under
# the compiler's own prefix, /usr/x86_64-w64-mingw32 (GoogleTest, built from
# its sources), and under Qt for Windows's, /opt/qt6-windows (made by
# scripts/qt-build windows with this file); programs are the build machine's, Qt's
# host tools among them. Running what is built, under wine, is the project's
# business (cmake/Windows.cmake), not the toolchain's: scripts/qt-build
# builds Qt with this file, and keys its cache by what the file says, its
# comments left out.
#
#   cmake -S . -B build-windows -DQT_HOST_PATH=/usr \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 /opt/qt6-windows)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
