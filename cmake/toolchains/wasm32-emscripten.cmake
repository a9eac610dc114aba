# SPDX-License-Identifier: MIT
# WebAssembly, for the browser: Debian's emscripten with Qt for WebAssembly
# (made by scripts/qt-build wasm into SPIRALA_WASM_QT, /opt/qt6-wasm unless
# the environment says otherwise). Qt's own toolchain file does the work: it
# loads emscripten's and adds Qt's prefix to where packages are looked for;
# programs are the build machine's, Qt's host tools among them.
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-emscripten.cmake
if(DEFINED ENV{SPIRALA_WASM_QT})
    set(spirala_wasm_qt $ENV{SPIRALA_WASM_QT})
else()
    set(spirala_wasm_qt /opt/qt6-wasm)
endif()
# Qt's prefix last, where cmake/QtPrefix.cmake reads it for scripts/cross,
# which reads this file no further: Qt is not there yet when it asks.
list(APPEND CMAKE_FIND_ROOT_PATH ${spirala_wasm_qt})
if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()
# Qt finds emscripten through an emsdk layout, which its build left in its
# prefix; Qt reads it again when it finalizes a program, at configure time.
set(ENV{EMSDK} ${spirala_wasm_qt}/emsdk)
include(${spirala_wasm_qt}/lib/cmake/Qt6/qt.toolchain.cmake)
# Debian's Qt is patched to link no plugin into a program by default; a
# static Qt's program needs its plugins linked in, the wasm platform first.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF CACHE BOOL "Link Qt's plugins into static programs")
# Where GoogleTest, built from its sources for the browser, is installed;
# emscripten's own sysroot is read-only in Debian's package.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/wasm32-emscripten)
