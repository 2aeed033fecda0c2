# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The releases, read from NEWS.md ("## VERSION (YYYY-MM-DD)" and its "- "
# items), for the AppStream metadata and the manual page. The newest must
# be the project's version: a release is written in one place, and a
# version without its notes does not configure.
#   KORIVA_RELEASE_DATE        the newest release's date, YYYY-MM-DD
#   KORIVA_APPSTREAM_RELEASES  the <release> elements, newest first
set(koriva_news ${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${koriva_news})
file(STRINGS ${koriva_news} koriva_news_lines ENCODING UTF-8)

# Each item is written out when it ends (at the next item, heading or
# blank line), with its continuation lines joined; semicolons stand in for
# CMake's list separator meanwhile, so they may appear in the text.
string(ASCII 31 koriva_semicolon)
set(koriva_releases "")
set(koriva_item "")
macro(koriva_end_item)
    if(NOT koriva_item STREQUAL "")
        string(REPLACE "&" "&amp;" xml "${koriva_item}")
        string(REPLACE "<" "&lt;" xml "${xml}")
        string(REPLACE ">" "&gt;" xml "${xml}")
        string(REPLACE "${koriva_semicolon}" ";" xml "${xml}")
        string(APPEND koriva_appstream_${koriva_version} "          <li>${xml}</li>\n")
        set(koriva_item "")
    endif()
endmacro()
foreach(line IN LISTS koriva_news_lines)
    string(REPLACE ";" "${koriva_semicolon}" line "${line}")
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        koriva_end_item()
        set(koriva_version ${CMAKE_MATCH_1})
        set(koriva_date_${koriva_version} ${CMAKE_MATCH_2})
        set(koriva_appstream_${koriva_version} "")
        list(APPEND koriva_releases ${koriva_version})
    elseif(line MATCHES "^## ")
        message(FATAL_ERROR "${koriva_news}: \"${line}\" is not \"## VERSION (YYYY-MM-DD)\"")
    elseif(DEFINED koriva_version AND line MATCHES "^- (.*)$")
        set(koriva_text "${CMAKE_MATCH_1}")
        koriva_end_item()
        set(koriva_item "${koriva_text}")
    elseif(NOT koriva_item STREQUAL "" AND line MATCHES "^  +(.*)$")
        string(APPEND koriva_item " ${CMAKE_MATCH_1}")
    else()
        koriva_end_item()
    endif()
endforeach()
koriva_end_item()

if(NOT koriva_releases)
    message(FATAL_ERROR "${koriva_news}: no \"## VERSION (YYYY-MM-DD)\" heading")
endif()
list(GET koriva_releases 0 koriva_newest)
if(NOT koriva_newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
        "${koriva_news}: the newest release is ${koriva_newest}, the project's version "
        "${PROJECT_VERSION}; write the release's notes there")
endif()
set(KORIVA_RELEASE_DATE ${koriva_date_${koriva_newest}})

set(KORIVA_APPSTREAM_RELEASES "")
foreach(version IN LISTS koriva_releases)
    if(koriva_appstream_${version} STREQUAL "")
        message(FATAL_ERROR "${koriva_news}: release ${version} lists nothing it brought")
    endif()
    string(APPEND KORIVA_APPSTREAM_RELEASES
        "    <release version=\"${version}\" date=\"${koriva_date_${version}}\">\n"
        "      <description>\n        <ul>\n${koriva_appstream_${version}}"
        "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" KORIVA_APPSTREAM_RELEASES "${KORIVA_APPSTREAM_RELEASES}")
