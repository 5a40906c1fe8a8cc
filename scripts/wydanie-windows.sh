#!/usr/bin/env bash
# Makes the Windows release: build-windows/pakiet/wozownia-<version>-win64.zip with wozownia.exe,
# wozownia-cli.exe, Qt's DLLs and plugins, MinGW's runtime DLLs, Qt's Polish texts, dane/, Pomoc/ and
# CZYTAJ.txt. Qt for Windows is built first when this machine has none yet (scripts/qt-windows.sh,
# once, about 75 CPU-minutes). Every .exe and .dll of the zip is checked to import nothing but
# the zip's own DLLs and Windows' own, and to carry no symbol table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD"
QT=$(bash scripts/qt-windows.sh | tail -n1)
# Static libarchive (with zlib and liblzma), so the program opens .zip, .7z and .rar without extra DLLs.
LIBARCHIVE_WIN=$(bash scripts/libarchive-windows.sh | tail -n1)
BUDOWA="${WOZ_BUDOWA_WINDOWS:-build-windows}"

# Qt's toolchain file finds the Windows Qt and the host's moc, rcc and uic, and loads ours.
cmake -S . -B "$BUDOWA" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWOZ_GUI=ON \
    -DCMAKE_TOOLCHAIN_FILE="$QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DWOZ_LIBARCHIVE_WINDOWS="$LIBARCHIVE_WIN" >/dev/null
cmake --build "$BUDOWA" -j"$(nproc)" --target wozownia wozownia-cli dane qt-obok-programu
rm -rf "$BUDOWA/pakiet"
(cd "$BUDOWA" && cpack -G ZIP >/dev/null)
ZIP=$(realpath "$BUDOWA"/pakiet/wozownia-*-win64.zip)

# What Windows itself provides (no redistributable needed): these DLLs may be imported.
SYSTEMOWE='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|uxtheme|dwmapi|imm32|winmm|ws2_32|version|netapi32|userenv|shlwapi|mpr|wtsapi32|setupapi|dwrite|d3d9|d3d11|d3d12|dxgi|dcomp|crypt32|bcrypt|authz|winspool\.drv|shcore|msvcrt|ntdll|secur32|iphlpapi|dnsapi|api-ms-win-[a-z0-9-]+)\.dll$|^winspool\.drv$'
ROZPAK=$(mktemp -d)
trap 'rm -rf "$ROZPAK"' EXIT
(cd "$ROZPAK" && cmake -E tar xf "$ZIP")
KORZEN=$(find "$ROZPAK" -mindepth 1 -maxdepth 1 -type d)
for wymagany in wozownia.exe wozownia-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll imageformats/qjpeg.dll translations/qtbase_pl.qm dane/vehicles.org \
    Pomoc/index.html CZYTAJ.txt LICENSE licencje-archiwow/libarchive-COPYING.txt licencje-archiwow/xz-COPYING.txt \
    licencje-archiwow/zlib-LICENSE.txt; do
    [ -f "$KORZEN/$wymagany" ] || { echo "wydanie-windows: w archiwum brak $wymagany" >&2; exit 1; }
done
wlasne=$(find "$KORZEN" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
bledy=0
while IFS= read -r plik; do
    while IFS= read -r dll; do
        maly=$(echo "$dll" | tr 'A-Z' 'a-z')
        if ! grep -qxF "$maly" <<<"$wlasne" && ! grep -qE "$SYSTEMOWE" <<<"$maly"; then
            echo "wydanie-windows: ${plik#$KORZEN/} wymaga $dll, którego nie ma w archiwum ani w Windows" >&2
            bledy=1
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$plik" | sed -n 's/^[[:space:]]*DLL Name: //p')
    # Stripped at install (cmake/WindowsQt.cmake): a symbol table left means a file that missed it.
    if [ -n "$(x86_64-w64-mingw32-nm "$plik" 2>/dev/null | head -n1)" ]; then
        echo "wydanie-windows: ${plik#$KORZEN/} ma jeszcze tablicę symboli" >&2
        bledy=1
    fi
done < <(find "$KORZEN" -iname '*.exe' -o -iname '*.dll')
[ "$bledy" -eq 0 ] || exit 1
echo "$ZIP"
