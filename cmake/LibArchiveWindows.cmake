# libarchive for the Windows build: the static libraries scripts/libarchive-windows.sh makes (libarchive
# with the zlib and liblzma it reads .zip and .7z with), as one imported target that carries what a
# static libarchive needs from its user. WOZ_LIBARCHIVE_WINDOWS names the script's prefix.
set(WOZ_LIBARCHIVE_WINDOWS "" CACHE PATH "Prefix of libarchive for Windows (scripts/libarchive-windows.sh)")
set(LibArchive_FOUND FALSE)
if(WOZ_LIBARCHIVE_WINDOWS)
    set(woz_la_pliki include/archive.h lib/libarchive.a lib/liblzma.a lib/libz.a)
    foreach(plik ${woz_la_pliki})
        if(NOT EXISTS "${WOZ_LIBARCHIVE_WINDOWS}/${plik}")
            message(FATAL_ERROR "W ${WOZ_LIBARCHIVE_WINDOWS} brak ${plik} (scripts/libarchive-windows.sh)")
        endif()
    endforeach()
    add_library(woz_lzma STATIC IMPORTED)
    set_target_properties(woz_lzma PROPERTIES IMPORTED_LOCATION "${WOZ_LIBARCHIVE_WINDOWS}/lib/liblzma.a")
    add_library(woz_zlib STATIC IMPORTED)
    set_target_properties(woz_zlib PROPERTIES IMPORTED_LOCATION "${WOZ_LIBARCHIVE_WINDOWS}/lib/libz.a")
    add_library(LibArchive::LibArchive STATIC IMPORTED)
    # LIBARCHIVE_STATIC: no dllimport in archive.h. bcrypt (random numbers, zip encryption) and
    # advapi32 are Windows' own DLLs.
    set_target_properties(LibArchive::LibArchive PROPERTIES
        IMPORTED_LOCATION "${WOZ_LIBARCHIVE_WINDOWS}/lib/libarchive.a"
        INTERFACE_INCLUDE_DIRECTORIES "${WOZ_LIBARCHIVE_WINDOWS}/include"
        INTERFACE_COMPILE_DEFINITIONS LIBARCHIVE_STATIC
        INTERFACE_LINK_LIBRARIES "woz_lzma;woz_zlib;bcrypt;advapi32")
    set(LibArchive_FOUND TRUE)
    # The three libraries' licences travel with the program in the release zip.
    set(WOZ_LIBARCHIVE_LICENCJE "${WOZ_LIBARCHIVE_WINDOWS}/licencje-archiwow" CACHE INTERNAL "")
else()
    find_package(LibArchive QUIET)
endif()
