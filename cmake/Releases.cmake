# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The releases, read from NEWS.md ("## VERSION (YYYY-MM-DD)" and its "- "
# items), for the Debian changelog, the AppStream metadata and the manual
# page. The newest must be the project's version: a release is written in
# one place, and a version without its notes does not configure.
#   KORIVA_RELEASE_DATE        the newest release's date, YYYY-MM-DD
#   KORIVA_APPSTREAM_RELEASES  the <release> elements, newest first
#   KORIVA_DEBIAN_CHANGELOG    the whole changelog
set(koriva_news ${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${koriva_news})
file(STRINGS ${koriva_news} koriva_news_lines ENCODING UTF-8)

# RFC 2822's day of the week for a date (Sakamoto's rule).
function(koriva_weekday date out)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" _ "${date}")
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${m} - 1")
    list(GET offsets ${index} offset)
    if(m LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR day "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${day} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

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
        # Debian's width: wrapped at 76 columns, continued under the text.
        string(REGEX MATCHALL "[^ ]+" words "${koriva_item}")
        set(row "  *")
        foreach(word IN LISTS words)
            string(LENGTH "${row} ${word}" width)
            if(width GREATER 76)
                string(APPEND koriva_debian_${koriva_version} "${row}\n")
                set(row "   ")
            endif()
            string(APPEND row " ${word}")
        endforeach()
        string(REPLACE "${koriva_semicolon}" ";" row "${row}")
        string(APPEND koriva_debian_${koriva_version} "${row}\n")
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
        set(koriva_debian_${koriva_version} "")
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
set(KORIVA_DEBIAN_CHANGELOG "")
set(koriva_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(version IN LISTS koriva_releases)
    if(koriva_appstream_${version} STREQUAL "")
        message(FATAL_ERROR "${koriva_news}: release ${version} lists nothing it brought")
    endif()
    set(date ${koriva_date_${version}})
    string(APPEND KORIVA_APPSTREAM_RELEASES
        "    <release version=\"${version}\" date=\"${date}\">\n"
        "      <description>\n        <ul>\n${koriva_appstream_${version}}"
        "        </ul>\n      </description>\n    </release>\n")
    koriva_weekday(${date} weekday)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" _ "${date}")
    math(EXPR month "${CMAKE_MATCH_2} - 1")
    list(GET koriva_months ${month} month)
    math(EXPR day "${CMAKE_MATCH_3}")
    if(NOT KORIVA_DEBIAN_CHANGELOG STREQUAL "")
        string(APPEND KORIVA_DEBIAN_CHANGELOG "\n")
    endif()
    string(APPEND KORIVA_DEBIAN_CHANGELOG
        "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n"
        "${koriva_debian_${version}}\n"
        " -- ${KORIVA_CALL_SIGN} <${KORIVA_CONTACT_EMAIL}>  "
        "${weekday}, ${day} ${month} ${CMAKE_MATCH_1} 12:00:00 +0000\n")
endforeach()
string(REGEX REPLACE "\n$" "" KORIVA_APPSTREAM_RELEASES "${KORIVA_APPSTREAM_RELEASES}")
