#!/usr/bin/env bash
# The demo game made for a first start takes every demo mod: the vehicle mods it adds to the library
# and the weapon mod waiting in its downloads folder.
set -euo pipefail
BIN=$1
STOCK=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/lib"
"$BIN/wozownia-demo" "$T/pfx" "$T/lib" "$STOCK" >/dev/null
GRA="$T/pfx/drive_c/Program Files/Rockstar Games/GTA San Andreas"
CLI=("$BIN/wozownia-cli" --gra "$GRA" --biblioteka "$T/lib")
for n in 001 002 003; do
    "${CLI[@]}" instaluj "$n" >/dev/null
done
[ "$("${CLI[@]}" dodaj-mod "$T/pfx/drive_c/users/gracz/Pobrane/Bron M4" --typ 0)" = 001 ]
"${CLI[@]}" instaluj-mod 001 >/dev/null
"${CLI[@]}" historia mody | grep -q "Bron M4"
"${CLI[@]}" sprawdz-gre >/dev/null || [ $? -eq 1 ] # findings are reported, not failures
echo "demo: wszystkie mody zainstalowane"
