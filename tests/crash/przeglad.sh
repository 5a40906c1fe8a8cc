#!/usr/bin/env bash
# Crash sweep: each writing command of wozownia-cli is killed (SIGKILL, through strace's syscall
# injection) at its writes, renames, deletions and folder changes in turn (all of them, or at most
# WOZ_CRASH_PUNKTY spread over the run). After each kill "napraw" runs (the clean-up of leftovers, which
# every start does, then each repair it offers, in its own copy), and the game (every file, the
# history records) and the library (every mod once, with its files) must then be exactly as before the
# command or exactly as after an uncut run in a fresh copy of the same fixture.
# Usage: przeglad.sh WOZOWNIA_CLI NARZEDZIE
source "$(dirname "$0")/wspolne.sh"
MAKS=${WOZ_CRASH_PUNKTY:-12}
razem=0

for wpis in "${POLECENIA[@]}"; do
    rozbierz "$wpis"
    wybrane "$NAZWA" || continue
    stany_wzorcowe "$wpis" || continue
    w="$TMP/$NAZWA"
    n=0
    zabite=0
    przed=$bledy
    while read -r s k; do
        n=$((n + 1))
        R="$TMP/run"
        rm -rf "$R" && cp -a "$TMP/$BAZA" "$R"
        if zabij_przy "$R" "$s" "$k" "${ARGS[@]}"; then zabite=$((zabite + 1)); fi
        sprawdz_naprawe "$R" "$w.stary" "$w.nowy" "$TRYB" "$NAZWA zabity przy $s nr $k"
    done < <(punkty "$w.slad" "$MAKS")
    razem=$((razem + n))
    echo "$NAZWA: $n punktów przerwania z $(grep -cE '^[0-9]+ +[a-z0-9_]+\(' "$w.slad") zapisów (zabity w $zabite), niezgodności: $((bledy - przed))"
done
# Not the game's nor the library's: told, not counted.
pozostale=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l)
[ "$pozostale" -gt 0 ] && echo "Uwaga: zabite przebiegi zostawiły w folderze tymczasowym $pozostale pozycji"
echo "Punktów przerwania: $razem, niezgodności: $bledy"
[ $bledy -eq 0 ]
