/*
 * Reads and extends carcols.dat. It reads the palette of the "col" section (lines "r,g,b" with an
 * optional "# label") and finds where a new colour or vehicle entry goes. It also handles the
 * colour pairs of a vehicle's entry. MiejsceNowegoKoloru finds the end of the palette;
 * PaletaZLinii reads colours up to there and keeps that place. DopiszKolor works that place out
 * again from the file on disk before inserting a line and extending the palette. ParyKolorow
 * splits "car" entries into pairs, and ZlaczCarcols joins them back.
 */
#include "core/gamedata/Carcols.h"

#include "common/Blad.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Wiersz.h"
#include "platform/ZapisAtomowy.h"

namespace woz {

namespace fs = std::filesystem;

namespace {
bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits at the front of t, taken off t.
std::string_view ZdejmijCyfry(std::string_view& t) {
    std::size_t n = 0;
    while (n < t.size() && Cyfra(t[n]))
        ++n;
    std::string_view cyfry = t.substr(0, n);
    t.remove_prefix(n);
    return cyfry;
}

std::uint8_t Skladowa(std::string_view cyfry) {
    unsigned v = 0;
    for (char c : cyfry) {
        v = v * 10 + static_cast<unsigned>(c - '0');
        // The value is clamped as soon as it passes 255, so a long digit run cannot overflow;
        // "300" gives 255.
        if (v > 255) return 255;
    }
    return static_cast<std::uint8_t>(v);
}

TKolorPoj KolorZLinii(std::string_view t) {
    TKolorPoj k;
    std::uint8_t* skladowe[] = {&k.Czerwony, &k.Zielony, &k.Niebieski};
    for (std::uint8_t* s : skladowe) {
        *s = Skladowa(ZdejmijCyfry(t));
        // One character after each component is skipped, whatever it is: "12,34,56" gives 12, 34
        // and 56, and a missing component reads as 0.
        if (!t.empty()) t.remove_prefix(1);
    }
    // Packed as 0x00BBGGRR: 255,0,16 gives 0x001000FF.
    k.Kolor = static_cast<std::uint32_t>(k.Czerwony) | static_cast<std::uint32_t>(k.Zielony) << 8 |
              static_cast<std::uint32_t>(k.Niebieski) << 16;
    std::size_t hash = t.find('#');
    if (hash != std::string_view::npos) {
        // The label starts two characters after the '#', skipping "# ", and runs to a tab or the
        // line's end: "0,0,0\t# 0 black" gives "0 black".
        t.remove_prefix(std::min(t.size(), hash + 2));
        k.Nazwa = std::string(t.substr(0, t.find('\t')));
    }
    return k;
}

// Where a colour goes in the lines of a carcols.dat: before the first "end" after the "col" line,
// or, when the section is not closed, after its last colour before the next section (just after
// "col" when it has none); -1 without a "col" line.
int MiejsceNowegoKoloru(const std::vector<std::string>& linie) {
    std::size_t i = 0;
    while (i < linie.size() && PrzytnijBiale(linie[i]) != "col")
        ++i;
    if (i == linie.size()) return -1;
    int miejsce = static_cast<int>(i) + 1;
    for (++i; i < linie.size(); ++i) {
        std::string_view t = PrzytnijBiale(linie[i]);
        // The first "end" after "col" closes the palette.
        if (t == "end") return static_cast<int>(i);
        if (t == "car" || t == "car3" || t == "car4") break; // the next section has begun
        // Only a line beginning with a digit moves the place, so a blank or comment line after the
        // last colour stays after it. With "col", "1,2,3", "car" the place is 2.
        if (!linie[i].empty() && Cyfra(linie[i][0])) miejsce = static_cast<int>(i) + 1;
    }
    return miejsce;
}
} // namespace

TPaleta PaletaZLinii(const std::vector<std::string>& linie) {
    TPaleta p;
    p.KoniecPalety = MiejsceNowegoKoloru(linie);
    if (p.KoniecPalety < 0) return p;
    bool czytaj = false;
    // Colours are read only between the first "col" line and KoniecPalety, and only from lines
    // beginning with a digit.
    for (std::size_t i = 0; i < static_cast<std::size_t>(p.KoniecPalety); ++i) {
        if (!czytaj)
            czytaj = PrzytnijBiale(linie[i]) == "col";
        else if (!linie[i].empty() && Cyfra(linie[i][0]))
            p.Kolory.push_back(KolorZLinii(linie[i]));
    }
    return p;
}

TPaleta WczytajPalete(const fs::path& gra) {
    return PaletaZLinii(WczytajLinie(ZnajdzSciezke(gra, "data\\carcols.dat")));
}

const TKolorPoj* KolorNumeru(const TPaleta& paleta, std::string_view numer) {
    if (numer.empty()) return nullptr;
    for (const auto& k : paleta.Kolory) {
        std::string_view n = std::string_view(k.Nazwa).substr(0, k.Nazwa.find(' '));
        if (n == numer) return &k;
    }
    return nullptr;
}

bool PoprawnaNazwaKoloru(std::string_view nazwa) {
    return !nazwa.empty() && nazwa.find_first_of("#\r\n") == std::string_view::npos;
}

const TKolorPoj& DopiszKolor(const fs::path& gra, TPaleta& paleta, std::string_view nazwa,
                             std::uint8_t czerwony, std::uint8_t zielony, std::uint8_t niebieski) {
    fs::path plik = ZnajdzSciezke(gra, "data\\carcols.dat");
    if (!PoprawnaNazwaKoloru(nazwa))
        throw Blad("Nie można dodać koloru", plik,
                   nazwa.empty() ? "Nie podano nazwy koloru."
                                 : "Nazwa koloru nie może zawierać znaku # ani końca linii.");
    std::vector<std::string> linie = WczytajLinie(plik);
    // The place is taken from the file as it is now, which installations may have changed since
    // the palette was read.
    int miejsce = MiejsceNowegoKoloru(linie);
    if (miejsce < 0) throw Blad("Nie można dodać koloru", plik, "W pliku nie ma sekcji \"col\".");

    long numer = 0;
    // The new number follows the last colour's label number: "126 name" gives 127, and an empty
    // palette starts at 0. More than six digits is refused, which keeps stol in range.
    if (!paleta.Kolory.empty()) {
        std::string_view ostatnia = paleta.Kolory.back().Nazwa;
        std::string_view cyfry = ZdejmijCyfry(ostatnia);
        if (cyfry.empty() || cyfry.size() > 6)
            throw Blad("Nie można dodać koloru", plik, "Ostatni kolor palety nie ma numeru.");
        numer = std::stol(std::string(cyfry)) + 1;
    }
    TKolorPoj k;
    k.Nazwa = std::to_string(numer) + " " + std::string(nazwa);
    k.Czerwony = czerwony;
    k.Zielony = zielony;
    k.Niebieski = niebieski;
    k.Kolor = static_cast<std::uint32_t>(czerwony) | static_cast<std::uint32_t>(zielony) << 8 |
              static_cast<std::uint32_t>(niebieski) << 16;
    // The line is written in the form KolorZLinii reads back: the components, tabs, "# " and the
    // label.
    std::string linia = std::to_string(czerwony) + "," + std::to_string(zielony) + "," +
                        std::to_string(niebieski) + "\t\t\t# " + k.Nazwa;
    if (linia.size() > kMaksDlugoscWpisu)
        throw Blad("Nie można dodać koloru", plik, "Nazwa koloru jest za długa.");
    linie.insert(linie.begin() + miejsce, linia);
    // The file is written before the palette changes, so a throw here leaves the palette as it
    // was.
    ZapiszAtomowo(plik, ZlaczLinie(linie));
    // The place for the next colour is just past the line inserted now.
    paleta.KoniecPalety = miejsce + 1;
    paleta.Kolory.push_back(std::move(k));
    return paleta.Kolory.back();
}

std::vector<std::string> ParyKolorow(std::string_view wpis) {
    // The vehicle's name is the first field unless that is a number. Only the name is dropped, so
    // the comma after it is what the first, discarded number skips.
    std::string_view pierwsze = PierwszePole(wpis);
    std::string_view t = wpis;
    bool liczba = !pierwsze.empty();
    for (char c : pierwsze)
        liczba = liczba && Cyfra(c);
    // A name is dropped only up to its comma, keeping the comma; without a comma, the whole text
    // is dropped.
    if (!liczba) t.remove_prefix(std::min(t.size(), t.find(',')));

    auto liczbaZPrzodu = [&t] {
        std::string_view cyfry = ZdejmijCyfry(t);
        std::size_t n = 0;
        while (n < t.size() && !Cyfra(t[n]))
            ++n;
        t.remove_prefix(n);
        return cyfry;
    };
    std::vector<std::string> pary;
    // The first read is discarded. After a dropped name it takes no digits and skips ", ", so
    // "admiral, 34,34, 35,35" then yields "34,34" and "35,35".
    liczbaZPrzodu();
    while (!t.empty()) {
        std::string_view a = liczbaZPrzodu();
        std::string_view b = liczbaZPrzodu();
        // A pair needs two non-empty numbers; a lone trailing number is ignored.
        if (!a.empty() && !b.empty()) pary.push_back(std::string(a) + "," + std::string(b));
    }
    return pary;
}

std::string ZlaczCarcols(std::string_view nazwa, const std::vector<std::string>& pary) {
    std::string wynik(nazwa);
    // "x" with the pair "1,2" gives "x, 1,2"; no pairs gives the name alone.
    for (const auto& p : pary)
        wynik += ", " + p;
    return wynik;
}

int MiejsceNowegoWpisuCarcols(const std::vector<std::string>& linie) {
    return KoniecSekcji(linie, "car");
}

std::string PrzepiszCarcols(std::string_view stara, std::string_view nowa, std::string_view wpis) {
    return PrzepiszNazwePojazdu(stara, nowa, wpis);
}

} // namespace woz
