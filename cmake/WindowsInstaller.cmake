# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows setup program (CPack's NSIS generator), made from the same
# install tree as the ZIP: per machine into Program Files, a Start-menu
# shortcut, optionally one on the desktop, and an entry in the list of
# installed apps whose uninstaller removes all of it again.

set(koriva_display_name "${KORIVA_PRODUCT_NAME}")
set(KORIVA_WINDOWS_SETUP
    ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}-setup.exe)

set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64)
set(CPACK_NSIS_PACKAGE_NAME "${koriva_display_name}")
set(CPACK_NSIS_DISPLAY_NAME "${koriva_display_name}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# One key, whatever the version: installing again replaces the entry.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${koriva_display_name}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME koriva-cw-decoder.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/windows/koriva-cw-decoder.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/windows/koriva-cw-decoder.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT_HOMEPAGE_URL}")
set(CPACK_NSIS_HELP_LINK "${PROJECT_HOMEPAGE_URL}")
set(CPACK_NSIS_CONTACT "${KORIVA_CONTACT_EMAIL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN koriva-cw-decoder.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# The desktop shortcut is a tick box on the last page, off by default (and
# so never made by a silent install). After uninstalling, the publisher's
# registry key goes too once nothing else of QX7RNB is in it.
set(koriva_desktop_link "$DESKTOP\\\\${koriva_display_name}.lnk")
set(CPACK_NSIS_DEFINES "
  !define MUI_FINISHPAGE_SHOWREADME \\\"\\\"
  !define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
  !define MUI_FINISHPAGE_SHOWREADME_TEXT \\\"Create a desktop shortcut\\\"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
  Function CreateDesktopShortcut
    CreateShortCut \\\"${koriva_desktop_link}\\\" \\\"$INSTDIR\\\\koriva-cw-decoder.exe\\\"
  FunctionEnd
  Function un.onUninstSuccess
    DeleteRegKey /ifempty SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\"
  FunctionEnd")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete \\\"${koriva_desktop_link}\\\"")
# The files keep no build time inside the setup program, so that one
# commit packs into the same bytes (the ZIP has the commit's time).
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
