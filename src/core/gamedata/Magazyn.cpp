/*
 * Holds the stock-entry store and answers lookups in it. The constructor pairs each vehicles.dat
 * record of a known type with the first handling.dat record whose identifier equals that record's
 * handling id, then builds the index. Every lookup walks the index's Kolejnosc, so when several
 * vehicles fit, the first by group and then by name wins. WpisOryginalny reads the store's text
 * files again on every call.
 */
#include "core/gamedata/Magazyn.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"

namespace woz {

namespace fs = std::filesystem;

TMagazynDanych::TMagazynDanych(fs::path dane, std::vector<TVehIdeOrg> rekordyVehIde,
                               std::vector<THandlCfgOrg> rekordyHandlCfg)
    : folder_(std::move(dane)), rekordyVehIde_(std::move(rekordyVehIde)),
      rekordyHandlCfg_(std::move(rekordyHandlCfg)) {
    for (const auto& r : rekordyVehIde_) {
        int typ = TypVehIdeOrg(r);
        // Records of an unknown type stay in rekordyVehIde_ but get no vehicle and no place in the
        // index.
        if (typ < 0) continue;
        TPojazdStock p;
        p.Ide = r;
        p.Typ = typ;
        // Linear search through the records; the first match wins. When none matches, Handling
        // stays empty.
        for (const auto& h : rekordyHandlCfg_)
            if (h.Wartosci[0] == r.IdHandlingu) {
                p.Handling = h;
                break;
            }
        pojazdy_.push_back(std::move(p));
    }
    // The index is built last because its Pojazd numbers are positions in the finished pojazdy_.
    indeks_ = BudujIndeks(pojazdy_);
}

TMagazynDanych TMagazynDanych::Wczytaj(const fs::path& dane) {
    // Both files are read before anything is built, so a Blad from either leaves no partly built
    // store.
    auto veh = CzytajVehiclesDat(ZnajdzSciezke(dane, "vehicles.dat"));
    auto handl = CzytajHandlingDat(ZnajdzSciezke(dane, "handling.dat"));
    return TMagazynDanych(dane, std::move(veh), std::move(handl));
}

namespace {
template <class Warunek> const TPojazdStock* Pierwszy(const TMagazynDanych& m, Warunek warunek) {
    // Kolejnosc holds positions in Pojazdy() in the full tree's order.
    for (int i : m.Indeks().Kolejnosc) {
        const TPojazdStock& p = m.Pojazdy()[static_cast<std::size_t>(i)];
        if (warunek(p)) return &p;
    }
    return nullptr;
}
} // namespace

const TPojazdStock* TMagazynDanych::PojazdPoId(std::string_view wpisVehIde) const {
    // The first three characters are compared with the id in decimal. Example: the entry "400,
    // ..." gives "400", which matches the vehicle with Id 400.
    std::string_view id = wpisVehIde.substr(0, 3);
    return Pierwszy(*this, [id](const TPojazdStock& p) { return std::to_string(p.Ide.Id) == id; });
}

const TPojazdStock* TMagazynDanych::PojazdPoNazwie(std::string_view nazwa) const {
    return Pierwszy(*this, [nazwa](const TPojazdStock& p) { return p.Ide.NazwaModelu == nazwa; });
}

const TPojazdStock* TMagazynDanych::PojazdBezWielkosci(std::string_view nazwa) const {
    return Pierwszy(*this,
                    [nazwa](const TPojazdStock& p) { return RowneBezWielkosci(p.Ide.NazwaModelu, nazwa); });
}

const TPojazdStock* TMagazynDanych::PojazdPoIdentyfikatorze(std::string_view identyfikator) const {
    return Pierwszy(*this, [identyfikator](const TPojazdStock& p) {
        return p.Handling && p.Handling->Wartosci[0] == identyfikator;
    });
}

int TMagazynDanych::TypPojazdu(std::string_view nazwa) const {
    const TPojazdStock* p = PojazdBezWielkosci(nazwa);
    return p ? p->Typ : -1;
}

std::string TMagazynDanych::IdHandlingu(std::string_view nazwa) const {
    const TPojazdStock* p = PojazdBezWielkosci(nazwa);
    // An unknown name gives the name in capitals, which becomes the identifier of a vehicle the
    // store does not know.
    return p ? p->Ide.IdHandlingu : WielkieLitery1250(nazwa);
}

std::string WpisOryginalny(const TMagazynDanych& magazyn, std::string_view plik, std::string_view nazwa) {
    auto rodzaj = PlikDanychZNazwy(plik);
    if (!rodzaj)
        throw Blad("Nie można odczytać wpisu oryginalnego", {}, "Nieznany plik danych: " + Utf8Z1250(plik));
    // An empty folder means a default-constructed store that was never read.
    if (magazyn.Folder().empty())
        throw Blad("Nie można odczytać wpisu oryginalnego", {}, "Magazyn danych nie został wczytany.");
    fs::path sciezka = ZnajdzSciezke(magazyn.Folder(), NazwaPlikuOrg(*rodzaj));
    std::vector<std::string> linie = WczytajLinie(sciezka);
    // The key is built from the store and the name to suit the file's kind; -1 means no line,
    // which gives an empty result.
    int i = ZnajdzWpis(linie, *rodzaj, KluczWpisu(magazyn, *rodzaj, nazwa));
    if (i < 0) return {};
    const std::string& linia = linie[static_cast<std::size_t>(i)];
    // The message gives the line number counted from 1.
    if (linia.size() > kMaksDlugoscWpisu)
        throw Blad("Nie można odczytać wpisu oryginalnego", sciezka,
                   "Plik jest uszkodzony: linia " + std::to_string(i + 1) + " jest dłuższa niż " +
                       std::to_string(kMaksDlugoscWpisu) + " bajtów.");
    return linia;
}

} // namespace woz
