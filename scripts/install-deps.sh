#!/usr/bin/env bash
# Installs what building, running and testing Wozownia needs on Debian 12. Safe to run again.
set -euo pipefail
PAKIETY=(
    build-essential cmake ninja-build ccache pkg-config libarchive-dev desktop-file-utils dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n qt6-image-formats-plugins libgl1-mesa-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
    g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine64 fonts-wine
    imagemagick xdotool fonts-dejavu-core
    xvfb xauth
    strace clang libclang-rt-14-dev
)
brak=()
for p in "${PAKIETY[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || brak+=("$p")
done
[ ${#brak[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Instaluję: ${brak[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${brak[@]}"
