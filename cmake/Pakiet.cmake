# The Linux install: `cmake --install` and a .deb (cpack) put the programs under PREFIX/bin, what they
# ship (dane/, Pomoc/) under PREFIX/share/wozownia, and a menu entry with the program's own icon.
# An installed copy keeps its library in the user's data folder (see platform/FolderyProgramu.h).
# The Windows program ships as one zip (the install rules are in WindowsQt.cmake).
if(WIN32)
    if(WOZ_GUI)
        set(CPACK_GENERATOR ZIP)
        set(CPACK_PACKAGE_NAME wozownia)
        set(CPACK_PACKAGE_VENDOR "Wozownia")
        set(CPACK_PACKAGE_FILE_NAME wozownia-${PROJECT_VERSION}-win64)
        set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
        set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pakiet)
        # The release script builds what the zip holds; the test programs need not be built for it.
        set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
        include(CPack)
    endif()
    return()
endif()
include(GNUInstallDirs)

install(TARGETS wozownia-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WOZ_BIN_DIR}/dane/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wozownia/dane)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Pomoc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wozownia/Pomoc)

if(WOZ_GUI)
    install(TARGETS wozownia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The icon is drawn by the program's own code at build time.
    add_executable(wozownia-ikona ${PROJECT_SOURCE_DIR}/tools/ikona/main.cpp)
    target_link_libraries(wozownia-ikona PRIVATE wozownia_gui)
    set(WOZ_IKONY_DIR ${CMAKE_BINARY_DIR}/ikony)
    set(WOZ_IKONY_ROZMIARY 48 128 256)
    set(WOZ_IKONY_ARGUMENTY)
    set(WOZ_IKONY_PLIKI)
    foreach(rozmiar ${WOZ_IKONY_ROZMIARY})
        list(APPEND WOZ_IKONY_ARGUMENTY ${rozmiar} ${WOZ_IKONY_DIR}/wozownia-${rozmiar}.png)
        list(APPEND WOZ_IKONY_PLIKI ${WOZ_IKONY_DIR}/wozownia-${rozmiar}.png)
        install(FILES ${WOZ_IKONY_DIR}/wozownia-${rozmiar}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${rozmiar}x${rozmiar}/apps RENAME wozownia.png)
    endforeach()
    add_custom_command(OUTPUT ${WOZ_IKONY_PLIKI}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WOZ_IKONY_DIR}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:wozownia-ikona> ${WOZ_IKONY_ARGUMENTY}
        DEPENDS wozownia-ikona
        COMMENT "Ikona programu: ${WOZ_IKONY_DIR}"
        VERBATIM)
    add_custom_target(ikony ALL DEPENDS ${WOZ_IKONY_PLIKI})

    # The Windows icon (resources/windows/wozownia.ico, kept in the tree: the cross build's resource
    # compiler needs it before any program of that build could draw it) is the same drawing, made again
    # with `cmake --build build --target ikona-windows` (needs ImageMagick).
    find_program(WOZ_IM_CONVERT NAMES convert-im6.q16 magick)
    if(WOZ_IM_CONVERT)
        set(woz_ico_argumenty)
        set(woz_ico_png)
        foreach(rozmiar 16 20 24 32 40 48 64 128 256)
            list(APPEND woz_ico_argumenty ${rozmiar} ${WOZ_IKONY_DIR}/ico-${rozmiar}.png)
            list(APPEND woz_ico_png ${WOZ_IKONY_DIR}/ico-${rozmiar}.png)
        endforeach()
        add_custom_target(ikona-windows
            COMMAND ${CMAKE_COMMAND} -E make_directory ${WOZ_IKONY_DIR}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:wozownia-ikona>
                    ${woz_ico_argumenty}
            COMMAND ${WOZ_IM_CONVERT} ${woz_ico_png} ${PROJECT_SOURCE_DIR}/resources/windows/wozownia.ico
            DEPENDS wozownia-ikona
            COMMENT "Ikona Windows: resources/windows/wozownia.ico"
            VERBATIM)
    endif()

    configure_file(${CMAKE_CURRENT_LIST_DIR}/wozownia.desktop.in ${CMAKE_BINARY_DIR}/wozownia.desktop COPYONLY)
    install(FILES ${CMAKE_BINARY_DIR}/wozownia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wozownia)
set(CPACK_PACKAGE_VENDOR "Wozownia")
set(CPACK_PACKAGE_CONTACT "Wozownia <wozownia@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mod manager for GTA San Andreas (Polish interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps a library of vehicle mods and other mods, installs them into the game's IMG archives and data files with backups and a history, and undoes any installation.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library dependencies (Qt 6, libarchive) are read from the built programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pakiet)
include(CPack)
