# Installed layout. Linux: program in bin/, data in share/<name>/, desktop
# integration under share/. Windows: the data sits beside the program, and
# Qt's deployment script copies the Qt libraries and plugins next to it.

install(TARGETS koriva-cw-decoder
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

if(WIN32)
    install(FILES resources/oi.jpeg DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
        qt_generate_deploy_app_script(TARGET koriva-cw-decoder
            OUTPUT_SCRIPT koriva_deploy_script NO_UNSUPPORTED_PLATFORM_ERROR)
        install(SCRIPT ${koriva_deploy_script})
    elseif(COMMAND qt_generate_deploy_app_script)
        qt_generate_deploy_app_script(TARGET koriva-cw-decoder
            FILENAME_VARIABLE koriva_deploy_script NO_UNSUPPORTED_PLATFORM_ERROR)
        install(SCRIPT ${koriva_deploy_script})
    endif()
else()
    install(FILES resources/oi.jpeg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${KORIVA_DATA_SUBDIR})

    configure_file(resources/linux/${KORIVA_APP_ID}.metainfo.xml.in
        ${CMAKE_CURRENT_BINARY_DIR}/${KORIVA_APP_ID}.metainfo.xml @ONLY)
    install(FILES resources/linux/${KORIVA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KORIVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES resources/linux/${KORIVA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES resources/linux/${KORIVA_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

# Packages: a .deb on Linux (dependencies read off the binary), a ZIP on Windows.
set(CPACK_PACKAGE_NAME koriva-cw-decoder)
set(CPACK_PACKAGE_VENDOR "QX7RNB")
set(CPACK_PACKAGE_CONTACT "QX7RNB <qx7rnb@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "KORIVA CW Decoder")
set(CPACK_PACKAGE_EXECUTABLES koriva-cw-decoder "KORIVA CW Decoder")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Paste the text of the satellite's CW beacon and read battery voltage,\ncurrents and temperatures in engineering units, and what every status\nbit means.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
