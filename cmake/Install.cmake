# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# What is installed, and the packages made of it. Linux adds the desktop
# integration under share/; Windows adds the Qt and compiler runtime
# libraries and plugins beside the program.

install(TARGETS koriva-cw-decoder
    RUNTIME DESTINATION ${KORIVA_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
install(FILES resources/oi.jpeg DESTINATION ${KORIVA_INSTALL_DATADIR})

if(WIN32)
    include(WindowsDeploy)
else()
    # The desktop files carry the app's id in their names and texts; the
    # release notes come from NEWS.md.
    include(Releases)
    set(linux ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux)
    set(generated ${CMAKE_CURRENT_BINARY_DIR})
    configure_file(${linux}/koriva-cw-decoder.desktop.in ${generated}/${KORIVA_APP_ID}.desktop
        @ONLY)
    configure_file(${linux}/koriva-cw-decoder.metainfo.xml.in
        ${generated}/${KORIVA_APP_ID}.metainfo.xml @ONLY)
    configure_file(${linux}/koriva-cw-decoder.1.in ${generated}/koriva-cw-decoder.1 @ONLY)
    configure_file(${linux}/copyright.in ${generated}/copyright @ONLY)
    file(CONFIGURE OUTPUT ${generated}/changelog CONTENT "${KORIVA_DEBIAN_CHANGELOG}")
    install(FILES ${generated}/${KORIVA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${generated}/${KORIVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${linux}/koriva-cw-decoder.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KORIVA_APP_ID}.svg)
    install(FILES ${linux}/koriva-cw-decoder.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${KORIVA_APP_ID}.png)

    # Debian's documentation files: the copyright in its machine-readable
    # form, and the changelog and manual page compressed, reproducibly.
    find_program(GZIP gzip REQUIRED)
    set(koriva_compressed "")
    foreach(name IN ITEMS koriva-cw-decoder.1 changelog)
        add_custom_command(OUTPUT ${generated}/${name}.gz
            COMMAND ${GZIP} -9nc ${generated}/${name} > ${generated}/${name}.gz
            DEPENDS ${generated}/${name} VERBATIM)
        list(APPEND koriva_compressed ${generated}/${name}.gz)
    endforeach()
    add_custom_target(koriva_docs ALL DEPENDS ${koriva_compressed})
    install(FILES ${generated}/koriva-cw-decoder.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${generated}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# Packages: a .deb on Linux (dependencies read off the binary), a ZIP on Windows.
set(CPACK_PACKAGE_NAME koriva-cw-decoder)
set(CPACK_PACKAGE_VENDOR "${KORIVA_CALL_SIGN}")
set(CPACK_PACKAGE_CONTACT "${KORIVA_CALL_SIGN} <${KORIVA_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${KORIVA_PRODUCT_NAME}")
set(CPACK_PACKAGE_EXECUTABLES koriva-cw-decoder "${KORIVA_PRODUCT_NAME}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland desktops (GNOME, KDE, Raspberry Pi OS) then run it natively rather
# than through Xwayland, which is blurry when scaled.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Paste the text of the satellite's CW beacon and read battery voltage,\ncurrents and temperatures in engineering units, and what every status\nbit means.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_SYSTEM_NAME win64)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
    set(KORIVA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
    # The ZIP unpacks into one folder named after the program and version.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(WindowsInstaller)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    if(CMAKE_CROSSCOMPILING)
        # CPack would name the machine's own architecture; dpkg knows the
        # target's from its triplet.
        find_program(DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
        execute_process(
            COMMAND ${DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
            OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
include(CPack)
