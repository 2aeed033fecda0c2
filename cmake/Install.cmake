# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# What is installed. Linux adds the desktop integration under share/, and
# the Debian package (debian/) is built from this install; Windows adds
# the Qt and compiler runtime libraries and plugins beside the program,
# and CPack packs them.

install(TARGETS koriva-cw-decoder
    RUNTIME DESTINATION ${KORIVA_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
install(FILES ${KORIVA_PICTURE_FILES} DESTINATION ${KORIVA_INSTALL_DATADIR})

if(WIN32)
    include(WindowsDeploy)
    # Its packages: a ZIP and a setup program.
    set(CPACK_PACKAGE_NAME koriva-cw-decoder)
    set(CPACK_PACKAGE_VENDOR "${KORIVA_CALL_SIGN}")
    set(CPACK_PACKAGE_CONTACT "${KORIVA_CALL_SIGN} <${KORIVA_CONTACT_EMAIL}>")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "${KORIVA_PRODUCT_NAME}")
    set(CPACK_PACKAGE_EXECUTABLES koriva-cw-decoder "${KORIVA_PRODUCT_NAME}")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_SYSTEM_NAME win64)
    # The release's version, or a snapshot's that scripts/package gives.
    set(KORIVA_PACKAGE_VERSION ${PROJECT_VERSION} CACHE STRING "The version in the packages' names")
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${KORIVA_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
    set(KORIVA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
    # The ZIP unpacks into one folder named after the program and version.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(WindowsInstaller)
    include(CPack)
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
    install(FILES ${generated}/koriva-cw-decoder.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
