#!/usr/bin/env bash
# Checks a built .deb without installing it on this machine: unpacks it into a scratch root, validates
# its menu entry and runs its command-line tool as an installed copy.
# Usage: sprawdz-pakiet.sh wozownia_VERSION_ARCH.deb
set -euo pipefail
deb="$1"
KORZEN=$(mktemp -d /tmp/wozownia-deb.XXXXXX)
trap 'rm -rf "$KORZEN"' EXIT
dpkg -x "$deb" "$KORZEN"
for plik in usr/bin/wozownia usr/bin/wozownia-cli; do
    test -x "$KORZEN/$plik" || { echo "Brak w pakiecie: $plik" >&2; exit 1; }
done
for plik in usr/share/wozownia/dane/vehicles.dat usr/share/wozownia/dane/handling.org \
    usr/share/wozownia/Pomoc/index.html usr/share/icons/hicolor/256x256/apps/wozownia.png \
    usr/share/icons/hicolor/48x48/apps/wozownia.png usr/share/applications/wozownia.desktop; do
    test -s "$KORZEN/$plik" || { echo "Brak w pakiecie: $plik" >&2; exit 1; }
done
desktop-file-validate "$KORZEN/usr/share/applications/wozownia.desktop"
info=$(dpkg-deb --info "$deb")
grep -q "Depends:.*libqt6widgets" <<<"$info" || { echo "Pakiet nie zależy od Qt 6" >&2; exit 1; }

# The installed tool reads dane/ from the prefix and keeps its library in $XDG_DATA_HOME/wozownia.
cli="$KORZEN/usr/bin/wozownia-cli"
export XDG_DATA_HOME="$KORZEN/dom"
wpis=$("$cli" --gra "$KORZEN/brak-gry" oryginal handling.cfg landstal)
grep -q "^LANDSTAL" <<<"$wpis" ||
    { echo "Zainstalowany wozownia-cli nie czyta dane/ z /usr/share/wozownia" >&2; exit 1; }
mkdir -p "$KORZEN/Pobrane/Landstal GT"
printf 'model' >"$KORZEN/Pobrane/Landstal GT/landstal.dff"
"$cli" --gra "$KORZEN/brak-gry" dodaj-pojazd "$KORZEN/Pobrane/Landstal GT" >/dev/null
test -f "$XDG_DATA_HOME/wozownia/Pliki/001.dat" ||
    { echo "Biblioteka zainstalowanej kopii nie trafiła do \$XDG_DATA_HOME/wozownia" >&2; exit 1; }
test ! -e "$KORZEN/usr/bin/Pliki" || { echo "Biblioteka trafiła obok programu" >&2; exit 1; }
echo "Pakiet $deb: w porządku."
