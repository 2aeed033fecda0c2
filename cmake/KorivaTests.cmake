# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers that register each kind of test with the environment it needs.

if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(WineTests)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Environment every test gets; under the sanitizers any report fails it.
set(KORIVA_TEST_ENV "")
if(KORIVA_SANITIZE)
    list(APPEND KORIVA_TEST_ENV
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# koriva_program_tests(<test>...): tests that start the program and look
# for its window get its title and version, as the build has them, and the
# sample line with its rows.
function(koriva_program_tests)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
        "KORIVA_WINDOW_TITLE=${KORIVA_WINDOW_TITLE}" "KORIVA_VERSION=${PROJECT_VERSION}"
        "KORIVA_SAMPLE=${KORIVA_SAMPLE}")
endfunction()

# koriva_add_gtest(<name> SOURCES ... LIBS ...)
function(koriva_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main koriva_warnings)
    # Listed when the tests run, so a cross build needs no emulator to build.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${KORIVA_TEST_ENV}")
endfunction()

# koriva_add_qt_test(<name> SOURCES ... LIBS ... | TARGET <existing>
#                    [PLATFORM offscreen|xcb] [ENVIRONMENT ...])
# Widget tests run on the offscreen platform unless they need a real X
# server, in which case they run under a private Xvfb. TARGET registers one
# more run of an existing test program, for example under another locale.
function(koriva_add_qt_test name)
    cmake_parse_arguments(ARG "" "PLATFORM;TARGET" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    if(NOT ARG_PLATFORM)
        set(ARG_PLATFORM offscreen)
    endif()
    if(NOT ARG_TARGET)
        set(ARG_TARGET ${name})
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test koriva_warnings)
    endif()
    # The platform goes on the command line as well: Wine does not pass
    # QT_* variables on to Windows programs.
    if(ARG_PLATFORM STREQUAL "xcb")
        find_program(XVFB_RUN xvfb-run REQUIRED)
        add_test(NAME ${name}
            COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${ARG_TARGET}>
                -platform xcb)
    else()
        add_test(NAME ${name} COMMAND ${ARG_TARGET} -platform ${ARG_PLATFORM})
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM};${ARG_ENVIRONMENT};${KORIVA_TEST_ENV}"
        TIMEOUT 120)
endfunction()
