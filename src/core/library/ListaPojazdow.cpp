/*
 * Computes the vehicle list's pictures and keeps its installed-state table in step. StanZainstPoj
 * defines the state a row shows. TIndeksZainstPoj precomputes the same answers in an
 * open-addressed hash table over one block of text, so building a list does not rescan the table
 * for every item. PorownajKlucze is the sort rule shared with the other-mods list.
 */
#include "core/library/ListaPojazdow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"

#include <algorithm>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

int IkonaOceny(int wyglad, int jazda) {
    int s = wyglad + jazda;
    // The ratings are summed and halved by integer division: 7 and 8 give 10 + 7 = 17, and both 0
    // give -1.
    return s == 0 ? -1 : 10 + s / 2;
}

int StanZainstPoj(const TZainstPoj& t, std::string_view nazwa, std::string_view pojazd, std::size_t od) {
    for (std::size_t i = od; i < t.size(); ++i) {
        if (t[i].NazwaModu != nazwa) continue;
        if (t[i].NazwaGTA == pojazd) return t[i].Stan;
        // Trace with rows (m,a,1), (m,b,0), (m,c,2) and vehicle c: the row for b recurses and
        // finds 2, and the row for a passes that 2 up. For vehicle d, the last row's recursion
        // finds nothing, so its own 2 is returned. Recursion depth grows with the number of rows
        // of the name.
        int dalej = StanZainstPoj(t, nazwa, pojazd, i + 1);
        return dalej != 0 ? dalej : t[i].Stan;
    }
    return 0;
}

namespace {

std::uint64_t Skrot(std::string_view s) {
    return std::hash<std::string_view>{}(s);
}
// A name and vehicle's hash, from the name's.
std::uint64_t SkrotPary(std::uint64_t nazwa, std::string_view pojazd) {
    // The pair hash is built from the name hash, so Stan hashes the name only once for both
    // lookups.
    return nazwa ^ (Skrot(pojazd) + 0x9e3779b97f4a7c15ULL + (nazwa << 6) + (nazwa >> 2));
}

} // namespace

std::size_t TIndeksZainstPoj::Miejsce(std::uint64_t skrot, std::string_view nazwa,
                                      const std::string_view* pojazd) const {
    // The mask needs a power-of-two size. At most half the places are ever taken, so a free place
    // always ends the probe.
    const std::size_t maska = miejsca.size() - 1;
    // The low bits choose the starting place. The top 32 bits are stored to skip most text
    // comparisons.
    const auto gora = static_cast<std::uint32_t>(skrot >> 32);
    for (std::size_t i = static_cast<std::size_t>(skrot) & maska;; i = (i + 1) & maska) {
        const TMiejsce& m = miejsca[i];
        if (m.wpis == 0) return i;
        if (m.skrot != gora) continue;
        const TWpis& w = wpisy[m.wpis - 1];
        // The `para` flag keeps a name entry from answering a pair lookup, and a pair entry from
        // answering a name lookup.
        if (w.para != (pojazd != nullptr) || Tekst(w.nazwa, w.dlNazwy) != nazwa) continue;
        if (!pojazd || Tekst(w.pojazd, w.dlPojazdu) == *pojazd) return i;
    }
}

TIndeksZainstPoj::TIndeksZainstPoj(const TZainstPoj& t) {
    // An empty table leaves `miejsca` empty; Stan checks for this before computing a mask from
    // size 0.
    if (t.empty()) return;
    std::size_t rozmiar = 16;
    // Each row adds at most two entries, so four places per row keeps the table at most half full;
    // e.g. 10 rows give 16 → 32 → 64 places for at most 20 entries.
    while (rozmiar < 4 * t.size())
        rozmiar *= 2;
    miejsca.resize(rozmiar);
    wpisy.reserve(2 * t.size());
    std::size_t dlugosc = 0;
    for (const auto& w : t)
        dlugosc += w.NazwaModu.size() + w.NazwaGTA.size();
    znaki.reserve(dlugosc);
    // The stored entry number is one above its index, so 0 can mark a free place.
    const auto wstaw = [&](std::size_t miejsce, std::uint64_t skrot, TWpis w) {
        wpisy.push_back(w);
        miejsca[miejsce] = {static_cast<std::uint32_t>(wpisy.size()),
                            static_cast<std::uint32_t>(skrot >> 32)};
        return wpisy.size() - 1;
    };
    for (const auto& w : t) {
        const std::uint64_t skrotNazwy = Skrot(w.NazwaModu);
        const std::size_t m = Miejsce(skrotNazwy, w.NazwaModu, nullptr);
        std::size_t mod = miejsca[m].wpis - std::size_t{1};
        if (miejsca[m].wpis == 0) {
            mod = wstaw(m, skrotNazwy, {znaki.size(), w.NazwaModu.size(), 0, 0, false, 0});
            znaki += w.NazwaModu;
        }
        // While rows are read, the name entry holds the last non-zero state seen so far.
        if (w.Stan != 0) wpisy[mod].stan = w.Stan;
        const std::string_view pojazd = w.NazwaGTA;
        const std::uint64_t skrotPary = SkrotPary(skrotNazwy, pojazd);
        const std::size_t p = Miejsce(skrotPary, w.NazwaModu, &pojazd);
        if (miejsca[p].wpis != 0) continue; // a later row of the pair: its first row's answer holds
        const TWpis nazwa = wpisy[mod];
        // The pair entry takes the name's state as it stands at the pair's first row, which is
        // StanZainstPoj's answer for that vehicle. It reuses the name's text offset, so each
        // name's text is stored once.
        wstaw(p, skrotPary, {nazwa.nazwa, nazwa.dlNazwy, znaki.size(), pojazd.size(), true, nazwa.stan});
        znaki += pojazd;
    }
}

