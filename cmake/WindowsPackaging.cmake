# SPDX-License-Identifier: MIT
# The program for Windows as its users get it, made by `cmake --build
# build-windows --target package` (make package-windows):
#  - spirala-VERSION-win64.zip, portable: unpack it anywhere and run
#    spirala.exe from its folder;
#  - spirala-VERSION-win64-setup.exe, an installer made with NSIS: a Start
#    menu entry with the icon, an entry in the list of installed programs, an
#    uninstaller; both run silently with /S.
# Both hold what `cmake --install` installs: the program, the Qt libraries and
# plugins it loads and no others, the compiler's runtime, Qt's translations of
# its own texts, and the licences, the program's and Qt's with a note of
# where Qt's source is.

# Qt's files, from the prefix the build found Qt in.
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
install(FILES ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll
              ${SPIRALA_WINDOWS_RUNTIME}
        DESTINATION .)
# The platform the program runs on, and the style that draws its controls as
# Windows' own do.
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
install(DIRECTORY ${qt_prefix}/plugins/styles/ DESTINATION plugins/styles
        FILES_MATCHING PATTERN "*.dll")
install(DIRECTORY ${qt_prefix}/translations/ DESTINATION translations
        FILES_MATCHING PATTERN "qtbase_*.qm")
# Qt finds its plugins and translations beside the program.
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\r\nPrefix = .\r\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${qt_prefix}/licences/LGPL-3.0.txt ${qt_prefix}/licences/GPL-3.0.txt
              ${qt_prefix}/licences/Qt-SOURCE.txt
        DESTINATION licences/Qt)
# The DLLs as Debian's compilers leave them carry their symbols: the C++
# library alone is 24 MB so, 2 MB stripped.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll \${dlls})
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

include(${CMAKE_CURRENT_LIST_DIR}/PackageCommon.cmake)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "${SPIRALA_WINDOWS_TITLE}")
set(CPACK_NSIS_DISPLAY_NAME "${SPIRALA_WINDOWS_TITLE}")
set(CPACK_PACKAGE_EXECUTABLES ${PROJECT_NAME} "${SPIRALA_WINDOWS_TITLE}")
set(CPACK_NSIS_MUI_ICON ${SPIRALA_WINDOWS_ICO})
set(CPACK_NSIS_MUI_UNIICON ${SPIRALA_WINDOWS_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${PROJECT_NAME}.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${SPIRALA_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for a 64-bit program, in Unicode: the texts it shows
# and writes are Czech. (It also runs where only 64-bit programs can.)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

# The archives' time stamps from the last commit, and the installer's own name.
file(WRITE ${CMAKE_BINARY_DIR}/CPackWindowsConfig.cmake "
include(${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
if(CPACK_GENERATOR STREQUAL \"NSIS\")
    set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-setup\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindowsConfig.cmake)
include(CPack)
