# What the crash sweeps share (sourced): the fixtures, the writing commands, killing a run at one of its
# writes, the state of a game and library, and the repair that must bring either back to the state before
# or after the command. Usage of every sweep: SKRYPT WOZOWNIA_CLI NARZEDZIE.
set -u
CLI=$1
NARZ=$2
command -v strace >/dev/null || { echo "Brak strace: pomijam"; exit 77; }
# In memory where it can be: the runs sync every file they write.
TMP=$(mktemp -d /dev/shm/woz-crash.XXXXXX 2>/dev/null || mktemp -d /tmp/woz-crash.XXXXXX)
trap 'rm -rf "$TMP"' EXIT
# The program unpacks a downloaded archive into the temporary folder: one of our own, so a killed run's
# leftovers there are seen (and removed with the rest).
export TMPDIR="$TMP/tmpdir"
mkdir -p "$TMPDIR"
# The calls a run is killed at: every way a file or folder changes.
SYS=(write pwrite64 writev pwritev fsync fdatasync ftruncate copy_file_range rename renameat renameat2
    unlink unlinkat rmdir mkdir mkdirat link linkat)
SYS_LISTA=$(IFS=,; echo "${SYS[*]}")
ZIARNO=${WOZ_CRASH_ZIARNO:-1}
bledy=0

"$NARZ" przygotuj "$TMP/baza" || exit 1
"$NARZ" przygotuj-zainstalowany "$TMP/zainst" || exit 1

uruchom() { # folder, then the arguments with @ standing for the folder
    local d=$1
    shift
    local a=()
    for x in "$@"; do a+=("${x//@/$d}"); done
    "$CLI" --gra "$d/gra" --biblioteka "$d/bib" "${a[@]}"
}

# Lines the data editor takes: landstal's stock handling.cfg line with another mass.
LINIA_CFG=$(uruchom "$TMP/baza" oryginal handling.cfg landstal | sed -E 's/^([^ ]+ +)[0-9.]+/\19999.0/')
[ -n "$LINIA_CFG" ] || { echo "Brak linii handling.cfg pojazdu landstal"; exit 1; }

# name|fixture|mode|arguments separated by | (@ is the run's folder). Mode caly: the whole state old or
# new; wpisy: each archive entry old or new (img zamien promises no more). Game commands first: their
# runs leave a journal.
POLECENIA=(
    "instaluj|baza|caly|instaluj|001"
    "instaluj-jako|baza|caly|instaluj|001|--jako|cheetah"
    "instaluj-ponownie|zainst|caly|instaluj|002"
    "odinstaluj|zainst|caly|odinstaluj|landstal"
    "instaluj-mod|baza|caly|instaluj-mod|001"
    "odinstaluj-mod|zainst|caly|odinstaluj-mod|10"
    "testuj-wpis|baza|caly|testuj-wpis|001|handling.cfg|$LINIA_CFG"
    "ustaw-wpis|baza|caly|ustaw-wpis|001|handling.cfg|$LINIA_CFG"
    "dodaj-pojazd|baza|caly|dodaj-pojazd|@/zrodlo/Infernus GT"
    "dodaj-pojazd-zip|baza|caly|dodaj-pojazd|@/zrodlo/Infernus GT.zip"
    "dodaj-mod|baza|caly|dodaj-mod|@/zrodlo-inny/Mod kol|--typ|5"
    "usun-pojazd|baza|caly|usun-pojazd|001"
    "usun-mod|baza|caly|usun-mod|001"
    "zmien-nazwe-modu|baza|caly|zmien-nazwe-modu|002|Felgi nowe"
    "img-zamien|baza|wpisy|img|zamien|@/gra/models/gta3.img|@/zamiana/landstal.dff|@/zamiana/cheetah.txd"
    "img-przebuduj|zainst|caly|img|przebuduj|@/gra/models/gta3.img"
)
# The commands whose runs are journaled (napraw offers to undo or complete them).
DZIENNIKOWANE=" instaluj instaluj-jako instaluj-ponownie odinstaluj instaluj-mod odinstaluj-mod "

