/*
 * Names the game's four data files and finds, reads and rewrites a vehicle's line in them.
 * KluczWpisu gives the key, LiniaPojazdu tests one line against it and ZnajdzWpis takes the first
 * line that matches. ZapiszWpisWGrze runs these over the file's split lines and writes the result
 * back only when it changed, while WpisWPliku returns the line it finds.
 */
#include "core/gamedata/WpisWGrze.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/Carmods.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/Wiersz.h"
#include "platform/ZapisAtomowy.h"

#include <array>

namespace woz {

namespace fs = std::filesystem;

namespace {
struct TOpisPliku {
    TPlikDanych plik;
    std::string_view gra, org;
};
// The order must follow TPlikDanych, because NazwaPlikuGry and NazwaPlikuOrg index this array by
// the enumerator's value.
constexpr std::array<TOpisPliku, 4> kPliki = {{{TPlikDanych::VehIde, "vehicles.ide", "vehicles.org"},
                                               {TPlikDanych::HandlCfg, "handling.cfg", "handling.org"},
                                               {TPlikDanych::Carcols, "carcols.dat", "carcols.org"},
                                               {TPlikDanych::Carmods, "carmods.dat", "carmods.org"}}};
} // namespace

std::optional<TPlikDanych> PlikDanychZNazwy(std::string_view nazwa) {
    for (const auto& o : kPliki)
        if (RowneBezWielkosciAscii(nazwa, o.gra) || RowneBezWielkosciAscii(nazwa, o.org)) return o.plik;
    return std::nullopt;
}

std::string_view NazwaPlikuGry(TPlikDanych plik) {
    return kPliki[static_cast<std::size_t>(plik)].gra;
}
std::string_view NazwaPlikuOrg(TPlikDanych plik) {
    return kPliki[static_cast<std::size_t>(plik)].org;
}

std::string KluczWpisu(const TMagazynDanych& magazyn, TPlikDanych plik, std::string_view nazwa) {
    return plik == TPlikDanych::HandlCfg ? magazyn.IdHandlingu(nazwa) : std::string(nazwa);
}

bool LiniaPojazdu(std::string_view linia, TPlikDanych plik, std::string_view klucz) {
    // An empty key never matches, so an empty name or a missing handling id finds no line, even in
    // a file that has a line with an empty field.
    if (klucz.empty()) return false;
    switch (plik) {
    case TPlikDanych::VehIde:
        return !LiniaKomentarza(linia, '#') && RowneBezWielkosci(ModelZWpisuVehIde(linia), klucz);
    case TPlikDanych::HandlCfg:
        // The line is trimmed before its handling identifier is taken.
        return !LiniaKomentarza(linia, ';') &&
               RowneBezWielkosci(IdentyfikatorHandlCfg(PrzytnijBiale(linia)), klucz);
    case TPlikDanych::Carcols:
    case TPlikDanych::Carmods:
        return !LiniaKomentarza(linia, '#') && RowneBezWielkosci(PierwszePole(linia), klucz);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

int ZnajdzWpis(const std::vector<std::string>& linie, TPlikDanych plik, std::string_view klucz) {
    for (std::size_t i = 0; i < linie.size(); ++i)
        if (LiniaPojazdu(linie[i], plik, klucz)) return static_cast<int>(i);
    return -1;
}

std::string ZapiszWpisWGrze(const fs::path& gra, std::string_view plik, std::string_view nazwa,
                            std::string_view wpis, const TMagazynDanych& magazyn) {
    const char* operacja = "Nie można zapisać wpisu w pliku gry";
    auto rodzaj = PlikDanychZNazwy(plik);
    // The second test rejects "vehicles.org" and the other store names, which PlikDanychZNazwy
    // alone would accept.
    if (!rodzaj || !RowneBezWielkosciAscii(plik, NazwaPlikuGry(*rodzaj)))
        throw Blad(operacja, {}, "Nieznany plik danych: " + Utf8Z1250(plik));
    fs::path sciezka = ZnajdzSciezke(gra, "data\\" + std::string(NazwaPlikuGry(*rodzaj)));
    // All argument checks come before the file is read, so a rejected call reads and writes
    // nothing.
    if (nazwa.empty()) throw Blad(operacja, sciezka, "Nie podano nazwy pojazdu.");
    if (wpis.size() > kMaksDlugoscWpisu)
        throw Blad(operacja, sciezka,
                   "Wpis jest dłuższy niż " + std::to_string(kMaksDlugoscWpisu) + " bajtów.");
    if (wpis.find_first_of("\r\n") != std::string_view::npos)
        throw Blad(operacja, sciezka, "Wpis zawiera znak końca linii.");

    // Every line keeps its own ending, and a file whose content does not change is not written: an
    // installation undone gives back the file byte for byte.
    const std::string stara = CzytajPlik(sciezka);
    // linie holds the texts without their endings, in the same order, so an index found in linie
    // is also an index into wiersze.
    std::vector<TLiniaPliku> wiersze = PodzielLiniePliku(stara);
    std::vector<std::string> linie;
    linie.reserve(wiersze.size());
    for (const auto& l : wiersze)
        linie.push_back(l.tekst);
    std::string wynik;
    int i = ZnajdzWpis(linie, *rodzaj, KluczWpisu(magazyn, *rodzaj, nazwa));
    if (i >= 0) {
        const auto k = static_cast<std::size_t>(i);
        if (wpis.empty()) {
            // A last line without an ending leaves the one before it as the last line, also without.
            if (k + 1 == wiersze.size() && k > 0) wiersze[k - 1].koniec = wiersze[k].koniec;
            wiersze.erase(wiersze.begin() + i);
        } else {
            wiersze[k].tekst = std::string(wpis);
        }
        // The suffix is returned whenever the line was found, even when wpis equals it and the
        // file is then not written.
        wynik = " - " + std::string(NazwaPlikuGry(*rodzaj));
    } else if (!wpis.empty()) {
        int miejsce = *rodzaj == TPlikDanych::Carcols   ? MiejsceNowegoWpisuCarcols(linie)
                      : *rodzaj == TPlikDanych::Carmods ? MiejsceNowegoWpisuCarmods(linie)
                                                        : -1;
        if (miejsce >= 0) {
            const auto k = static_cast<std::size_t>(miejsce);
            // The new line takes the ending that KoniecLiniiPliku picks for the file.
            TLiniaPliku nowa{std::string(wpis), KoniecLiniiPliku(wiersze)};
            // Added after a last line without an ending: that line gets one, the new line goes without.
            if (k == wiersze.size() && k > 0 && wiersze[k - 1].koniec.empty())
                std::swap(nowa.koniec, wiersze[k - 1].koniec);
            wiersze.insert(wiersze.begin() + miejsce, std::move(nowa));
        }
    }
    const std::string nowa = ZlaczLiniePliku(wiersze);
    // When nothing changed, for example when removing a line that is not there, the file is not
    // written at all.
    if (nowa != stara) ZapiszAtomowo(sciezka, nowa);
    return wynik;
}

std::optional<std::string> WpisWPliku(const fs::path& sciezka, TPlikDanych plik, std::string_view nazwa,
                                      const TMagazynDanych& magazyn) {
    // The key and the first-match rule are the same ones ZapiszWpisWGrze uses.
    std::vector<std::string> linie = WczytajLinie(sciezka);
    int i = ZnajdzWpis(linie, plik, KluczWpisu(magazyn, plik, nazwa));
    if (i < 0) return std::nullopt;
    return linie[static_cast<std::size_t>(i)];
}

} // namespace woz
