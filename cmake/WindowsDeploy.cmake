# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows deploy step: puts beside the installed program the Qt plugins it
# loads at run time and every DLL that the program and those plugins import,
# found in Qt's bin folder and the compiler's runtime folders. DLLs that are
# not found there are Windows' own and stay out.

# Plugins are loaded by name, not imported, so they are listed here, with
# the Qt module whose folder holds their CMake package.
set(koriva_qt_plugins
    platforms QWindowsIntegrationPlugin Gui
    imageformats QJpegPlugin Gui
    # The Windows 11 style and the Vista style, which Qt picks by release.
    styles QModernWindowsStylePlugin Widgets)

set(koriva_plugin_files "")
set(koriva_plugin_copies "")
while(koriva_qt_plugins)
    list(POP_FRONT koriva_qt_plugins folder name module)
    set(plugin Qt6::${name})
    # Qt built from Debian's source does not load its plugins' packages
    # by itself.
    if(NOT TARGET ${plugin})
        find_package(Qt6${name} CONFIG REQUIRED PATHS "${Qt6${module}_DIR}"
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    endif()
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${KORIVA_INSTALL_BINDIR}/${folder})
    list(APPEND koriva_plugin_files "$<TARGET_FILE:${plugin}>")
    list(APPEND koriva_plugin_copies
        "\${CMAKE_INSTALL_PREFIX}/${KORIVA_INSTALL_BINDIR}/${folder}/$<TARGET_FILE_NAME:${plugin}>")
endwhile()

include(WindowsDlls)
koriva_windows_dll_dirs(koriva_dll_dirs)
if(MSVC)
    # Its C++ runtime DLLs.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${KORIVA_INSTALL_BINDIR})
    include(InstallRequiredSystemLibraries)
endif()

if(MINGW)
    # The cross toolchain's objdump reads the imports.
    install(CODE "
        include(\"${CMAKE_CURRENT_LIST_DIR}/WindowsDlls.cmake\")
        koriva_deploy_dlls(
            DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KORIVA_INSTALL_BINDIR}\"
            OBJDUMP \"${CMAKE_OBJDUMP}\"
            FILES \"$<TARGET_FILE:koriva-cw-decoder>\" ${koriva_plugin_files}
            DIRS ${koriva_dll_dirs}
            STRIP \"${CMAKE_STRIP}\")
        koriva_strip(\"${CMAKE_STRIP}\" ${koriva_plugin_copies})
    ")
else()
    # Native MSVC builds (not tried): CMake's own resolver, on a disk where
    # case does not matter.
    install(CODE "
        file(GET_RUNTIME_DEPENDENCIES
            EXECUTABLES \"$<TARGET_FILE:koriva-cw-decoder>\"
            MODULES ${koriva_plugin_files}
            DIRECTORIES ${koriva_dll_dirs}
            RESOLVED_DEPENDENCIES_VAR resolved
            PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
            POST_EXCLUDE_REGEXES \"[Ss]ystem32\")
        file(INSTALL \${resolved}
            DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KORIVA_INSTALL_BINDIR}\")
    ")
endif()

# Licence texts: the program's own, and those of the libraries the folder
# carries, taken from the Debian packages of the same sources (Debian 13's
# libqt6core6t64 for Qt; its copyright file lists the third-party code
# bundled in qtbase).
install(FILES LICENSE DESTINATION ${KORIVA_INSTALL_BINDIR} RENAME LICENSE.txt)
set(koriva_bundled_licences
    Qt-LGPL-3.0.txt /usr/share/common-licenses/LGPL-3
    GPL-3.0.txt /usr/share/common-licenses/GPL-3
    Qt-and-its-bundled-libraries.txt "/usr/share/doc/libqt6core6*/copyright"
    GCC-runtime-library-exception.txt /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
    MinGW-w64-winpthreads.txt /usr/share/doc/mingw-w64-common/copyright)
while(koriva_bundled_licences)
    list(POP_FRONT koriva_bundled_licences name pattern)
    file(GLOB source LIST_DIRECTORIES false "${pattern}")
    list(SORT source)
    list(LENGTH source found)
    if(found GREATER 0)
        list(GET source 0 source)
        install(FILES "${source}" DESTINATION ${KORIVA_INSTALL_BINDIR}/licenses RENAME ${name})
    elseif(MINGW)
        # The cross build ships these libraries: their licences must go too.
        message(FATAL_ERROR "No licence text for ${name}: ${pattern} is missing")
    endif()
endwhile()
