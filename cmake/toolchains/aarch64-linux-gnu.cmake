# SPDX-License-Identifier: MIT
# 64-bit ARM Linux, cross-built on a Debian machine with the arm64
# architecture added: g++-aarch64-linux-gnu, the libraries as :arm64 packages
# and the build machine's own Qt tools (moc, uic, rcc). Tests and GoogleTest's
# discovery run under qemu-aarch64, which finds the target's loader and
# libraries under / where multiarch installs them.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# Qt's tools are the build machine's; its libraries and headers the target's.
set(QT_HOST_PATH /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkgconf:arm64's wrapper reads the target's .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the target")
