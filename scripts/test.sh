#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the Linux build (GUI tests offscreen),
# then the Windows build of core, platform and CLI under Wine, then the Windows program with its
# windows under Wine (WOZ_BEZ_QT_WINDOWS=1 leaves that last part out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
# Paths relative to the checkout, so the compiler cache serves any clone of it.
export CCACHE_BASEDIR="$PWD"

QT_PID=""
LA_PID=""
WOZ_WINEPREFIX=""
Sprzataj() {
    # The Qt build started below belongs to this run: stopped with it (its own process group).
    [ -z "$QT_PID" ] || kill -- -"$QT_PID" 2>/dev/null || true
    [ -z "$LA_PID" ] || kill -- -"$LA_PID" 2>/dev/null || true
    # Stop the prefix's wineserver before removing the prefix, so nothing is left running.
    if [ -n "$WOZ_WINEPREFIX" ]; then
        WINEPREFIX="$WOZ_WINEPREFIX" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WOZ_WINEPREFIX"
    fi
}
trap Sprzataj EXIT

# Qt for Windows is built once per machine (about 40 minutes on two cores). Where it is missing, its
# build starts now at the lowest priority, so it takes the cycles the Linux part leaves idle while its
# tests wait; the Windows part below waits for it to end.
mkdir -p build-windows
QT_LOG="$PWD/build-windows/qt-windows.log"
if [ "${WOZ_BEZ_QT_WINDOWS:-0}" != 1 ]; then
    setsid bash scripts/qt-windows.sh >"$QT_LOG" 2>&1 &
    QT_PID=$!
fi

# libarchive for Windows (static, with zlib and liblzma; a few CPU-minutes, once per machine) is built
# the same way, beside the Linux part; the Windows builds below wait for it.
LA_LOG="$PWD/build-windows/libarchive-windows.log"
setsid bash scripts/libarchive-windows.sh >"$LA_LOG" 2>&1 &
LA_PID=$!

bash scripts/check-format.sh
bash scripts/check-layers.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$JOBS" --timeout 600

# The Linux package: built, unpacked into a scratch root, its menu entry validated, and the installed
# command-line tool run from there (dane/ read from the prefix, the library kept in the user's folder).
(cd build && cpack -G DEB >/dev/null)
bash scripts/sprawdz-pakiet.sh build/pakiet/wozownia_*.deb

wait "$LA_PID" || { cat "$LA_LOG" >&2; echo "Nie udało się zbudować libarchive dla Windows (dziennik: $LA_LOG)" >&2; exit 1; }
LA_PID=""
LIBARCHIVE_WIN=$(tail -n1 "$LA_LOG")
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DWOZ_LIBARCHIVE_WINDOWS="$LIBARCHIVE_WIN"
cmake --build build-win -j"$JOBS"
WOZ_WINEPREFIX=$(mktemp -d /tmp/wozownia-wine.XXXXXX)
export WOZ_WINEPREFIX
WINEDEBUG=-all WINEPREFIX="$WOZ_WINEPREFIX" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
# scripts/wine-run runs a test program once more only when Wine itself dropped it at start-up.
ctest --test-dir build-win --output-on-failure --timeout 900

# The Windows program with its windows: wozownia.exe, the release zip (its imports checked) and the
# GUI test programs, which run offscreen under Wine in the same throw-away prefix. They need Qt for
# Windows, built once per machine by scripts/qt-windows.sh (about 40 minutes on two cores, cached
# outside the checkout); the release script builds it when it is missing. WOZ_BEZ_QT_WINDOWS=1 leaves
# this part out, for a quick run while working on something else.
if [ "${WOZ_BEZ_QT_WINDOWS:-0}" = 1 ]; then
    echo "Pomijam program okienkowy dla Windows (WOZ_BEZ_QT_WINDOWS=1)."
else
    wait "$QT_PID" || { cat "$QT_LOG" >&2; echo "Nie udało się zbudować Qt dla Windows (dziennik: $QT_LOG)" >&2; exit 1; }
    QT_PID=""
    bash scripts/wydanie-windows.sh
    cmake --build build-windows -j"$JOBS" --target testy_gui
    ctest --test-dir build-windows -R '^gui_' --output-on-failure -j"$JOBS" --timeout 900
fi
