#!/usr/bin/env bash
# Builds libarchive for 64-bit Windows with MinGW-w64, once per machine, as static libraries (with the
# zlib and liblzma it reads .zip and .7z with) from Debian's own source packages, so the Windows program
# unpacks mods without a single extra DLL. The result lives in the same cache folder as the Windows Qt
# (scripts/qt-windows.sh), named after libarchive's version and a hash of the versions and options;
# a second run finds it and only prints its path.
#   scripts/libarchive-windows.sh    -> prints the prefix (the last line of output)
# The prefix holds include/, lib/libarchive.a, lib/liblzma.a, lib/libz.a and licencje-archiwow/.
# Only the readers the program needs are fed: zip (store, deflate, traditional and WinZip AES
# encryption through Windows' own bcrypt), 7z (LZMA, LZMA2, deflate, BCJ, BCJ2), rar 4 and 5, tar.
# Left out: bzip2 (7z and zip entries packed with BZip2, .tar.bz2), zstd and lz4 (.tar.zst, zip
# entries packed with zstd), PPMd needs nothing (built in), OpenSSL/nettle (bcrypt serves), iconv
# (Windows code pages serve), libxml2/expat (xar only).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

# Debian 12's source packages, as apt knows them (the newest of the machine's suites).
PAKIETY=(zlib xz-utils libarchive)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# When apt knows no deb-src entries, they are written from the deb entries.
. scripts/zrodla-deb-src.sh

CACHE="${WOZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wozownia}"
mkdir -p "$CACHE"
# One caller at a time per cache folder (sources and build); a second one waits and then finds the result.
exec 9>"$CACHE/.libarchive-windows.lock"
flock 9

# Each package's newest source version apt knows that the archive still serves, unpacked once (with
# Debian's patches, by dpkg-source) into a cache folder of its own; a version the archive no longer
# serves (an old security update) is marked and passed over next time.
Zrodlo() {
    local nazwa=$1 wersja katalog
    for wersja in $(apt-cache showsrc "$nazwa" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vru); do
        katalog="$CACHE/zrodla-$nazwa-$wersja"
        [ ! -f "$katalog/.niedostepne" ] || continue
        if [ ! -f "$katalog/.rozpakowane" ]; then
            rm -rf "$katalog"
            mkdir -p "$katalog"
            if ! (cd "$katalog" && PodBlokadaApt apt-get source -qq "$nazwa=$wersja" >&2); then
                rm -rf "$katalog"
                mkdir -p "$katalog"
                touch "$katalog/.niedostepne"
                continue
            fi
            touch "$katalog/.rozpakowane"
        fi
        echo "$wersja $(find "$katalog" -mindepth 1 -maxdepth 1 -type d | head -n1)"
        return 0
    done
    echo "libarchive-windows: nie udało się pobrać źródeł pakietu $nazwa" >&2
    return 1
}
for nazwa in "${PAKIETY[@]}"; do
    [ -n "$(apt-cache showsrc "$nazwa" 2>/dev/null)" ] || { DopiszZrodlaDebSrc libarchive-windows; break; }
done
read -r WERSJA_ZLIB ZLIB < <(Zrodlo zlib)
read -r WERSJA_XZ XZ < <(Zrodlo xz-utils)
read -r WERSJA_LA LA < <(Zrodlo libarchive)
[ -d "$ZLIB" ] && [ -d "$XZ" ] && [ -d "$LA" ] || exit 1
WERSJE="zlib $WERSJA_ZLIB
xz-utils $WERSJA_XZ
libarchive $WERSJA_LA"
WERSJA_LA_GORNA=${WERSJA_LA%%-*}

# The cross compiler of cmake/mingw-w64.cmake (its compiler and search lines, as qt-windows.sh takes them).
TOOLCHAIN=$(grep -E '^set\(CMAKE_' cmake/mingw-w64.cmake | grep -v CROSSCOMPILING_EMULATOR)
CC_WIN=x86_64-w64-mingw32-gcc-posix

OPCJE_WSPOLNE=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)
OPCJE_LZMA=(
    -DENABLE_NLS=OFF
)
# libarchive: the readers' own decoders plus zlib and liblzma; encryption through Windows' CNG (bcrypt).
OPCJE_LA=(
    -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_TEST=OFF -DENABLE_INSTALL=ON
    -DENABLE_ZLIB=ON -DENABLE_LZMA=ON -DENABLE_CNG=ON
    -DENABLE_BZip2=OFF -DENABLE_ZSTD=OFF -DENABLE_LZ4=OFF -DENABLE_LZO=OFF -DENABLE_LIBB2=OFF
    -DENABLE_OPENSSL=OFF -DENABLE_NETTLE=OFF -DENABLE_MBEDTLS=OFF
    -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_PCREPOSIX=OFF -DENABLE_LIBGCC=OFF
    -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF -DENABLE_WERROR=OFF
    -DENABLE_COVERAGE=OFF -DENABLE_SAFESEH=NO -DPOSIX_REGEX_LIB=NONE
    # The check whether zlib was built for WINAPI runs a program, which a cross build cannot (and
    # CMake 3.25 crashes trying): ours is not.
    -DZLIB_WINAPI_EXITCODE=1 -DZLIB_WINAPI_EXITCODE__TRYRUN_OUTPUT=
)

SKROT=$( (echo "$WERSJE"; echo "$TOOLCHAIN"; echo "$CC_WIN"
    printf '%s\n' "${OPCJE_WSPOLNE[@]}" "${OPCJE_LZMA[@]}" "${OPCJE_LA[@]}") | sha256sum | cut -c1-12)
