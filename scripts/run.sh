#!/usr/bin/env bash
# Installs what is needed, builds, and starts Wozownia. When no game is found (no GTA San Andreas in
# the Wine prefix), a demo game with demo mods is made and the program starts on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target wozownia wozownia-cli wozownia-demo dane
if ! ./build/bin/wozownia-cli gra >/dev/null 2>&1; then
    export WINEPREFIX="$PWD/demo/prefiks"
    ./build/bin/wozownia-demo "$WINEPREFIX" build/bin resources/stock
    echo "Nie znaleziono gry: uruchamiam Wozownię na grze demonstracyjnej w $WINEPREFIX"
fi
exec ./build/bin/wozownia "$@"
