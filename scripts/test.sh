#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the Linux build (GUI tests offscreen),
# then the Windows build of core, platform and CLI under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
# Paths relative to the checkout, so the compiler cache serves any clone of it.
export CCACHE_BASEDIR="$PWD"

bash scripts/check-format.sh
bash scripts/check-layers.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$JOBS" --timeout 600

# The Linux package: built, unpacked into a scratch root, its menu entry validated, and the installed
# command-line tool run from there (dane/ read from the prefix, the library kept in the user's folder).
(cd build && cpack -G DEB >/dev/null)
bash scripts/sprawdz-pakiet.sh build/pakiet/wozownia_*.deb

cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
cmake --build build-win -j"$JOBS"
WOZ_WINEPREFIX=$(mktemp -d /tmp/wozownia-wine.XXXXXX)
export WOZ_WINEPREFIX
# Stop the prefix's wineserver before removing the prefix, so nothing is left running.
trap 'WINEPREFIX="$WOZ_WINEPREFIX" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$WOZ_WINEPREFIX"' EXIT
WINEDEBUG=-all WINEPREFIX="$WOZ_WINEPREFIX" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
# scripts/wine-run runs a test program once more only when Wine itself dropped it at start-up.
ctest --test-dir build-win --output-on-failure --timeout 900

# The Windows program with its windows: wozownia.exe, the release zip (its imports checked) and the
# GUI test programs, which run under Wine in the same throw-away prefix. They need Qt for Windows,
# built once per machine by scripts/qt-windows.sh (about 75 CPU-minutes, cached outside the
# checkout). Until these tests run reliably under Wine, this part runs only when asked for
# (WOZ_QT_WINDOWS=1); otherwise a notice says it was skipped.
if [ "${WOZ_QT_WINDOWS:-0}" = 1 ]; then
    bash scripts/wydanie-windows.sh
    cmake --build build-windows -j"$JOBS"
    ctest --test-dir build-windows -R '^gui_' --output-on-failure --timeout 900
else
    echo "Pomijam program okienkowy dla Windows (WOZ_QT_WINDOWS=1 bash scripts/test.sh buduje go i testuje pod Wine)."
fi
