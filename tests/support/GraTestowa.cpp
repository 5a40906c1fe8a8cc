/*
 * Builds a throwaway game folder for tests from the stock data: the data files copied from
 * KatalogStock, a main archive with one synthetic entry for each model and texture named in the
 * stock vehicle records, three small side archives and an empty library folder. The stock records
 * are loaded once and shared by every test through MagazynStock. DodajMod writes a mod's files
 * into a fresh download folder and records it in the library, numbered after the records already
 * there.
 */
#include "support/GraTestowa.h"

#include "common/Kodowanie.h"
#include "core/library/Biblioteka.h"
#include "support/ArchiwumTestowe.h"

#include <memory>
#include <set>
#include <stdexcept>

namespace woz::test {

namespace fs = std::filesystem;

const TMagazynDanych& MagazynStock() {
    // Loaded on the first call and kept for the whole process; a function-local static is
    // initialised only once even if several threads call at the same time.
    static const std::unique_ptr<TMagazynDanych> magazyn =
        std::make_unique<TMagazynDanych>(TMagazynDanych::Wczytaj(KatalogDane()));
    return *magazyn;
}

std::string DaneStockWpisu(std::string_view nazwa) {
    std::string dane = "stock " + std::string(nazwa) + " ";
    // The length depends only on the name, so each build gives the same bytes for the same entry:
    // "a" gives "stock a " of 8 bytes, then 8 * 977 + 97 * 131 = 20523, which is 523 modulo 5000,
    // so 623 bytes.
    const std::size_t dlugosc = 100 + (dane.size() * 977 + static_cast<unsigned char>(nazwa[0]) * 131) % 5000;
    // The name is repeated until the length is reached, so the last repetition may run past it.
    while (dane.size() < dlugosc)
        dane += std::string(nazwa) + ";";
    return dane;
}

namespace {

std::string Zamien(std::string tekst, std::string_view co, std::string_view na) {
    const auto p = tekst.find(co);
    // A missing piece of text throws instead of leaving the entry unchanged, so a change in the
    // stock entry shows up at once.
    if (p == std::string::npos) throw std::logic_error("no \"" + std::string(co) + "\" in " + tekst);
    return tekst.replace(p, co.size(), na);
}

} // namespace

TModTestowy ModLandstala(std::string nazwa, std::string dff, std::string txd) {
    const auto& m = MagazynStock();
    TModTestowy mod;
    mod.nazwa = std::move(nazwa);
    mod.dff = std::move(dff);
    mod.txd = std::move(txd);
    // Only the first occurrence of the searched text is replaced.
    mod.ide = Zamien(WpisOryginalny(m, "vehicles.org", "landstal"), "0.768, 0.768", "0.8, 0.8");
    mod.handl = Zamien(WpisOryginalny(m, "handling.org", "landstal"), "1700.0", "2100.0");
    mod.carcols = "landstal, 1,1, 2,2, 3,3";
    mod.carmods = "landstal, nto_b_l, nto_b_s";
    return mod;
}

GraTestowa::GraTestowa() : gra_(folder_ / "gra"), biblioteka_(folder_ / "biblioteka") {
    for (const char* plik : kPlikiDanych)
        ZapiszPlik(gra_ / "data" / plik, CzytajCalyPlik(KatalogStock() / plik));
    std::vector<TPlikTestowy> wpisy;
    std::set<std::string> nazwy;
    auto dodaj = [&](const std::string& nazwa) {
        // A name repeated across records goes into the archive only once, in the order it was
        // first seen, and empty names are skipped.
        if (!nazwa.empty() && nazwy.insert(nazwa).second) wpisy.push_back({nazwa, DaneStockWpisu(nazwa)});
    };
    for (const auto& r : MagazynStock().RekordyVehIde()) {
        dodaj(r.NazwaModelu + ".dff");
        dodaj(r.NazwaTxd + ".txd");
    }
    ZapiszArchiwum(Gta3(), wpisy);
    ZapiszArchiwum(gra_ / "models" / "player.img", {{"torso.dff", "tors"}, {"hat.txd", "kapelusz"}});
    ZapiszArchiwum(gra_ / "models" / "gta_int.img", {{"int_a.dff", "wnetrze"}});
    ZapiszArchiwum(gra_ / "models" / "cutscene.img", {{"cut_a.dff", "przerywnik"}});
    fs::create_directories(biblioteka_);
}

std::string GraTestowa::Dane(const std::string& plik) const {
    return CzytajCalyPlik(gra_ / "data" / plik);
}

std::map<std::string, std::string> GraTestowa::PlikiDanych() const {
    std::map<std::string, std::string> m;
    for (const char* plik : kPlikiDanych)
        m[plik] = Dane(plik);
    return m;
}

std::string GraTestowa::WpisArchiwum(std::string_view nazwa, const std::string& archiwum) const {
    return DaneWpisu(CzytajCalyPlik(gra_ / "models" / archiwum), nazwa);
}

std::vector<std::string> GraTestowa::PlikiKopii() const {
    std::vector<std::string> kopie;
    if (!fs::exists(Kopie())) return kopie;
    for (auto& n : PlikiWFolderze(Kopie()))
        if (n != "inst.dat" && n != "mod.dat" && n != "wozownia.lock") kopie.push_back(n);
    return kopie;
}

TRekordPoj GraTestowa::DodajMod(const TModTestowy& mod) {
    // Each call uses a new numbered download folder, so files of earlier mods are not overwritten.
    const fs::path pobrane = folder_ / ("pobrane" + std::to_string(++liczbaModow_));
    TNowyPojazd n;
    n.NazwaModu = Cp1250ZUtf8(mod.nazwa);
    n.NazwaGTA = mod.pojazd;
    if (!mod.dff.empty()) ZapiszPlik(n.plikDFF = pobrane / "model.dff", mod.dff);
    if (!mod.txd.empty()) ZapiszPlik(n.plikTXD = pobrane / "tekstury.txd", mod.txd);
    n.WpisIDE = mod.ide;
    n.WpisCFG = mod.handl;
    n.WpisCC = mod.carcols;
    n.WpisCM = mod.carmods;
    // The new record's number is the count of records already in the library.
    const int liczba = static_cast<int>(WczytajRekordyPoj(biblioteka_).rekordy.size());
    auto w = UtworzRekordPoj(biblioteka_, liczba, n);
    // A file that could not be copied becomes an exception carrying the first such message.
    if (!w.nieskopiowane.empty()) throw std::runtime_error(w.nieskopiowane.front());
    return CzytajRekordPoj(w.plikRekordu);
}

} // namespace woz::test
