# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Where a Windows build finds the DLLs it runs with, and the install-time
# step that copies the needed ones beside the program.

cmake_policy(VERSION 3.25)

# koriva_windows_dll_dirs(<var>): Qt's bin folder (when Qt is in the build)
# and the compiler's runtime folders (MinGW: libstdc++, libgcc_s, winpthread).
function(koriva_windows_dll_dirs out)
    set(dirs "")
    if(TARGET Qt6::Core)
        get_target_property(core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
        get_filename_component(dir "${core_dll}" DIRECTORY)
        list(APPEND dirs "${dir}")
    endif()
    if(MINGW)
        foreach(dll libstdc++-6.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(IS_ABSOLUTE "${found}")
                get_filename_component(dir "${found}" REALPATH)
                get_filename_component(dir "${dir}" DIRECTORY)
                list(APPEND dirs "${dir}")
            endif()
        endforeach()
    endif()
    list(REMOVE_DUPLICATES dirs)
    set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# Used at install time. koriva_deploy_dlls(DESTINATION <dir> OBJDUMP <tool>
#     FILES <exe and plugins> DIRS <dll folders> [STRIP <tool>])
# copies into DESTINATION every DLL that FILES import, directly or through
# one another, and that one of DIRS holds. Names match without regard to
# case, as on Windows (CMake's own resolver lower-cases them and then misses
# Qt6Core.dll on a case-sensitive disk). Imports found in none of DIRS are
# Windows' own and stay out. With STRIP, the copies lose their symbols
# (Debian's MinGW libstdc++ alone shrinks from 23 MB to 2 MB).
function(koriva_deploy_dlls)
    cmake_parse_arguments(ARG "" "DESTINATION;OBJDUMP;STRIP" "FILES;DIRS" ${ARGN})

    set(known_names "")
    set(known_paths "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.dll")
        foreach(dll IN LISTS dlls)
            get_filename_component(name "${dll}" NAME)
            string(TOLOWER "${name}" name)
            if(NOT name IN_LIST known_names) # the first folder wins
                list(APPEND known_names "${name}")
                list(APPEND known_paths "${dll}")
            endif()
        endforeach()
    endforeach()

    set(queue ${ARG_FILES})
    set(deployed "")
    while(queue)
        list(POP_FRONT queue file)
        execute_process(COMMAND "${ARG_OBJDUMP}" -p "${file}"
            OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "Cannot read the imports of ${file}")
        endif()
        string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
        foreach(line IN LISTS imports)
            string(REGEX REPLACE "^DLL Name: *" "" name "${line}")
            string(STRIP "${name}" name)
            string(TOLOWER "${name}" name)
            list(FIND known_names "${name}" index)
            if(index EQUAL -1 OR name IN_LIST deployed)
                continue()
            endif()
            list(GET known_paths ${index} path)
            list(APPEND deployed "${name}")
            list(APPEND queue "${path}")
            file(INSTALL "${path}" DESTINATION "${ARG_DESTINATION}")
            if(ARG_STRIP)
                get_filename_component(copy "${path}" NAME)
                koriva_strip("${ARG_STRIP}" "${ARG_DESTINATION}/${copy}")
            endif()
        endforeach()
    endwhile()
endfunction()

# koriva_strip(<tool> <file>...): drops symbols and debug information.
function(koriva_strip tool)
    foreach(file IN LISTS ARGN)
        execute_process(COMMAND "${tool}" --strip-unneeded "${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "Cannot strip ${file}")
        endif()
    endforeach()
endfunction()
