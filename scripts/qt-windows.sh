#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, Test and their Windows plugins) for 64-bit Windows with MinGW-w64,
# once per machine, from Debian's own qt6-base source (the same version and patches as the Linux Qt,
# whose moc, rcc and uic it uses). The result lives in a cache folder outside the checkout, named after
# the Qt version and a hash of the build options; a second run finds it and only prints its path.
#   scripts/qt-windows.sh            -> prints the Qt prefix (the last line of output)
# The build runs at the lowest priority: it takes about 75 CPU-minutes, and the machine may be shared.
set -euo pipefail
cd "$(dirname "$0")/.."

WERSJA_DEB=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$WERSJA_DEB" ]; then
    bash scripts/install-deps.sh
    WERSJA_DEB=$(dpkg-query -W -f='${Version}' qt6-base-dev)
fi
WERSJA_QT=${WERSJA_DEB%%+*}
WERSJA_QT=${WERSJA_QT%%-*}

# The cross compiler: the compiler and search lines of cmake/mingw-w64.cmake (the program's own
# toolchain file, less the test emulator, which names a path in the checkout), written down for Qt's
# build and kept in the cache folder (Qt's installed toolchain file loads it again when the program is
# built). Its text is part of the cache folder's name: another compiler means another Qt.
TOOLCHAIN=$(grep -E '^set\(CMAKE_' cmake/mingw-w64.cmake | grep -v CROSSCOMPILING_EMULATOR)

# Only what the program uses. Every third-party library is Qt's bundled copy (the Windows
# system has none of them); OpenGL is off entirely (the program paints with QPainter), and so
# are tablets (Debian's source drops wintab) and Direct2D.
OPCJE=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_freetype=ON
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON
    -DFEATURE_jpeg=ON -DFEATURE_png=ON -DFEATURE_gif=ON -DFEATURE_ico=ON
)

# One fix of Qt 6.4's sources: the Windows platform plugin creates the DirectWrite font database
# whenever DirectWrite 3 is there, but Gui builds that database only together with Direct2D (off
# here); with the fix the plugin keeps to its default GDI font database, as Gui does.
POPRAWKA_DIRECTWRITE='s/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/'

# The build folder is named by the configuration (a fixed source only rebuilds what changed); the
# result by the configuration and the fixes.
SKROT_OPCJI=$( (echo "$WERSJA_DEB"; echo "$TOOLCHAIN"; printf '%s\n' "${OPCJE[@]}") | sha256sum | cut -c1-12)
SKROT=$( (echo "$SKROT_OPCJI"; echo "$POPRAWKA_DIRECTWRITE") | sha256sum | cut -c1-12)
CACHE="${WOZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wozownia}"
PREFIKS="$CACHE/qt-$WERSJA_QT-mingw64-$SKROT"
ZNACZNIK="$PREFIKS/.wozownia-gotowe"

ZRODLO_DIR="$CACHE/zrodla-qt6-base-$WERSJA_DEB"
# Qt's licences (LGPL-3 and those of the bundled libraries) ship with its DLLs in the release zip.
KopiujLicencje() {
    mkdir -p "$PREFIKS/licencje-qt"
    cp "$1"/LICENSES/*.txt "$PREFIKS/licencje-qt/"
    cp "$1/debian/copyright" "$PREFIKS/licencje-qt/copyright-debian.txt"
}

if [ -f "$ZNACZNIK" ]; then
    # Licences missing from a finished Qt are taken from the source it was built from.
    if [ ! -d "$PREFIKS/licencje-qt" ] && [ -d "$ZRODLO_DIR" ]; then
        KopiujLicencje "$(find "$ZRODLO_DIR" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    fi
    echo "$PREFIKS"
    exit 0
fi

mkdir -p "$CACHE"
# One build at a time per cache folder; a second caller waits and then finds the result.
exec 9>"$CACHE/.qt-windows.lock"
flock 9
if [ -f "$ZNACZNIK" ]; then
    echo "$PREFIKS"
    exit 0
fi

bash scripts/install-deps.sh

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Source packages come from the same archive as the installed ones: when apt knows no deb-src
# entries, they are written from this machine's own deb entries.
. scripts/zrodla-deb-src.sh
if ! apt-get source --print-uris "qt6-base=$WERSJA_DEB" >/dev/null 2>&1; then
    DopiszZrodlaDebSrc qt-windows
fi

if [ ! -f "$ZRODLO_DIR/.rozpakowane" ]; then
    rm -rf "$ZRODLO_DIR"
    mkdir -p "$ZRODLO_DIR"
    # apt-get source unpacks with Debian's patches applied (dpkg-source, from dpkg-dev).
    (cd "$ZRODLO_DIR" && PodBlokadaApt apt-get source -qq "qt6-base=$WERSJA_DEB")
    touch "$ZRODLO_DIR/.rozpakowane"
fi
QTBASE=$(find "$ZRODLO_DIR" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$QTBASE" ] || { echo "qt-windows: brak rozpakowanego źródła w $ZRODLO_DIR" >&2; exit 1; }
sed -i "$POPRAWKA_DIRECTWRITE" "$QTBASE/src/plugins/platforms/windows/qwindowsintegration.cpp"
[ "$(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' \
    "$QTBASE/src/plugins/platforms/windows/qwindowsintegration.cpp")" -eq 2 ] ||
    { echo "qt-windows: poprawka DirectWrite nie pasuje do źródła" >&2; exit 1; }

BUDOWA="$CACHE/budowa-qt-$WERSJA_QT-mingw64-$SKROT_OPCJI"
# The toolchain file outlives the build folder: Qt's installed toolchain file loads it again.
TOOLCHAIN_PLIK="$CACHE/mingw-w64-toolchain-$SKROT_OPCJI.cmake"
rm -rf "$PREFIKS"
mkdir -p "$PREFIKS" "$BUDOWA"
printf '%s\n' "$TOOLCHAIN" >"$TOOLCHAIN_PLIK"

LAUNCHER=()
if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the build folder (source and build both lie in the cache folder), so a fresh
    # unpack or a build with other options still hits the compiler cache for what is unchanged.
    export CCACHE_BASEDIR="$CACHE"
fi

echo "qt-windows: buduję Qt $WERSJA_QT dla Windows w $BUDOWA (kilkadziesiąt minut)" >&2
nice -n 19 cmake -S "$QTBASE" -B "$BUDOWA" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_PLIK" \
    -DCMAKE_INSTALL_PREFIX="$PREFIKS" "${LAUNCHER[@]}" "${OPCJE[@]}"
nice -n 19 cmake --build "$BUDOWA" -j"$(nproc)"
nice -n 19 cmake --install "$BUDOWA" >/dev/null
# The Polish translation of Qt's own texts (dialog buttons) is platform-independent.
mkdir -p "$PREFIKS/translations"
cp /usr/share/qt6/translations/qtbase_pl.qm "$PREFIKS/translations/"
KopiujLicencje "$QTBASE"
touch "$ZNACZNIK"
rm -rf "$BUDOWA"
echo "$PREFIKS"
