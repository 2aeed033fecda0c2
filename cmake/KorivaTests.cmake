# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers that register each kind of test with the environment it needs.

if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(WineTests)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Labels say what a test shows and what it needs (docs/testing.md), so
# that `ctest -L` and `-LE` choose. A cross build's tests also carry its
# target's: GoogleTest's discovered tests, which take only one label of
# their own, through the folder; the others, of which CTest gives the
# fixtures' none of the folder's, each.
set(KORIVA_TARGET_LABEL "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(KORIVA_TARGET_LABEL windows)
elseif(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(KORIVA_TARGET_LABEL arm64)
endif()
if(KORIVA_TARGET_LABEL)
    set_property(DIRECTORY APPEND PROPERTY LABELS ${KORIVA_TARGET_LABEL})
endif()
# koriva_labels(<test>... LABELS <label>...)
function(koriva_labels)
    cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
    set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY LABELS
        ${ARG_LABELS} ${KORIVA_TARGET_LABEL})
endfunction()

# The tests that need an X server get one of their own.
if(KORIVA_TEST_SESSIONS OR (WIN32 AND CMAKE_CROSSCOMPILING))
    find_program(XVFB Xvfb REQUIRED)
    find_program(XAUTH xauth REQUIRED)
endif()
set(KORIVA_X_SESSION ${PROJECT_SOURCE_DIR}/tests/system/harness/x_session.sh)
# The system's Python for the Python tests: the one with Debian's modules
# (pyatspi), which the user a Wayland session runs as can also run.
if(KORIVA_TEST_SESSIONS AND NOT WIN32)
    find_program(KORIVA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
endif()

# Environment every test gets; under the sanitizers any report fails it.
# Fixtures every test needs.
set(KORIVA_TEST_ENV "")
set(KORIVA_TEST_FIXTURES "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
    # The Windows tests share one private X server, which a fixture starts
    # (tests/CMakeLists.txt) on a display it finds free, and tells in this
    # build's folder.
    set(KORIVA_TEST_X_SERVER "KORIVA_X_SERVER=${PROJECT_BINARY_DIR}/x_server")
    list(APPEND KORIVA_TEST_ENV "${KORIVA_TEST_X_SERVER}")
    list(APPEND KORIVA_TEST_FIXTURES windows_display)
endif()
# The Wayland tests run in a headless compositor of their own, typed into
# by a virtual keyboard and read back through the Wayland clipboard.
if(KORIVA_TEST_WAYLAND)
    find_program(SWAY sway REQUIRED)
    find_program(WTYPE wtype REQUIRED)
    find_program(WL_PASTE wl-paste REQUIRED)
    set(KORIVA_WAYLAND_SESSION ${PROJECT_SOURCE_DIR}/tests/system/harness/wayland_session.sh)
    # Its labwc session, where Debian has labwc (13, not 12), with what
    # sets the output.
    find_program(LABWC labwc)
    if(LABWC)
        find_program(WLR_RANDR wlr-randr REQUIRED)
    endif()
endif()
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
        PROPERTIES ENVIRONMENT "${KORIVA_TEST_ENV}" FIXTURES_REQUIRED "${KORIVA_TEST_FIXTURES}"
            LABELS unit)
endfunction()

# koriva_add_qt_test(<name> SOURCES ... LIBS ... | TARGET <existing>
#                    [PLATFORM offscreen|xcb|wayland] [OUTPUT <width>x<height> <scale>]
#                    [ENVIRONMENT ...])
# Widget tests run on the offscreen platform unless they need a real X
# server, in which case they run on one of their own, or a Wayland
# compositor, in which case they run in a headless sway session of their
# own on one OUTPUT (1920x1080 1 unless told). TARGET registers one more
# run of an existing test program, for example under another locale.
function(koriva_add_qt_test name)
    cmake_parse_arguments(ARG "" "PLATFORM;TARGET" "SOURCES;LIBS;ENVIRONMENT;OUTPUT" ${ARGN})
    if(NOT ARG_PLATFORM)
        set(ARG_PLATFORM offscreen)
    endif()
    if(NOT ARG_OUTPUT)
        set(ARG_OUTPUT 1920x1080 1)
    endif()
    if(NOT ARG_TARGET)
        set(ARG_TARGET ${name})
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test koriva_warnings)
    endif()
    # The platform goes on the command line as well: Wine does not pass
    # QT_* variables on to Windows programs.
    if(ARG_PLATFORM STREQUAL "xcb")
        add_test(NAME ${name}
            COMMAND ${KORIVA_X_SESSION} $<TARGET_FILE:${ARG_TARGET}> -platform xcb)
        koriva_labels(${name} LABELS widget x11)
    elseif(ARG_PLATFORM STREQUAL "wayland")
        add_test(NAME ${name}
            COMMAND ${KORIVA_WAYLAND_SESSION} ${ARG_OUTPUT}
                $<TARGET_FILE:${ARG_TARGET}> -platform wayland)
        koriva_labels(${name} LABELS widget wayland)
    else()
        add_test(NAME ${name} COMMAND ${ARG_TARGET} -platform ${ARG_PLATFORM})
        koriva_labels(${name} LABELS widget)
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM};${ARG_ENVIRONMENT};${KORIVA_TEST_ENV}"
        FIXTURES_REQUIRED "${KORIVA_TEST_FIXTURES}" TIMEOUT 120)
endfunction()

# koriva_windows_display(): the tests that this folder adds with add_test
# run on the Windows tests' X server too.
function(koriva_windows_display)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_property(fixtures TEST ${test} PROPERTY FIXTURES_REQUIRED)
        if(NOT windows_display IN_LIST fixtures)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${KORIVA_TEST_X_SERVER}")
            set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED windows_display)
        endif()
    endforeach()
endfunction()
