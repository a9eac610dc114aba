# SPDX-License-Identifier: MIT
# add_x_session_test(NAME name TIMEOUT seconds [COST cost] [LABELS label...]
#                    [FIXTURES_REQUIRED fixture...] COMMAND command...)
# A test that drives an X session of its own: the program on Xvfb with
# openbox, with real input against deadlines; TIMEOUT is its time limit
# natively (spirala_time_limit, cmake/Tests.cmake). Such tests may run beside the
# offscreen tests (make test runs several tests at a time), but one at a
# time among themselves, since a second session's load could push one past
# its deadlines: each holds the lock x_session while it runs. They are
# labelled e2e, and LABELS besides.
include_guard(GLOBAL)

function(add_x_session_test)
    cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;TIMEOUT;COST"
                          "LABELS;FIXTURES_REQUIRED;COMMAND")
    if(NOT test_NAME OR NOT test_TIMEOUT OR NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_x_session_test needs NAME, TIMEOUT and COMMAND, and takes"
                            " COST, LABELS and FIXTURES_REQUIRED besides: ${ARGV}")
    endif()
    add_test(NAME ${test_NAME} COMMAND ${test_COMMAND})
    set(labels e2e ${test_LABELS})
    set_tests_properties(${test_NAME} PROPERTIES LABELS "${labels}" RESOURCE_LOCK x_session)
    spirala_time_limit(${test_TIMEOUT} ${test_NAME})
    if(DEFINED test_COST)
        set_tests_properties(${test_NAME} PROPERTIES COST ${test_COST})
    endif()
    if(test_FIXTURES_REQUIRED)
        set_tests_properties(${test_NAME} PROPERTIES FIXTURES_REQUIRED "${test_FIXTURES_REQUIRED}")
    endif()
endfunction()
