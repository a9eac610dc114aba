# SPDX-License-Identifier: MIT
# What every package of the program says of it, whichever system it is for
# (cmake/Packaging.cmake's Debian package, cmake/WindowsPackaging.cmake's
# zip and installer): its name, vendor and summary, the build folder it is
# written into, its binaries stripped; and CPackProjectConfig.cmake, which
# cpack reads before it packs, so that the archives' time stamps are the
# last commit's.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "tým Spirála")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
