# SPDX-License-Identifier: MIT
# Prints the prefix of the Qt for another system that a toolchain file's
# builds find, where scripts/cross has scripts/qt-build put that Qt: the
# last of the file's CMAKE_FIND_ROOT_PATH, as each toolchain file here with
# a Qt of its own names it. Prints nothing for a file that names none (its
# builds use the system's Qt).
#
#   cmake -DTOOLCHAIN=FILE -P cmake/QtPrefix.cmake
if(NOT TOOLCHAIN)
    message(FATAL_ERROR "usage: cmake -DTOOLCHAIN=FILE -P cmake/QtPrefix.cmake")
endif()
include(${TOOLCHAIN})
if(CMAKE_FIND_ROOT_PATH)
    list(GET CMAKE_FIND_ROOT_PATH -1 prefix)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${prefix})
endif()
