# SPDX-License-Identifier: MIT
# 64-bit Windows, cross-built with mingw-w64's POSIX-threads compiler
# (g++-mingw-w64-x86-64-posix). Only the model and its tests can be built so
# (-DSPIRALA_MODEL_ONLY=ON): there is no Qt for this target here. GoogleTest
# is looked for under the target's own prefix, /usr/x86_64-w64-mingw32. Tests
# and GoogleTest's discovery run under wine, quietly, with a prefix of this
# build's own.
#
#   cmake -S . -B build-windows -DSPIRALA_MODEL_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime linked in, so that a test is one .exe that wine runs
# without mingw's DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# wine64 where the release still names it so (Debian 12), wine otherwise.
find_program(SPIRALA_WINE NAMES wine64 wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                                  ${SPIRALA_WINE})
# Each test starts wine, and the first start of a prefix takes about 12 s.
set(SPIRALA_TEST_TIME_FACTOR 3 CACHE STRING "Tests' time limits are multiplied by this")
