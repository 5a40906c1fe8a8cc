# The Windows program runs from its folder: Qt's DLLs, the plugins it loads, MinGW's C++ runtime and
# Qt's Polish texts are copied beside the executables at build time (so the tests run under Wine as
# the player's copy does) and installed into the release zip the same way. Qt's deployment tool is not
# built for cross builds, hence this list.

# Qt libraries the programs link (the tests' Qt6Test.dll is copied by tests/gui).
set(WOZ_QT_DLL Qt6::Core Qt6::Gui Qt6::Widgets)
# Plugins by folder: the Windows platform, the native style, JPEG (screenshots), ICO and GIF images.
# offscreen and minimal serve the tests.
set(WOZ_QT_WTYCZKI
    platforms QWindowsIntegrationPlugin
    styles QWindowsVistaStylePlugin
    imageformats QJpegPlugin
    imageformats QICOPlugin
    imageformats QGifPlugin)
set(WOZ_QT_WTYCZKI_TESTOW
    platforms QOffscreenIntegrationPlugin
    platforms QMinimalIntegrationPlugin)

# The C++ runtime DLLs Qt's DLLs import, as the compiler finds them.
set(WOZ_MINGW_DLL)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE sciezka OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${sciezka}" OR NOT EXISTS "${sciezka}")
        message(FATAL_ERROR "Nie znaleziono ${dll} kompilatora ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(sciezka "${sciezka}" REALPATH)
    list(APPEND WOZ_MINGW_DLL "${sciezka}")
endforeach()

# Qt's Polish translation: the one kept with the Windows Qt, else the system's (the .qm files are
# the same on every platform).
find_file(WOZ_QTBASE_PL qtbase_pl.qm
    PATHS ${QT6_INSTALL_PREFIX}/translations /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WOZ_QTBASE_PL)
    message(FATAL_ERROR "Nie znaleziono qtbase_pl.qm (pakiet qt6-translations-l10n)")
endif()

set(woz_kopie)
foreach(cel ${WOZ_QT_DLL})
    list(APPEND woz_kopie COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${cel}> ${WOZ_BIN_DIR}/)
endforeach()
set(woz_wtyczki ${WOZ_QT_WTYCZKI} ${WOZ_QT_WTYCZKI_TESTOW})
while(woz_wtyczki)
    list(POP_FRONT woz_wtyczki folder wtyczka)
    if(NOT TARGET Qt6::${wtyczka})
        message(FATAL_ERROR "Qt dla Windows nie ma wtyczki ${wtyczka}")
    endif()
    list(APPEND woz_kopie
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WOZ_BIN_DIR}/${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${wtyczka}> ${WOZ_BIN_DIR}/${folder}/)
endwhile()
add_custom_target(qt-obok-programu ALL
    ${woz_kopie}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WOZ_MINGW_DLL} ${WOZ_BIN_DIR}/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOZ_BIN_DIR}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WOZ_QTBASE_PL} ${WOZ_BIN_DIR}/translations/
    COMMENT "Biblioteki Qt i MinGW obok programu"
    VERBATIM)

# The release zip: everything in one folder, unzipped anywhere writable.
install(TARGETS wozownia wozownia-cli RUNTIME DESTINATION .)
foreach(cel ${WOZ_QT_DLL})
    install(FILES $<TARGET_FILE:${cel}> DESTINATION .)
endforeach()
install(FILES ${WOZ_MINGW_DLL} DESTINATION .)
set(woz_wtyczki ${WOZ_QT_WTYCZKI})
while(woz_wtyczki)
    list(POP_FRONT woz_wtyczki folder wtyczka)
    install(FILES $<TARGET_FILE:Qt6::${wtyczka}> DESTINATION ${folder})
endwhile()
install(FILES ${WOZ_QTBASE_PL} DESTINATION translations)
install(DIRECTORY ${WOZ_BIN_DIR}/dane/ DESTINATION dane)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Pomoc/ DESTINATION Pomoc)
# The read-me for the player, in Windows line endings for Notepad.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/CZYTAJ.txt ${CMAKE_BINARY_DIR}/CZYTAJ.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/CZYTAJ.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
# Qt's licence travels with Qt's DLLs (kept with the Windows Qt by scripts/qt-windows.sh).
file(GLOB WOZ_QT_LICENCJE ${QT6_INSTALL_PREFIX}/licencje-qt/*)
if(WOZ_QT_LICENCJE)
    install(FILES ${WOZ_QT_LICENCJE} DESTINATION licencje-qt)
endif()
# The licences of libarchive, xz (liblzma) and zlib, linked statically into the programs.
if(WOZ_LIBARCHIVE_LICENCJE)
    install(DIRECTORY ${WOZ_LIBARCHIVE_LICENCJE}/ DESTINATION licencje-archiwow)
endif()
# Every program and DLL of the zip without its symbol tables (a player has no use for them; the C++
# runtime alone shrinks from 23 MB to 2 MB). The exports Windows links by are kept. This runs last,
# after everything above has been installed.
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "Nie znaleziono programu strip dla Windows (pakiet binutils-mingw-w64-x86-64)")
endif()
install(CODE "
    file(GLOB_RECURSE woz_binarne \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
    foreach(plik \${woz_binarne})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${plik}\" RESULT_VARIABLE wynik)
        if(NOT wynik EQUAL 0)
            message(FATAL_ERROR \"Nie udało się usunąć symboli z \${plik}\")
        endif()
    endforeach()")