PREFIKS="$CACHE/libarchive-$WERSJA_LA_GORNA-mingw64-$SKROT"
ZNACZNIK="$PREFIKS/.wozownia-gotowe"

if [ -f "$ZNACZNIK" ]; then
    echo "$PREFIKS"
    exit 0
fi

command -v "$CC_WIN" >/dev/null || bash scripts/install-deps.sh

BUDOWA="$CACHE/budowa-libarchive-mingw64-$SKROT"
rm -rf "$PREFIKS" "$BUDOWA"
mkdir -p "$PREFIKS/include" "$PREFIKS/lib" "$BUDOWA"
TOOLCHAIN_PLIK="$BUDOWA/mingw-w64.cmake"
printf '%s\n' "$TOOLCHAIN" >"$TOOLCHAIN_PLIK"

LAUNCHER=()
if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$CACHE"
fi
JOBS=$(nproc)
echo "libarchive-windows: buduję zlib, liblzma i libarchive $WERSJA_LA_GORNA dla Windows w $BUDOWA" >&2
POCZATEK=$(date +%s)

# zlib: the static library only. Its CMake build moves the source's zconf.h aside, hence a copy.
cp -a "$ZLIB" "$BUDOWA/zlib-zrodlo"
nice -n 19 cmake -S "$BUDOWA/zlib-zrodlo" -B "$BUDOWA/zlib" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_PLIK" \
    "${LAUNCHER[@]}" "${OPCJE_WSPOLNE[@]}" >/dev/null
nice -n 19 cmake --build "$BUDOWA/zlib" -j"$JOBS" --target zlibstatic >&2
cp "$BUDOWA/zlib/libzlibstatic.a" "$PREFIKS/lib/libz.a"
cp "$BUDOWA/zlib-zrodlo/zlib.h" "$BUDOWA/zlib/zconf.h" "$PREFIKS/include/"

# liblzma alone (no xz, xzdec or lzmainfo programs).
nice -n 19 cmake -S "$XZ" -B "$BUDOWA/xz" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_PLIK" \
    -DCMAKE_INSTALL_PREFIX="$PREFIKS" "${LAUNCHER[@]}" "${OPCJE_WSPOLNE[@]}" "${OPCJE_LZMA[@]}" >/dev/null
nice -n 19 cmake --build "$BUDOWA/xz" -j"$JOBS" --target liblzma >&2
cp "$BUDOWA/xz/liblzma.a" "$PREFIKS/lib/"
cp -r "$XZ/src/liblzma/api/lzma.h" "$XZ/src/liblzma/api/lzma" "$PREFIKS/include/"

# libarchive, finding the two above in the prefix. Its static library is named libarchive_static.a
# on Windows; installed as libarchive.a.
nice -n 19 cmake -S "$LA" -B "$BUDOWA/libarchive" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_PLIK" \
    -DCMAKE_INSTALL_PREFIX="$PREFIKS" "${LAUNCHER[@]}" "${OPCJE_WSPOLNE[@]}" "${OPCJE_LA[@]}" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIKS;/usr/x86_64-w64-mingw32" \
    -DZLIB_INCLUDE_DIR="$PREFIKS/include" -DZLIB_LIBRARY="$PREFIKS/lib/libz.a" \
    -DLIBLZMA_INCLUDE_DIR="$PREFIKS/include" -DLIBLZMA_LIBRARY="$PREFIKS/lib/liblzma.a" \
    -DCMAKE_C_FLAGS="-DLZMA_API_STATIC" >/dev/null
nice -n 19 cmake --build "$BUDOWA/libarchive" -j"$JOBS" --target archive_static >&2
cp "$BUDOWA/libarchive/libarchive/libarchive_static.a" "$PREFIKS/lib/libarchive.a"
cp "$LA/libarchive/archive.h" "$LA/libarchive/archive_entry.h" "$PREFIKS/include/"

# The three libraries' licences ship in the release zip with the program they are linked into.
mkdir -p "$PREFIKS/licencje-archiwow"
cp "$LA/COPYING" "$PREFIKS/licencje-archiwow/libarchive-COPYING.txt"
cp "$XZ/COPYING" "$PREFIKS/licencje-archiwow/xz-COPYING.txt"
[ ! -f "$XZ/COPYING.0BSD" ] || cp "$XZ/COPYING.0BSD" "$PREFIKS/licencje-archiwow/xz-COPYING.0BSD.txt"
sed -n '/^Copyright notice:/,$p' "$ZLIB/README" >"$PREFIKS/licencje-archiwow/zlib-LICENSE.txt"
[ -s "$PREFIKS/licencje-archiwow/zlib-LICENSE.txt" ] || cp "$ZLIB/README" "$PREFIKS/licencje-archiwow/zlib-LICENSE.txt"
for nazwa in zlib xz-utils libarchive; do
    src="$ZLIB"
    [ "$nazwa" != xz-utils ] || src="$XZ"
    [ "$nazwa" != libarchive ] || src="$LA"
    cp "$src/debian/copyright" "$PREFIKS/licencje-archiwow/$nazwa-copyright-debian.txt"
done
printf '%s\n' "$WERSJE" >"$PREFIKS/licencje-archiwow/wersje.txt"

touch "$ZNACZNIK"
rm -rf "$BUDOWA"
echo "libarchive-windows: gotowe w $(($(date +%s) - POCZATEK)) s" >&2
echo "$PREFIKS"
