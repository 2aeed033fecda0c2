# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows test programs built on Linux run under Wine: CTest starts each one
# through a generated wrapper (the cross-compiling emulator), and GoogleTest
# is built from Debian's sources with the cross compiler.

find_program(KORIVA_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KORIVA_WINE NAMES wine64 wine REQUIRED)
# Its server, which tests wait for until every Windows process has ended.
get_filename_component(koriva_wine_dir "${KORIVA_WINE}" DIRECTORY)
find_program(KORIVA_WINESERVER NAMES wineserver wineserver64 PATHS ${koriva_wine_dir}
    NO_DEFAULT_PATH REQUIRED)

include(WindowsDlls)
koriva_windows_dll_dirs(koriva_test_dll_dirs)
set(KORIVA_WINEPATH "")
foreach(dir IN LISTS koriva_test_dll_dirs)
    string(REPLACE "/" "\\\\" dir "Z:${dir}")
    list(APPEND KORIVA_WINEPATH "${dir}")
endforeach()
set(KORIVA_WINEPREFIX "${PROJECT_BINARY_DIR}/wineprefix")
# Windows' own font for every system text, which each new prefix gets.
set(KORIVA_WINE_SYSTEM_FONT "${CMAKE_CURRENT_LIST_DIR}/wine-system-font.sh")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
set(KORIVA_WINE_RUN "${PROJECT_BINARY_DIR}/wine-run")
# Every executable made from here on runs through it in CTest.
set(CMAKE_CROSSCOMPILING_EMULATOR "${KORIVA_WINE_RUN}")

set(KORIVA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KORIVA_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Not our code: it gets none of our warnings, and its own are not ours to
# fail on.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
