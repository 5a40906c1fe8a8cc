/*
 * Builds the stock-entry store. For each vehicles.ide line with a numeric id, it checks that every
 * field fits the fixed record and comes back unchanged from it. It then gathers that vehicle's
 * line and record, its handling.cfg line and record, and its carcols.dat and carmods.dat lines.
 * ZbudujMagazyn reads all four files first and fills TPlikiMagazynu, and ZapiszMagazyn then writes
 * its six strings into a folder. Any mismatch throws Blad, so no partly built store is returned.
 */
#include "core/gamedata/BudowaMagazynu.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/HandlingDat.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/VehiclesDat.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>

namespace woz {

namespace fs = std::filesystem;

namespace {
constexpr const char* kOperacja = "Nie można zbudować magazynu danych";

template <class Lista> int Kod(const Lista& lista, std::string_view wartosc) {
    // The position in lista becomes the byte code stored in the record, so the order of the list
    // fixes the codes; -1 means the value is unknown.
    auto it = std::find(lista.begin(), lista.end(), wartosc);
    return it == lista.end() ? -1 : static_cast<int>(it - lista.begin());
}

bool Liczba(std::string_view s) {
    // Five digits at most keeps stoul far from overflow while still allowing 65535; the caller
    // checks the range itself.
    return !s.empty() && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines of a section: after the line naglowek up to its "end".
std::vector<std::string> LinieSekcji(const std::vector<std::string>& linie, std::string_view naglowek) {
    auto poczatek = std::find_if(linie.begin(), linie.end(),
                                 [&](const std::string& l) { return PrzytnijBiale(l) == naglowek; });
    int koniec = KoniecSekcji(linie, naglowek);
    // A negative KoniecSekcji yields no lines, so a file without the section contributes nothing.
    if (koniec < 0) return {};
    return std::vector<std::string>(poczatek + 1, linie.begin() + koniec);
}

std::size_t IleWartosci(std::string_view linia) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < linia.size(); ++i)
        if (linia[i] != ' ' && linia[i] != '\t' && (i == 0 || linia[i - 1] == ' ' || linia[i - 1] == '\t'))
            ++n;
    return n;
}

void DodajLinie(std::string& plik, const std::string& linia, const fs::path& skad) {
    // The limit applies to the line as read, before CR LF is appended.
    if (linia.size() > kMaksDlugoscWpisu)
        throw Blad(kOperacja, skad,
                   "Linia dłuższa niż " + std::to_string(kMaksDlugoscWpisu) + " bajtów: " + Utf8Z1250(linia));
    plik += linia;
    plik += "\r\n";
}

TVehIdeOrg RekordVehIde(const std::string& linia, const fs::path& skad) {
    TPolaVehIde p = PodzielVehIde(linia);
    auto blad = [&](std::string co) {
        return Blad(kOperacja, skad, "Wpis pojazdu " + Utf8Z1250(p[1]) + ": " + co + ".");
    };
    // pasuje refuses a field longer than its width or holding a zero byte, because reading the
    // record stops at the first zero and would give back a cut text.
    auto pasuje = [&](std::size_t i, std::size_t szer) {
        if (p[i].size() > szer || p[i].find('\0') != std::string::npos)
            throw blad("pole " + std::to_string(i + 1) + " nie mieści się w rekordzie");
        return p[i];
    };
    TVehIdeOrg r;
    // Only a canonical id up to 0xFFFF passes: "007" fails because to_string gives "7", and
    // "70000" fails the range.
    if (!Liczba(p[0]) || std::stoul(p[0]) > 0xFFFF || std::to_string(std::stoul(p[0])) != p[0])
        throw blad("id nie jest liczbą");
    r.Id = static_cast<std::uint16_t>(std::stoul(p[0]));
    r.NazwaModelu = pasuje(1, kSzerNazwyOrg);
    r.NazwaTxd = pasuje(2, kSzerNazwyOrg);
    int typ = Kod(TypyPoj, p[3]), anims = Kod(AnimsPoj, p[6]), klasa = Kod(KlasyPoj, p[7]);
    if (typ < 0 || anims < 0 || klasa < 0) throw blad("nieznany typ, anims lub class");
    r.Typ = static_cast<std::uint8_t>(typ);
    r.IdHandlingu = pasuje(4, kSzerNazwyOrg);
    r.NazwaGry = pasuje(5, kSzerNazwyOrg);
    r.Anims = static_cast<std::uint8_t>(anims);
    r.Klasa = static_cast<std::uint8_t>(klasa);
    r.Frq = pasuje(8, kSzerFrqOrg);
    r.Flagi = pasuje(9, kSzerFlagOrg);
    for (std::size_t i = 0; i < r.Reguly.size(); ++i)
        r.Reguly[i] = pasuje(10 + i, kSzerRegulyOrg);
    // Comparing the values rebuilt from the record with the split fields catches any field the
    // record cannot hold exactly as written.
    if (WartosciVehIdeOrg(r) != p) throw blad("pola nie przechodzą przez rekord bez zmian");
    return r;
}

THandlCfgOrg RekordHandlCfg(const std::string& linia, const std::string& id, const fs::path& skad) {
    std::vector<std::string> w = PodzielHandlCfg(PrzytnijBiale(linia));
    // Both the splitter's count and a plain word count of the raw line must be 36, so a line the
    // splitter reads differently from its blanks is refused.
    if (w.size() != kWartosciHandlCfg || IleWartosci(linia) != kWartosciHandlCfg)
        throw Blad(kOperacja, skad, "Wpis " + Utf8Z1250(id) + " nie ma 36 wartości.");
    if (w[0] != id)
        throw Blad(kOperacja, skad,
                   "Wpis " + Utf8Z1250(w[0]) + " nie ma identyfikatora " + Utf8Z1250(id) + ".");
    THandlCfgOrg r;
    for (std::size_t i = 0; i < kWartosciHandlCfg; ++i) {
        if (w[i].size() > kSzerWartosciOrg)
            throw Blad(kOperacja, skad,
                       "Wpis " + Utf8Z1250(id) + ": wartość " + std::to_string(i + 1) + " jest za długa.");
        r.Wartosci[i] = w[i];
    }
    return r;
}
} // namespace

