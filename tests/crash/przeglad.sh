#!/usr/bin/env bash
# Crash sweep: each writing command of wozownia-cli is killed (SIGKILL, through strace's syscall
# injection) at every write, pwrite, fsync, rename, unlink and mkdir it makes, in turn. After each
# kill, "napraw" runs (undoing or, on every other kill point where it can, completing an interrupted
# run) and the game and library must then be exactly as before the command or exactly as after it
# (for "img zamien": each entry old or new), every archive sound, no temporary file left.
# Usage: przeglad.sh WOZOWNIA_CLI NARZEDZIE [MAX_PUNKTOW_NA_WYWOLANIE]
set -u
CLI=$1
NARZ=$2
MAKS=${3:-15}
command -v strace >/dev/null || { echo "Brak strace: pomijam"; exit 77; }
TMP=$(mktemp -d /tmp/woz-crash.XXXXXX)
trap 'rm -rf "$TMP"' EXIT
SYS=(write pwrite64 fsync fdatasync rename renameat renameat2 unlink unlinkat mkdir mkdirat)
"$NARZ" przygotuj "$TMP/baza" || exit 1
"$NARZ" przygotuj-zainstalowany "$TMP/zainst" || exit 1
bledy=0
punkty=0

# name | fixture | mode (caly: the whole state old or new; wpisy: per line) | arguments (@ is the run's folder)
POLECENIA=(
    "instaluj|baza|caly|instaluj 001"
    "instaluj-jako|baza|caly|instaluj 001 --jako cheetah"
    "instaluj-ponownie|zainst|caly|instaluj 002"
    "odinstaluj|zainst|caly|odinstaluj landstal"
    "odinstaluj-mod|zainst|caly|odinstaluj-mod 10"
    "instaluj-mod|baza|caly|instaluj-mod 001"
    "dodaj-pojazd|baza|caly|dodaj-pojazd @/zrodlo/Infernus GT"
    "img-zamien|baza|wpisy|img zamien @/gra/models/gta3.img @/zamiana/landstal.dff @/zamiana/cheetah.txd"
    "img-przebuduj|zainst|caly|img przebuduj @/gra/models/gta3.img"
)

uruchom() { # folder, then the arguments with @ standing for the folder
    local d=$1
    shift
    local a=()
    for x in "$@"; do a+=("${x//@/$d}"); done
    "$CLI" --gra "$d/gra" --biblioteka "$d/bib" "${a[@]}"
}

TYLKO=${WOZ_CRASH_TYLKO:-}
for wpis in "${POLECENIA[@]}"; do
    [ -n "$TYLKO" ] && [[ "$wpis" != "$TYLKO"* ]] && continue
    IFS='|' read -r nazwa baza tryb argumenty <<<"$wpis"
    read -r -a args <<<"$argumenty"
    # dodaj-pojazd's folder has a space in its name
    [ "$nazwa" = dodaj-pojazd ] && args=(dodaj-pojazd "@/zrodlo/Infernus GT")
    R="$TMP/run"
    "$NARZ" stan "$TMP/$baza" >"$TMP/stary"
    rm -rf "$R" && cp -a "$TMP/$baza" "$R"
    if ! strace -f -qq -o "$TMP/slad" -e trace="$(IFS=,; echo "${SYS[*]}")" \
        "$CLI" --gra "$R/gra" --biblioteka "$R/bib" "${args[@]//@/$R}" >"$TMP/out" 2>&1; then
        echo "BŁĄD: $nazwa bez przerwania nie powiódł się:"; cat "$TMP/out"; bledy=$((bledy + 1)); continue
    fi
    "$NARZ" stan "$R" >"$TMP/nowy"
    # a rebuild keeps every entry's data: only its own run may leave the state unchanged
    if [ "$nazwa" != img-przebuduj ] && cmp -s "$TMP/stary" "$TMP/nowy"; then echo "BŁĄD: $nazwa niczego nie zmienił"; bledy=$((bledy + 1)); fi
    for s in "${SYS[@]}"; do
        n=$(grep -cE "^[0-9]+ +$s\(" "$TMP/slad" || true)
        krok=$(( (n + MAKS - 1) / MAKS )); [ "$krok" -lt 1 ] && krok=1
        for ((k = 1; k <= n; k += krok)); do
            punkty=$((punkty + 1))
            rm -rf "$R" && cp -a "$TMP/$baza" "$R"
            { strace -f -qq -o /dev/null -e trace="$s" -e inject="$s":signal=KILL:when="$k" \
                "$CLI" --gra "$R/gra" --biblioteka "$R/bib" "${args[@]//@/$R}" >/dev/null 2>&1; } 2>/dev/null
            uruchom "$R" napraw >"$TMP/napraw" 2>&1
            if [ $? -eq 1 ]; then
                if grep -q "napraw dokoncz" "$TMP/napraw" &&
                    { [ $((k % 2)) -eq 1 ] || ! grep -q "napraw cofnij" "$TMP/napraw"; }; then
                    uruchom "$R" napraw dokoncz >>"$TMP/napraw" 2>&1
                else
                    uruchom "$R" napraw cofnij >>"$TMP/napraw" 2>&1
                fi
            fi
            "$NARZ" stan "$R" >"$TMP/po"
            ok=0
            if [ "$tryb" = caly ]; then
                cmp -s "$TMP/po" "$TMP/stary" && ok=1
                cmp -s "$TMP/po" "$TMP/nowy" && ok=1
            else
                # every line is in the old or the new state, and the set of entries is the same
                if [ "$(grep -vxFf "$TMP/stary" "$TMP/po" | grep -vxFf "$TMP/nowy" | wc -l)" -eq 0 ] &&
                    [ "$(wc -l <"$TMP/po")" -eq "$(wc -l <"$TMP/stary")" ]; then ok=1; fi
            fi
            if [ $ok -eq 0 ]; then
                bledy=$((bledy + 1))
                echo "NIEZGODNOŚĆ: $nazwa zabity przy $s nr $k"
                sed 's/^/    napraw: /' "$TMP/napraw"
                diff "$TMP/stary" "$TMP/po" | head -8 | sed 's/^/    wobec starego: /'
                diff "$TMP/nowy" "$TMP/po" | head -8 | sed 's/^/    wobec nowego: /'
            fi
        done
    done
    echo "$nazwa: sprawdzono"
done
echo "Punktów przerwania: $punkty, niezgodności: $bledy"
[ $bledy -eq 0 ]
