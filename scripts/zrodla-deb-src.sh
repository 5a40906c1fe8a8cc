# Sourced by the scripts that build Windows libraries from Debian's source packages.

# Runs an apt command while no other of these scripts runs one: on a new machine they run side by
# side, and two `apt-get update` at once fail on apt's own lock.
PodBlokadaApt() {
    local blokada="${WOZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wozownia}/.apt.lock"
    mkdir -p "${blokada%/*}"
    (
        flock 8
        "$@"
    ) 8>"$blokada"
}

# Source packages come from the same archive as the installed ones: DopiszZrodlaDebSrc NAME writes
# deb-src entries from this machine's own deb entries (same addresses, suites, components; deb822
# stanzas and one-line lists alike), skipping the files it wrote itself, and updates apt's lists,
# waiting for a lock apt itself holds (the system's own updates). NAME starts its message. Needs SUDO
# set ("" as root, "sudo" otherwise).
DopiszZrodlaDebSrc() {
    echo "$1: dopisuję źródła deb-src na wzór wpisów deb tego systemu" >&2
    local ZRODLA plik
    ZRODLA=$(mktemp)
    for plik in /etc/apt/sources.list.d/*.sources; do
        [ -f "$plik" ] || continue
        [ "$(basename "$plik")" != wozownia-deb-src.sources ] || continue
        # deb822: each stanza whose Types has "deb" is copied with Types: deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             {
                 n = split($0, wiersze, "\n"); wynik = ""; jest = 0; wlaczone = 1
                 for (i = 1; i <= n; i++) {
                     w = wiersze[i]
                     if (w ~ /^#/) continue
                     if (w ~ /^Types:/) { if (w ~ /[ \t]deb([ \t]|$)/) jest = 1; w = "Types: deb-src" }
                     if (w ~ /^Enabled:[ \t]*no/) wlaczone = 0
                     wynik = wynik w "\n"
                 }
                 if (jest && wlaczone) printf "%s\n", wynik
             }' "$plik" >>"$ZRODLA"
    done
    if [ -s "$ZRODLA" ]; then
        $SUDO install -m 644 "$ZRODLA" /etc/apt/sources.list.d/wozownia-deb-src.sources
    fi
    : >"$ZRODLA"
    for plik in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$plik" ] || continue
        [ "$(basename "$plik")" != wozownia-deb-src.list ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$plik" >>"$ZRODLA"
    done
    if [ -s "$ZRODLA" ]; then
        $SUDO install -m 644 "$ZRODLA" /etc/apt/sources.list.d/wozownia-deb-src.list
    fi
    rm -f "$ZRODLA"
    PodBlokadaApt $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
}