TPlikiMagazynu ZbudujMagazyn(const fs::path& stock) {
    fs::path pVeh = ZnajdzSciezke(stock, "vehicles.ide"), pHandl = ZnajdzSciezke(stock, "handling.cfg"),
             pCarcols = ZnajdzSciezke(stock, "carcols.dat"), pCarmods = ZnajdzSciezke(stock, "carmods.dat");
    auto veh = WczytajLinie(pVeh);
    auto handl = WczytajLinie(pHandl);
    auto carcols = WczytajLinie(pCarcols);
    auto carcolsCar = LinieSekcji(carcols, "car"), carcolsCar4 = LinieSekcji(carcols, "car4");
    auto carmods = LinieSekcji(WczytajLinie(pCarmods), "mods");

    TPlikiMagazynu m;
    for (const auto& linia : veh) {
        // Comment lines and lines whose first field is not a number are skipped without error.
        if (LiniaKomentarza(linia, '#') || !Liczba(PodzielVehIde(linia)[0])) continue;
        // The record is built before anything is added, so a vehicle that fails adds no line to
        // any output.
        TVehIdeOrg r = RekordVehIde(linia, pVeh);
        DodajLinie(m.vehiclesOrg, linia, pVeh);
        m.vehiclesDat += BajtyVehIdeOrg(r);

        int h = ZnajdzWpis(handl, TPlikDanych::HandlCfg, r.IdHandlingu);
        // Every vehicle must have a handling entry; a missing one stops the whole build.
        if (h < 0) throw Blad(kOperacja, pHandl, "Brak wpisu " + Utf8Z1250(r.IdHandlingu) + ".");
        const std::string& linH = handl[static_cast<std::size_t>(h)];
        DodajLinie(m.handlingOrg, linH, pHandl);
        m.handlingDat += BajtyHandlCfgOrg(RekordHandlCfg(linH, r.IdHandlingu, pHandl));

        // The "car" section is searched first, then "car4". A vehicle in neither simply has no
        // carcols line, and the same holds for carmods below.
        int c = ZnajdzWpis(carcolsCar, TPlikDanych::Carcols, r.NazwaModelu);
        if (c >= 0)
            DodajLinie(m.carcolsOrg, carcolsCar[static_cast<std::size_t>(c)], pCarcols);
        else if ((c = ZnajdzWpis(carcolsCar4, TPlikDanych::Carcols, r.NazwaModelu)) >= 0)
            DodajLinie(m.carcolsOrg, carcolsCar4[static_cast<std::size_t>(c)], pCarcols);

        int d = ZnajdzWpis(carmods, TPlikDanych::Carmods, r.NazwaModelu);
        if (d >= 0) DodajLinie(m.carmodsOrg, carmods[static_cast<std::size_t>(d)], pCarmods);
        ++m.pojazdy;
    }
    // A vehicles.ide with no numbered line throws rather than giving an empty store.
    if (m.pojazdy == 0) throw Blad(kOperacja, pVeh, "W pliku nie ma żadnego pojazdu.");
    return m;
}

void ZapiszMagazyn(const fs::path& dane, const TPlikiMagazynu& m) {
    std::error_code ec;
    // create_directories also succeeds when the folder already exists.
    fs::create_directories(dane, ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu", dane, ec);
    // Each file is a separate write, so a failure part way leaves the files already written in
    // place.
    ZapiszAtomowo(dane / "vehicles.org", m.vehiclesOrg);
    ZapiszAtomowo(dane / "handling.org", m.handlingOrg);
    ZapiszAtomowo(dane / "carcols.org", m.carcolsOrg);
    ZapiszAtomowo(dane / "carmods.org", m.carmodsOrg);
    ZapiszAtomowo(dane / "vehicles.dat", m.vehiclesDat);
    ZapiszAtomowo(dane / "handling.dat", m.handlingDat);
}

} // namespace woz
