#!/usr/bin/env bash
# The layer check passes on the tree and fails on each planted upward include.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check-layers.sh"
bash "$check" "$repo/src" >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
plant() { # file, include
    rm -rf "$tmp/src"
    cp -r "$repo/src" "$tmp/src"
    mkdir -p "$(dirname "$tmp/src/$1")"
    printf '#include "%s"\n' "$2" >>"$tmp/src/$1"
    if bash "$check" "$tmp/src" >/dev/null 2>&1; then
        echo "FAIL: $1 including $2 was not caught"
        fails=$((fails + 1))
    fi
}
plant common/Blad.cpp platform/ZapisAtomowy.h
plant platform/LokalizacjaGry.cpp core/img/ArchiwumImg.h
plant core/img/Przebudowa.cpp cli/Cli.h
plant core/library/Biblioteka.cpp gui/Ikony.h
plant core/library/Biblioteka.cpp core/install/HistoriaInst.h
plant core/gamedata/VehIde.cpp core/library/RekordPoj.h
plant core/img/ArchiwumImg.cpp core/gamedata/Wiersz.h
plant cli/Cli.cpp gui/Wspolne.h
[ "$fails" -eq 0 ] && echo "layer check: 8 planted upward includes caught"
exit "$fails"
