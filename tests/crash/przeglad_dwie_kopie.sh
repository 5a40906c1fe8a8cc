#!/usr/bin/env bash
# Two copies at once: command A is stopped (SIGSTOP through strace's injection) right after one of
# its writes, command B runs from start to end meanwhile, then A goes on. Then the same pairs started
# together a few rounds without stopping. Neither may fail because of the other (a refusal is fine
# when it says why: the file is in use, or an operation is pending), nothing may be left pending, and
# the game and library must be what the commands that succeeded give when run one after the other.
# Usage: przeglad_dwie_kopie.sh WOZOWNIA_CLI NARZEDZIE
source "$(dirname "$0")/wspolne.sh"
MAKS=${WOZ_CRASH_PUNKTY_PAR:-10}  # stop points of A per pair
RUNDY=${WOZ_CRASH_RUNDY:-3}        # rounds started together per pair
ODMOWA='Inna uruchomiona kopia|Plik jest używany|używany przez|przerwana|w toku|trwa inna|napraw'

# The base fixture with a large archive as cutscene.img: its rebuild takes a while.
cp -a "$TMP/baza" "$TMP/duze"
"$NARZ" duze "$TMP/duze/gra/models/cutscene.img" 800 || exit 1

# name|fixture|A's arguments|--|B's arguments
PARY=(
    "przebuduj+napraw|duze|img|przebuduj|@/gra/models/cutscene.img|--|napraw"
    "przebuduj+instaluj|baza|img|przebuduj|@/gra/models/gta3.img|--|instaluj|001"
    "instaluj+instaluj-mod|baza|instaluj|001|--|instaluj-mod|002"
    "instaluj-mod+instaluj|baza|instaluj-mod|002|--|instaluj|001"
    "instaluj+napraw|baza|instaluj|001|--|napraw"
    "dodaj-pojazd+dodaj-pojazd|baza|dodaj-pojazd|@/zrodlo/Infernus GT|--|dodaj-pojazd|@/zrodlo/Infernus GT.zip"
    "usun-pojazd+dodaj-pojazd|baza|usun-pojazd|001|--|dodaj-pojazd|@/zrodlo/Infernus GT"
)

rozbierz_pare() { # sets NAZWA, BAZA, A and B
    local pola i
    IFS='|' read -r -a pola <<<"$1"
    NAZWA=${pola[0]}
    BAZA=${pola[1]}
    A=()
    B=()
    for ((i = 2; i < ${#pola[@]}; i++)); do
        [ "${pola[$i]}" = -- ] && break
        A+=("${pola[$i]}")
    done
    B=("${pola[@]:$((i + 1))}")
}

# State after running the commands given as "A", "B" (one after the other) in a fresh copy.
wzorzec() {
    local d="$TMP/wzorzec" x
    rm -rf "$d" && cp -a "$TMP/$BAZA" "$d"
    for x in "$@"; do
        if [ "$x" = A ]; then uruchom "$d" "${A[@]}"; else uruchom "$d" "${B[@]}"; fi >/dev/null 2>&1 ||
            { echo "BŁĄD: $NAZWA: $x bez drugiej kopii nie powiódł się" >&2; }
    done
    stan "$d"
}

# Judges one round in folder $1: A's exit code $2 and output $1.a, B's $3 and $1.b. $4 names the case.
ocen() {
    local d=$1 ka=$2 kb=$3 opis=$4 zle=""
    for x in a b; do
        local k=$ka
        [ $x = b ] && k=$kb
        if [ "$k" -ge 128 ] || grep -qE 'terminate called|Segmentation|Aborted' "$d.$x"; then
            zle="$zle ${x^^} przerwany (kod $k)"
        elif [ "$k" -ne 0 ] && ! grep -qE "$ODMOWA" "$d.$x"; then
            # napraw describing a pending operation exits 1 with its offer: that is its answer, no failure
            zle="$zle ${x^^} nie powiódł się (kod $k) bez jasnej odmowy"
        fi
    done
    local oczekiwane=("$TMP/p.0")
    [ "$ka" -eq 0 ] && oczekiwane=("$TMP/p.A")
    [ "$kb" -eq 0 ] && oczekiwane=("$TMP/p.B")
    [ "$ka" -eq 0 ] && [ "$kb" -eq 0 ] && oczekiwane=("$TMP/p.AB" "$TMP/p.BA")
    uruchom "$d" napraw >"$d.napraw" 2>&1 || zle="$zle; potem coś czeka na naprawę"
    stan "$d" >"$d.stan"
    local pasuje=0 o
    for o in "${oczekiwane[@]}"; do cmp -s "$d.stan" "$o" && pasuje=1; done
    [ $pasuje -eq 1 ] || zle="$zle; stan nie jest wynikiem udanych poleceń po kolei"
    [ -z "$zle" ] && return 0
    bledy=$((bledy + 1))
    echo "NIEZGODNOŚĆ: $opis:$zle"
    sed 's/^/    A: /' "$d.a" | head -5
    sed 's/^/    B: /' "$d.b" | head -5
    sed 's/^/    napraw: /' "$d.napraw" | head -3
    [ $pasuje -eq 1 ] || diff "${oczekiwane[0]}" "$d.stan" | grep '^[<>]' | head -6 | sed 's/^/    wobec oczekiwanego: /'
    return 1
}

for para in "${PARY[@]}"; do
    rozbierz_pare "$para"
    wybrane "$NAZWA" || continue
    przed=$bledy
    wzorzec >"$TMP/p.0"
    wzorzec A >"$TMP/p.A"
    wzorzec B >"$TMP/p.B"
    wzorzec A B >"$TMP/p.AB"
    wzorzec B A >"$TMP/p.BA"
    # napraw changes nothing here: it only takes part by its clean-up
    przebieg_caly "$TMP/slad" "$TMP/$BAZA" "${A[@]}"
    n=0
    while read -r s k; do
        n=$((n + 1))
        R="$TMP/run"
        rm -rf "$R" && cp -a "$TMP/$BAZA" "$R"
        rm -f "$R.log"
        strace -f -qq -o "$R.log" -e trace="$s" -e inject="$s":signal=STOP:when="$k" \
            "$CLI" --gra "$R/gra" --biblioteka "$R/bib" "${A[@]//@/$R}" >"$R.a" 2>&1 &
        sp=$!
        # wait until A stands still (or has ended without reaching that call)
        while kill -0 $sp 2>/dev/null && ! grep -q "stopped by SIGSTOP" "$R.log" 2>/dev/null; do sleep 0.02; done
        uruchom "$R" "${B[@]}" >"$R.b" 2>&1
        kb=$?
        for c in $(pgrep -P $sp); do kill -CONT "$c"; done
        wait $sp
        ka=$?
        ocen "$R" $ka $kb "$NAZWA, A zatrzymany po $s nr $k"
    done < <(punkty "$TMP/slad.slad" "$MAKS")
    for ((r = 1; r <= RUNDY; r++)); do
        R="$TMP/run"
        rm -rf "$R" && cp -a "$TMP/$BAZA" "$R"
        uruchom "$R" "${A[@]}" >"$R.a" 2>&1 &
        pa=$!
        uruchom "$R" "${B[@]}" >"$R.b" 2>&1
        kb=$?
        wait $pa
        ka=$?
        ocen "$R" $ka $kb "$NAZWA, razem, runda $r"
    done
    echo "$NAZWA: $n punktów zatrzymania i $RUNDY rund razem, niezgodności: $((bledy - przed))"
done
echo "Niezgodności: $bledy"
[ $bledy -eq 0 ]
