#!/usr/bin/env bash
# Repairs killed midway: a journaled command is killed at a write (a few points where napraw offers a
# repair), then that repair ("napraw cofnij", "napraw dokoncz") is killed at its own writes in turn;
# "napraw" then runs again and each repair it offers must bring the game to the state before or after
# the command (an offer that cannot, e.g. completing a half-undone run, is a disagreement).
# Usage: przeglad_naprawy.sh WOZOWNIA_CLI NARZEDZIE
source "$(dirname "$0")/wspolne.sh"
PRZERWANIA=${WOZ_CRASH_PRZERWANIA:-2} # killed runs per command and repair
MAKS=${WOZ_CRASH_PUNKTY_NAPRAWY:-8} # kill points per repair
razem=0

for wpis in "${POLECENIA[@]}"; do
    rozbierz "$wpis"
    [[ "$DZIENNIKOWANE" == *" $NAZWA "* ]] || continue
    wybrane "$NAZWA" || continue
    stany_wzorcowe "$wpis" || continue
    w="$TMP/$NAZWA"
    przed=$bledy
    declare -A ile=([cofnij]=0 [dokoncz]=0)
    n=0
    # Kill points of the command (15 spread over it, latest first: most to put right) where a repair is offered.
    while read -r s k; do
        [ "${ile[cofnij]}" -ge "$PRZERWANIA" ] && [ "${ile[dokoncz]}" -ge "$PRZERWANIA" ] && break
        K="$TMP/zabity"
        rm -rf "$K" && cp -a "$TMP/$BAZA" "$K"
        zabij_przy "$K" "$s" "$k" "${ARGS[@]}" || continue
        for wybor in $(oferta "$K"); do
            [[ "$wybor" == cofnij || "$wybor" == dokoncz ]] || continue
            [ "${ile[$wybor]}" -ge "$PRZERWANIA" ] && continue
            ile[$wybor]=$((ile[$wybor] + 1))
            # the repair's own writes, from an uncut repair of a copy
            przebieg_caly "$TMP/naprawa" "$K" napraw "$wybor"
            while read -r s2 k2; do
                n=$((n + 1))
                R="$TMP/run"
                rm -rf "$R" && cp -a "$K" "$R"
                zabij_przy "$R" "$s2" "$k2" napraw "$wybor"
                sprawdz_naprawe "$R" "$w.stary" "$w.nowy" "$TRYB" \
                    "$NAZWA zabity przy $s nr $k, potem napraw $wybor zabity przy $s2 nr $k2"
            done < <(punkty "$TMP/naprawa.slad" "$MAKS")
        done
    done < <(punkty "$w.slad" 15 | tac)
    razem=$((razem + n))
    echo "$NAZWA: przerwanych napraw: cofnij ${ile[cofnij]}, dokoncz ${ile[dokoncz]}; $n punktów przerwania, niezgodności: $((bledy - przed))"
    unset ile
done
echo "Punktów przerwania napraw: $razem, niezgodności: $bledy"
[ $bledy -eq 0 ]
