# SPDX-License-Identifier: MIT
# What building for 64-bit Windows adds, here on a Debian machine with
# mingw-w64 (cmake/toolchains/x86_64-w64-mingw32.cmake) and Qt for Windows
# (scripts/qt-build windows):
#  - where the compiler's runtime DLLs are, which Qt's DLLs and the program
#    load (SPIRALA_WINDOWS_RUNTIME);
#  - running what the build makes, the tests and GoogleTest's discovery,
#    under wine with a prefix of the build's own, those DLLs and Qt's on its
#    path and the Liberation fonts for Qt's offscreen platform: the build's
#    wine-run, which calls scripts/wine-run;
#  - the program's icon in the sizes Windows shows, rendered from the
#    desktop's SVG (cmake/Icon.cmake) and packed into an .ico with icotool:
#    Qt's SVG icon engine is not built for Windows.

# The compiler's runtime: the C++ library, the unwinder, the threads.
set(SPIRALA_WINDOWS_RUNTIME "")
set(dll_folders "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND SPIRALA_WINDOWS_RUNTIME ${path})
    get_filename_component(folder ${path} DIRECTORY)
    list(APPEND dll_folders ${folder})
endforeach()
if(NOT SPIRALA_MODEL_ONLY)
    # Qt's host tools (moc, uic, rcc) are the build machine's own Qt, of the
    # same version, where Debian installs it.
    set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose tools build for Windows")
    if(NOT QT_HOST_PATH_CMAKE_DIR)
        execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                        OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        set(QT_HOST_PATH_CMAKE_DIR ${QT_HOST_PATH}/lib/${build_multiarch}/cmake CACHE PATH
            "The CMake files of the build machine's Qt")
    endif()
    find_package(Qt6 REQUIRED COMPONENTS Core)
    get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(folder ${qt_core} DIRECTORY)
    list(APPEND dll_folders ${folder})
endif()
list(REMOVE_DUPLICATES dll_folders)
string(REPLACE ";" ":" dll_path "${dll_folders}")
include(${CMAKE_CURRENT_LIST_DIR}/ProgramData.cmake)
spirala_liberation_fonts(font_folder)

# The build's launcher, wine-run in the build folder: PROGRAM [ARGUMENT...].
find_program(SPIRALA_WINE NAMES wine64 wine REQUIRED)
# wine's server, which ends a prefix's processes: Debian keeps it off PATH.
find_program(SPIRALA_WINESERVER wineserver PATHS /usr/lib/wine REQUIRED)
# Both for the shell, sourced by what drives wine beside the tests: the
# prefix's first start (scripts/cross) and the Windows end-to-end tests.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-tools.sh CONTENT [[# shellcheck shell=sh
wine='@SPIRALA_WINE@'
wineserver='@SPIRALA_WINESERVER@'
]] @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run CONTENT [[#!/bin/sh
exec '@PROJECT_SOURCE_DIR@/scripts/wine-run' '@CMAKE_BINARY_DIR@/wineprefix' '@dll_path@' '@font_folder@' '@SPIRALA_WINE@' "$@"
]] @ONLY)
file(CHMOD ${CMAKE_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# The program's name as Windows shows it (the version information, the
# Start menu, the installed programs), its desktop entry's, and its
# copyright, the licence's line.
spirala_desktop_name(SPIRALA_WINDOWS_TITLE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SPIRALA_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1
     ENCODING UTF-8)

# spirala_windows_icon(PNGS ICO): the program's icon as PNG files of the
# sizes a window, Explorer and the taskbar ask for (PNGS, a list,
# cmake/Icon.cmake), and as one .ico of those up to 256 pixels, Windows'
# largest (ICO), which the target windows_icon makes for users in other
# folders.
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)
function(spirala_windows_icon pngs_var ico_var)
    find_program(SPIRALA_ICOTOOL icotool REQUIRED)
    spirala_icon_pngs(pngs)
    set(ico_pngs "")
    foreach(png ${pngs})
        get_filename_component(side ${png} NAME_WE)
        if(side LESS_EQUAL 256)
            list(APPEND ico_pngs ${png})
        endif()
    endforeach()
    set(ico ${CMAKE_BINARY_DIR}/icon/${SPIRALA_APP_ID}.ico)
    add_custom_command(OUTPUT ${ico} COMMAND ${SPIRALA_ICOTOOL} -c -o ${ico} ${ico_pngs}
                       DEPENDS ${ico_pngs} VERBATIM)
    add_custom_target(windows_icon DEPENDS ${ico})
    set(${pngs_var} ${pngs} PARENT_SCOPE)
    set(${ico_var} ${ico} PARENT_SCOPE)
endfunction()
