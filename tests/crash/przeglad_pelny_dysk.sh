#!/usr/bin/env bash
# Full disk: the game and the library on a small tmpfs filled until only a little room is left (several
# amounts, from none to most of what the command writes); each writing command must then either succeed
# (the state after it) or fail cleanly: a non-zero exit, the game and library as before (nothing half
# copied, no temporary file), nothing pending for napraw. A journal it leaves anyway must be honoured
# once room is made (its repair gives the state before or after). Needs mount (root); skipped without.
# Usage: przeglad_pelny_dysk.sh WOZOWNIA_CLI NARZEDZIE
source "$(dirname "$0")/wspolne.sh"
DYSK="$TMP/dysk"
mkdir -p "$DYSK"
if ! mount -t tmpfs -o size=48m tmpfs "$DYSK" 2>/dev/null; then
    echo "Nie można zamontować tmpfs (potrzebny root): pomijam przegląd pełnego dysku"
    exit 77
fi
trap 'umount "$DYSK"; rm -rf "$TMP"' EXIT
STOPNIE=${WOZ_CRASH_STOPNIE:-6} # amounts of room left per command
razem=0

# Leaves exactly $1 bytes (whole pages) free on the tmpfs: a reserve of that size is made, the rest is
# filled, then the reserve is deleted.
zostaw_wolne() {
    rm -f "$DYSK/wypelnienie" "$DYSK/rezerwa"
    [ "$1" -gt 0 ] && head -c "$1" /dev/zero >"$DYSK/rezerwa"
    dd if=/dev/zero of="$DYSK/wypelnienie" bs=4096 2>/dev/null
    rm -f "$DYSK/rezerwa"
}

for wpis in "${POLECENIA[@]}"; do
    rozbierz "$wpis"
    wybrane "$NAZWA" || continue
    stany_wzorcowe "$wpis" || continue
    w="$TMP/$NAZWA"
    # what an uncut run writes, in bytes: the room it may find missing
    R="$TMP/$NAZWA.mb"
    rm -rf "$R" && cp -a "$TMP/$BAZA" "$R"
    potrzeba=$(strace -f -qq -o "$R.zapisy" -e trace=write,pwrite64,writev,pwritev,copy_file_range \
        "$CLI" --gra "$R/gra" --biblioteka "$R/bib" "${ARGS[@]//@/$R}" >/dev/null 2>&1
        awk '/= [0-9]+$/ {s += $NF} END {print s + 0}' "$R.zapisy")
    rm -rf "$R" "$R.zapisy"
    przed=$bledy
    poprzednie=-1
    for ((i = 0; i < STOPNIE; i++)); do
        wolne=$((potrzeba * i / STOPNIE / 4096 * 4096))
        [ $wolne -eq $poprzednie ] && continue # whole pages only: a small command has fewer amounts
        poprzednie=$wolne
        R="$DYSK/run"
        rm -rf "$R" "$DYSK/wypelnienie"
        cp -a "$TMP/$BAZA" "$R"
        zostaw_wolne "$wolne"
        uruchom "$R" "${ARGS[@]}" >"$TMP/out" 2>&1
        kod=$?
        razem=$((razem + 1))
        opis="$NAZWA przy $wolne wolnych bajtach (zapisuje $potrzeba)"
        # nothing pending, nothing left: the state straight away, then napraw (with room made)
        stan "$R" >"$TMP/po"
        rm -f "$DYSK/wypelnienie"
        zle=""
        if [ $kod -ge 128 ] || grep -qE 'terminate called|Segmentation|Aborted' "$TMP/out"; then
            zle="przerwany (kod $kod)"
        elif [ $kod -eq 0 ]; then
            cmp -s "$TMP/po" "$w.nowy" || zle="zakończony kodem 0, ale stan nie jest stanem po poleceniu"
        else
            grep -q . "$TMP/out" || zle="kod $kod bez komunikatu"
            cmp -s "$TMP/po" "$w.stary" || zle="$zle${zle:+; }po błędzie stan nie jest stanem przed poleceniem"
        fi
        if [ -n "$zle" ]; then
            niezgodnosc "$opis: $zle" "$TMP/po" "$w.stary" "$w.nowy" "$TMP/out"
        fi
        o=$(oferta "$R")
        if [ "$o" != brak ]; then
            bledy=$((bledy + 1))
            echo "NIEZGODNOŚĆ: $opis: po poleceniu (kod $kod) napraw zastał: $o"
            sed 's/^/    | /' "$R.napraw" | head -6
            cp "$R.napraw" "$TMP/napraw.kopia"
            sprawdz_naprawe "$R" "$w.stary" "$w.nowy" "$TRYB" "$opis, naprawa po zwolnieniu miejsca"
        fi
    done
    echo "$NAZWA: zapełnień do $poprzednie wolnych bajtów (zapisuje $potrzeba bajtów), niezgodności: $((bledy - przed))"
done
echo "Zapełnień: $razem, niezgodności: $bledy"
[ $bledy -eq 0 ]