int TIndeksZainstPoj::Stan(std::string_view nazwa, std::string_view pojazd) const {
    // If the vehicle has no row, the answer is the name entry's state over all rows; an unknown
    // name gives 0.
    if (miejsca.empty()) return 0;
    const std::uint64_t skrotNazwy = Skrot(nazwa);
    if (const auto p = miejsca[Miejsce(SkrotPary(skrotNazwy, pojazd), nazwa, &pojazd)]; p.wpis != 0)
        return wpisy[p.wpis - 1].stan;
    const auto m = miejsca[Miejsce(skrotNazwy, nazwa, nullptr)];
    return m.wpis != 0 ? wpisy[m.wpis - 1].stan : 0;
}

int TypIkonyPoj(const TRekordPoj& r, const TTypPojazdu& typPojazdu) {
    if (!r.WpisIDE.empty()) return TypZWpisuIDE(r.WpisIDE);
    // Lower case is used because the table holds vehicle names in lower case.
    return typPojazdu ? typPojazdu(MaleLitery1250(r.NazwaGTA)) : -1;
}

TElementPoj ElementPoj(int numer, TRekordPoj r, const TIndeksZainstPoj& zainst,
                       const TTypPojazdu& typPojazdu) {
    TElementPoj e;
    e.numer = numer;
    e.ikonaOceny = IkonaOceny(r.OcenaWyglad, r.OcenaJazda);
    e.ikonaTypu = TypIkonyPoj(r, typPojazdu);
    e.ikonaStanu = zainst.Stan(r.NazwaModu, r.NazwaGTA);
    e.rekord = std::move(r);
    return e;
}

int ZnajdzPojazd(const std::vector<TElementPoj>& lista, std::string_view nazwa, std::string_view pojazd) {
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].rekord.NazwaModu == nazwa && lista[i].rekord.NazwaGTA == pojazd)
            return static_cast<int>(i);
    // The fallback finds the first row of that mod name when no row matches the vehicle as well.
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].rekord.NazwaModu == nazwa) return static_cast<int>(i);
    return -1;
}

int OznaczZainstalowany(std::vector<TElementPoj>& lista, TZainstPoj& t, int stan, std::string_view nazwa,
                        std::string_view pojazd) {
    int i = ZnajdzPojazd(lista, nazwa, pojazd);
    if (i < 0) return -1;
    lista[static_cast<std::size_t>(i)].ikonaStanu = stan;
    if (stan != 0) {
        t.push_back({std::string(nazwa), std::string(pojazd), static_cast<std::uint8_t>(stan)});
    } else {
        // Only the first row of that exact name and vehicle is cleared.
        for (auto& e : t)
            if (e.NazwaModu == nazwa && e.NazwaGTA == pojazd) {
                e.Stan = 0;
                break;
            }
    }
    return i;
}

int PorownajPojazdy(const TElementPoj& a, const TElementPoj& b, int klucz) {
    return PorownajKlucze({a.rekord.NazwaModu, a.ikonaTypu, a.ikonaOceny, a.ikonaStanu},
                          {b.rekord.NazwaModu, b.ikonaTypu, b.ikonaOceny, b.ikonaStanu}, klucz);
}

int PorownajKlucze(const TKluczSortowania& a, const TKluczSortowania& b, int klucz) {
    auto liczby = [](int x, int y) { return x < y ? -1 : x > y ? 1 : 0; };
    int w = 0;
    switch (klucz) {
    case 1:
        w = liczby(a.ikonaTypu, b.ikonaTypu);
        break;
    case 2:
        w = liczby(a.ikonaOceny, b.ikonaOceny);
        break;
    case 3:
        // Negated so that higher states sort first under key 3; key 7 gives the plain order. Keys
        // outside 1..7 compare by name only.
        w = -liczby(a.ikonaStanu, b.ikonaStanu);
        break;
    case 4:
        w = -PorownajPoPolsku(a.nazwa, b.nazwa);
        break;
    case 5:
        w = -liczby(a.ikonaTypu, b.ikonaTypu);
        break;
    case 6:
        w = -liczby(a.ikonaOceny, b.ikonaOceny);
        break;
    case 7:
        w = liczby(a.ikonaStanu, b.ikonaStanu);
        break;
    default:
        break;
    }
    return w != 0 ? w : PorownajPoPolsku(a.nazwa, b.nazwa);
}

void SortujPojazdy(std::vector<TElementPoj>& lista, int klucz) {
    SortujPoKluczach(lista, klucz);
}

std::string ZawinPodpowiedz(std::string_view tekst) {
    std::string s(tekst);
    // Trace for 120 bytes: a break is inserted at 49, then at 99 in the grown string. Each line
    // holds 49 bytes, and a text of exactly 50 bytes gets no break.
    for (std::size_t p = 50; p < s.size(); p += 50)
        s.insert(p - 1, 1, '\n');
    return s;
}

TPodpowiedziWpisu UstawPodpowiedziWpisu(std::string_view plik, bool jestWpis) {
    std::string p(plik);
    if (jestWpis) return {"Edytuj wpis " + p, "Zmień wpis " + p};
    return {"Stwórz wpis " + p, "Dodaj wpis " + p};
}

} // namespace woz