# Sets NAZWA, BAZA, TRYB and ARGS from a table line.
rozbierz() {
    local pola
    IFS='|' read -r -a pola <<<"$1"
    NAZWA=${pola[0]}
    BAZA=${pola[1]}
    TRYB=${pola[2]}
    ARGS=("${pola[@]:3}")
}

wybrane() { # whether WOZ_CRASH_TYLKO (names separated by spaces, empty: all) takes this command
    [ -z "${WOZ_CRASH_TYLKO:-}" ] && return 0
    [[ " $WOZ_CRASH_TYLKO " == *" $1 "* ]]
}

stan() { "$NARZ" stan "$1"; }

# An uncut run of ARGS in a fresh copy of the fixture; its folder is $1 (copied from $2), the trace
# of its writes in $1.slad. Returns the command's exit code.
przebieg_caly() {
    local d=$1 baza=$2
    shift 2
    rm -rf "$d" && cp -a "$baza" "$d"
    strace -f -qq -o "$d.slad" -e trace="$SYS_LISTA" "$CLI" --gra "$d/gra" --biblioteka "$d/bib" \
        "${@//@/$d}" >"$d.out" 2>&1
}

# The kill points of a trace: "call number" lines (the number counts that call alone, as strace's
# injection does), at most $2 of them spread evenly over the run from an offset the seed picks; the
# last write is always among them.
punkty() {
    local slad=$1 maks=$2
    awk -v maks="$maks" -v ziarno="$ZIARNO" '
        match($0, /^[0-9]+ +[a-z0-9_]+\(/) {
            s = $2; sub(/\(.*/, "", s); n[s]++; lista[++t] = s " " n[s]
        }
        END {
            if (t <= maks) { for (i = 1; i <= t; i++) print lista[i]; exit }
            srand(ziarno); krok = t / maks; o = rand() * krok
            for (j = 0; j < maks - 1; j++) print lista[int(o + j * krok) + 1]
            print lista[t]
        }' "$slad"
}

# Runs ARGS in folder $1 and kills it at call $2's $3rd invocation. Returns 0 when it was killed.
zabij_przy() {
    local d=$1 s=$2 k=$3
    shift 3
    # (the braces keep the shell's "Killed" notice out of the log)
    { strace -f -qq -o /dev/null -e trace="$s" -e inject="$s":signal=KILL:when="$k" \
        "$CLI" --gra "$d/gra" --biblioteka "$d/bib" "${@//@/$d}" >"$d.zabity" 2>&1; } 2>/dev/null
    [ $? -eq 137 ]
}

# Whether state file $1 is state $2 or state $3 (mode $4: caly or wpisy).
zgodny() {
    local po=$1 stary=$2 nowy=$3 tryb=$4
    if [ "$tryb" = caly ]; then
        cmp -s "$po" "$stary" || cmp -s "$po" "$nowy"
    else
        # every line is in the old or the new state, and as many lines as before
        [ "$(grep -vxFf "$stary" "$po" | grep -vxFf "$nowy" | wc -l)" -eq 0 ] &&
            [ "$(wc -l <"$po")" -eq "$(wc -l <"$stary")" ]
    fi
}

niezgodnosc() { # title, state found, old state, new state, further lines (a file) to show
    bledy=$((bledy + 1))
    echo "NIEZGODNOŚĆ: $1"
    [ -n "${5:-}" ] && [ -s "$5" ] && sed 's/^/    | /' "$5"
    diff "$3" "$2" | grep '^[<>]' | head -8 | sed 's/^/    wobec stanu przed: /'
    diff "$4" "$2" | grep '^[<>]' | head -8 | sed 's/^/    wobec stanu po:    /'
}

# What "napraw" offers in folder $1 after a run was cut: prints "brak" (nothing pending), the options
# it names ("cofnij", "dokoncz"), or "blad" (it cannot use what was left). Its output goes to $1.napraw.
oferta() {
    local d=$1
    uruchom "$d" napraw >"$d.napraw" 2>&1
    local kod=$?
    if [ $kod -eq 0 ] && grep -q "Nic do naprawy" "$d.napraw"; then echo brak; return; fi
    local uzyj
    uzyj=$(grep '^Użyj:' "$d.napraw")
    local o=""
    [[ "$uzyj" == *"napraw cofnij"* ]] && o="cofnij"
    [[ "$uzyj" == *"napraw dokoncz"* ]] && o="$o dokoncz"
    [ $kod -eq 1 ] && [ -n "$o" ] && { echo $o; return; }
    echo blad
}

# After a cut run in folder $1: "napraw", then each repair it offers (each in its own copy), then
# "napraw" once more (nothing may be left); every result must be state $2 or $3 (mode $4). $5 names the
# case in messages. Returns the number of disagreements.
sprawdz_naprawe() {
    local d=$1 stary=$2 nowy=$3 tryb=$4 opis=$5 n=0
    local o
    o=$(oferta "$d")
    if [ "$o" = blad ]; then
        niezgodnosc "$opis: napraw nie daje rady" /dev/null /dev/null /dev/null "$d.napraw"
        return 1
    fi
    if [ "$o" = brak ]; then
        stan "$d" >"$d.stan"
        zgodny "$d.stan" "$stary" "$nowy" "$tryb" || { niezgodnosc "$opis (nic do naprawy)" "$d.stan" "$stary" "$nowy" "$d.napraw"; n=1; }
        return $n
    fi
    for wybor in $o; do
        local c="$d.$wybor"
        rm -rf "$c" && cp -a "$d" "$c"
        cp "$d.napraw" "$c.log"
        uruchom "$c" napraw "$wybor" >>"$c.log" 2>&1
        local kod=$?
        uruchom "$c" napraw >>"$c.log" 2>&1 || echo "(po naprawie coś wciąż czeka)" >>"$c.log"
        stan "$c" >"$c.stan"
        if [ $kod -ne 0 ] || ! zgodny "$c.stan" "$stary" "$nowy" "$tryb"; then
            niezgodnosc "$opis, napraw $wybor (kod $kod)" "$c.stan" "$stary" "$nowy" "$c.log"
            n=$((n + 1))
        fi
        rm -rf "$c"
    done
    return $n
}

# States before and after an uncut run of the table line $1: $TMP/<name>.stary and .nowy; the run's
# trace in $TMP/<name>.slad. A second uncut run must give the same state (else the harness compares
# something that changes by itself). Returns 1 when the uncut run fails.
stany_wzorcowe() {
    rozbierz "$1"
    local w="$TMP/$NAZWA"
    stan "$TMP/$BAZA" >"$w.stary"
    if ! przebieg_caly "$w.wz" "$TMP/$BAZA" "${ARGS[@]}"; then
        echo "BŁĄD: $NAZWA bez przerwania nie powiódł się:"
        cat "$w.wz.out"
        bledy=$((bledy + 1))
        return 1
    fi
    stan "$w.wz" >"$w.nowy"
    mv "$w.wz.slad" "$w.slad"
    przebieg_caly "$w.wz" "$TMP/$BAZA" "${ARGS[@]}"
    stan "$w.wz" >"$w.nowy2"
    rm -rf "$w.wz" "$w.wz.slad"
    if ! cmp -s "$w.nowy" "$w.nowy2"; then
        echo "BŁĄD PRZEGLĄDU: dwa pełne przebiegi $NAZWA dały różne stany"
        diff "$w.nowy" "$w.nowy2" | head -5
        bledy=$((bledy + 1))
        return 1
    fi
    # a rebuild keeps every entry's data: only it may leave the state unchanged
    if [ "$NAZWA" != img-przebuduj ] && cmp -s "$w.stary" "$w.nowy"; then
        echo "BŁĄD: $NAZWA niczego nie zmienił"
        bledy=$((bledy + 1))
        return 1
    fi
    return 0
}
