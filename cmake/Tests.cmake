# SPDX-License-Identifier: MIT
# What every test of the build shares, decided here and nowhere else:
#  - SPIRALA_TEST_TIME_FACTOR, by which the tests' time limits and the
#    deadlines of their helpers are multiplied: 1 natively; 3 for Windows,
#    each test starting wine, whose first start in a prefix is slow; 2 in the
#    browser, the model's tests under node, the program's in the browsers; 3
#    under another emulator (the toolchain file's qemu-aarch64, under which
#    the window tests take 5 to 11 times as long). A cache value given on
#    the command line wins.
#  - spirala_time_limit(SECONDS TEST...): each TEST's time limit, SECONDS as
#    it takes natively times the factor, and the factor in its environment
#    as SPIRALA_TEST_TIME_FACTOR, where the test's helpers (tests/e2e's and
#    tests/windows' shell drivers, tests/web's Python, tests/ui/support's
#    waits) read it; spirala_time_limit_properties(VARIABLE SECONDS), the
#    same as properties for tests made later (GoogleTest's discovery).
#  - spirala_not_run(NAME REASON...): NAME, a test or a folder's tests that
#    this build leaves out, is listed by CTest as not run ("***Skipped" and
#    under "The following tests did not run"), its output the REASON, its
#    parts joined (no semicolon: CMake would take it for a list's);
#    ctest --label-regex '^not_run$' --verbose prints them all, and
#    scripts/cross --not-run TARGET lists them for a target. Called beside
#    the condition that leaves the test out.
include_guard(GLOBAL)

if(WIN32)
    set(spirala_time_factor 3)
elseif(EMSCRIPTEN)
    set(spirala_time_factor 2)
elseif(CMAKE_CROSSCOMPILING_EMULATOR)
    set(spirala_time_factor 3)
else()
    set(spirala_time_factor 1)
endif()
set(SPIRALA_TEST_TIME_FACTOR ${spirala_time_factor} CACHE STRING
    "Tests' time limits and their helpers' deadlines are multiplied by this, a whole number")
if(NOT SPIRALA_TEST_TIME_FACTOR MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "SPIRALA_TEST_TIME_FACTOR is '${SPIRALA_TEST_TIME_FACTOR}': a whole number"
                        " from 1 up")
endif()

# Why a cross build leaves out the tests that a script drives.
set(SPIRALA_STARTED_BY_PATH "a script starts the program by its path, and a cross-built program"
    " runs here only through the build's emulator (CMAKE_CROSSCOMPILING_EMULATOR): this machine"
    " has no binfmt_misc to hand it one")

function(spirala_time_limit_properties variable seconds)
    math(EXPR limit "${seconds} * ${SPIRALA_TEST_TIME_FACTOR}")
    set(${variable} TIMEOUT ${limit} ENVIRONMENT_MODIFICATION
        SPIRALA_TEST_TIME_FACTOR=set:${SPIRALA_TEST_TIME_FACTOR} PARENT_SCOPE)
endfunction()

function(spirala_time_limit seconds)
    spirala_time_limit_properties(properties ${seconds})
    set_tests_properties(${ARGN} PROPERTIES ${properties})
endfunction()

function(spirala_not_run name)
    string(JOIN "" reason ${ARGN})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "not run: ${name}: ${reason}")
    set_tests_properties(${name} PROPERTIES LABELS not_run SKIP_RETURN_CODE 0)
endfunction()
