/*
 * Builds the other-mods list items and keeps them in step with the installed-mods table.
 * TIndeksZainstModow answers as StanZainstalowania does, but with one hash lookup per item.
 * UstawStanModu updates the table and the shown lamp together after an install or uninstall, and
 * sorting reuses the vehicle list's rule.
 */
#include "core/library/ListaModow.h"

#include "core/library/ListaPojazdow.h"

#include <algorithm>

namespace woz {

int StanZainstalowania(const TZainstalowaneMody& t, std::string_view nazwa) {
    for (const auto& e : t)
        if (e.NazwaModu == nazwa) return e.Zainstalowany ? 1 : 0;
    return 0;
}

TIndeksZainstModow::TIndeksZainstModow(const TZainstalowaneMody& t) {
    for (const auto& e : t)
        pierwsze.try_emplace(e.NazwaModu, e.Zainstalowany);
}

int TIndeksZainstModow::Stan(std::string_view nazwa) const {
    // The map has no heterogeneous lookup, so the name is copied into a string to search.
    const auto e = pierwsze.find(std::string(nazwa));
    return e != pierwsze.end() && e->second ? 1 : 0;
}

int IkonaOcenyModu(int ocena) {
    // 0 gives no picture (-1), 1..10 give 11..20, and anything above 10 shows as 20; e.g. 7 gives
    // 17.
    return ocena == 0 ? -1 : 10 + std::min(ocena, 10);
}

TElementModu ElementModu(int numer, TInnyMod r, const TIndeksZainstModow& zainst) {
    TElementModu e;
    e.numer = numer;
    e.ikonaStanu = zainst.Stan(r.NazwaModu);
    e.ikonaOceny = IkonaOcenyModu(r.OcenaModu);
    e.ikonaTypu = kPierwszaIkonaTypuModu + r.TypModu;
    e.rekord = std::move(r);
    return e;
}

int UstawStanModu(std::vector<TElementModu>& lista, TZainstalowaneMody& t, int stan, std::string_view nazwa) {
    if (stan == 1) {
        t.push_back({std::string(nazwa), true});
    } else {
        for (auto& e : t)
            if (e.NazwaModu == nazwa) {
                e.Zainstalowany = false;
                break;
            }
    }
    // Only the first item of that name gets the new lamp.
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].rekord.NazwaModu == nazwa) {
            lista[i].ikonaStanu = stan;
            return static_cast<int>(i);
        }
    return -1;
}

void SortujMody(std::vector<TElementModu>& lista, int klucz) {
    // The vehicle list's comparison is the one rule for both lists.
    SortujPoKluczach(lista, klucz);
}

} // namespace woz
