#pragma once
// The rules of the vehicle list: icons, the installed-mods table, sorting, tooltips. The window
// holds a vector of these items and draws them; every decision is made here.
#include "core/gamedata/VehIde.h"
#include "core/library/RekordPoj.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

struct TInfoZainstPoj {
    std::string NazwaModu;
    std::string NazwaGTA;  // lower case, as the history holds it
    std::uint8_t Stan = 0; // 0 uninstalled since start-up, 1 installed with a backup, 2 without
};
using TZainstPoj = std::vector<TInfoZainstPoj>;

struct TElementPoj {
    int numer = -1;             // the record file's number (-1 for a name that is not NNN.dat)
    std::filesystem::path plik; // the record file the item was read from, and is written back to
    TRekordPoj rekord;
    int ikonaOceny = -1;
    int ikonaTypu = -1;
    int ikonaStanu = 0;
};

// The type of a stock vehicle by model name, 0..9, or -1 when unknown (the stock-entry store).
using TTypPojazdu = std::function<int(std::string_view nazwaGTA)>;

int IkonaOceny(int wyglad, int jazda);
// The type icon of a mod: from its own vehicles.ide line, else from the stock vehicle it replaces.
int TypIkonyPoj(const TRekordPoj& r, const TTypPojazdu& typPojazdu);
// The state a mod's row shows. Among the table's rows of that exact mod name, up to the first one
// of that exact vehicle (all of them when none is): the state of the last non-zero one, else 0.
int StanZainstPoj(const TZainstPoj& tabela, std::string_view nazwa, std::string_view pojazd,
                  std::size_t od = 0);

// StanZainstPoj's answers for a whole list: built in one pass over the table, each answer then
// found without scanning it. It copies what it needs; later changes to the table are not seen.
class TIndeksZainstPoj {
  public:
    TIndeksZainstPoj() = default;
    explicit TIndeksZainstPoj(const TZainstPoj& tabela);
    int Stan(std::string_view nazwa, std::string_view pojazd) const;

  private:
    // An entry of a mod name (the last non-zero state of its rows) or of a name and vehicle (the
    // answer at the pair's first row). Its text lies in `znaki`, each name there once.
    struct TWpis {
        std::size_t nazwa = 0, dlNazwy = 0, pojazd = 0, dlPojazdu = 0;
        bool para = false;
        std::uint8_t stan = 0;
    };
    // A place of the open-addressed table: the entry's number + 1 (0: free) and its hash's top bits.
    struct TMiejsce {
        std::uint32_t wpis = 0, skrot = 0;
    };
    std::size_t Miejsce(std::uint64_t skrot, std::string_view nazwa, const std::string_view* pojazd) const;
    std::string_view Tekst(std::size_t od, std::size_t dlugosc) const { return {znaki.data() + od, dlugosc}; }
    // One block of text and two flat tables, not a node for every row: a long history is indexed at
    // every start, and freed after it.
    std::string znaki;
    std::vector<TWpis> wpisy;
    std::vector<TMiejsce> miejsca; // a power of two, at most half of them taken
};

TElementPoj ElementPoj(int numer, TRekordPoj r, const TIndeksZainstPoj& zainst,
                       const TTypPojazdu& typPojazdu);

// Index of the item, or -1.
int ZnajdzPojazd(const std::vector<TElementPoj>& lista, std::string_view nazwa, std::string_view pojazd);
// Sets a row's state icon and updates the table; returns the row's index or -1 (nothing changed).
int OznaczZainstalowany(std::vector<TElementPoj>& lista, TZainstPoj& tabela, int stan, std::string_view nazwa,
                        std::string_view pojazd);

// Sort keys 0..3: name, type, rating, state; 4..7 the same reversed. Ties go by name, ascending.
// Names follow the Polish alphabet, letter case ignored (PorownajPoPolsku).
int PorownajPojazdy(const TElementPoj& a, const TElementPoj& b, int klucz);
void SortujPojazdy(std::vector<TElementPoj>& lista, int klucz);

// What the sort looks at in an item of either list: its name and its three pictures.
struct TKluczSortowania {
    std::string_view nazwa;
    int ikonaTypu, ikonaOceny, ikonaStanu;
};
int PorownajKlucze(const TKluczSortowania& a, const TKluczSortowania& b, int klucz);
// The items' order by PorownajKlucze, stable: the sort compares small keys and moves each
// (large) item once.
template <class TElement> void SortujPoKluczach(std::vector<TElement>& lista, int klucz) {
    std::vector<TKluczSortowania> klucze;
    klucze.reserve(lista.size());
    for (const auto& e : lista)
        klucze.push_back({e.rekord.NazwaModu, e.ikonaTypu, e.ikonaOceny, e.ikonaStanu});
    std::vector<std::size_t> kolejnosc(lista.size());
    for (std::size_t i = 0; i < kolejnosc.size(); ++i)
        kolejnosc[i] = i;
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](std::size_t a, std::size_t b) {
        return PorownajKlucze(klucze[a], klucze[b], klucz) < 0;
    });
    std::vector<TElement> posortowane;
    posortowane.reserve(lista.size());
    for (std::size_t i : kolejnosc)
        posortowane.push_back(std::move(lista[i]));
    lista = std::move(posortowane);
}

// A line break before every 50th, 100th, ... character, so a long entry fits a tooltip on several lines.
std::string ZawinPodpowiedz(std::string_view tekst);
// The E and Z button tooltips for a data file (UTF-8).
struct TPodpowiedziWpisu {
    std::string edytuj, zmien;
};
TPodpowiedziWpisu UstawPodpowiedziWpisu(std::string_view plik, bool jestWpis);

} // namespace woz
