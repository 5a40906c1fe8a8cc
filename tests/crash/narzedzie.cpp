// The crash sweep's helper: makes the fixture games and prints a game's state in a form two states
// can be compared by (file contents hashed, archives entry by entry, history dates left out).
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/intake/DodajMod.h"
#include "core/library/InnyMod.h"
#include "core/library/RekordPoj.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#include "support/ZipTestowy.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace woz;

namespace {

std::string Skrot(const std::string& s) {
    return std::to_string(std::hash<std::string>{}(s)) + ":" + std::to_string(s.size());
}

void Kopiuj(const fs::path& z, const fs::path& c) {
    fs::create_directories(c);
    fs::copy(z, c, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Takes an other mod into the library from a folder made of these files, every file ticked.
void DodajInny(const fs::path& bib, const fs::path& folder,
               const std::vector<std::pair<std::string, std::string>>& pliki, int numer) {
    for (const auto& [nazwa, dane] : pliki)
        test::ZapiszPlik(folder / nazwa, dane);
    TFolderModu dane = WczytajFolderModu(folder);
    for (auto* lista : {&dane.dff, &dane.txd})
        for (auto& p : *lista)
            p.zaznaczony = true;
    DodajInnyMod(bib, numer, dane, 5);
    fs::remove_all(folder);
}

// base: the test game, mod 001 (landstal, everything) and mod 002 (landstal, other model) in the
// library, other mods 001 and 002, a downloaded vehicle mod as a folder and as a .zip, a downloaded
// other mod and files for a replacement. installed: base after installing
// 001 and an other mod (two entries with backups and its mod.dat record).
int Przygotuj(const fs::path& cel, bool zainstalowany) {
    test::GraTestowa g;
    g.DodajMod(test::ModLandstala());
    g.DodajMod(test::ModLandstala("Landstal Drugi", "drugi model", "drugie tekstury"));
    fs::remove_all(cel);
    Kopiuj(g.Gra(), cel / "gra");
    Kopiuj(g.Biblioteka(), cel / "bib");
    const fs::path zrodlo = cel / "zrodlo" / "Infernus GT";
    test::ZapiszPlik(zrodlo / "infernus.dff", std::string(5000, 'd'));
    test::ZapiszPlik(zrodlo / "infernus.txd", std::string(7000, 't'));
    test::ZapiszPlik(zrodlo / "Readme.txt", "autor\r\n");
    test::ZapiszPlik(zrodlo / "zdjecia" / "foto.jpg", "jpg");
    test::ZapiszPlik(zrodlo / "wpisy.txt", "infernus, 12,1, 64,1\r\n");
    test::ZapiszPlik(cel / "zamiana" / "landstal.dff", std::string(4100, 'L'));
    test::ZapiszPlik(cel / "zamiana" / "cheetah.txd", std::string(3000, 'C'));
    std::vector<test::TWpisZip> zip;
    for (const auto& p : fs::recursive_directory_iterator(zrodlo))
        if (p.is_regular_file())
            zip.push_back({"Infernus GT/" + fs::relative(p.path(), zrodlo).generic_string(),
                           test::CzytajCalyPlik(p.path())});
    test::ZapiszPlik(cel / "zrodlo" / "Infernus GT.zip", test::ZipRecznie(zip));
    test::ZapiszPlik(cel / "zrodlo-inny" / "Mod kol" / "kolo.dff", std::string(3300, 'k'));
    test::ZapiszPlik(cel / "zrodlo-inny" / "Mod kol" / "kolo.txd", std::string(1900, 'o'));
    test::ZapiszPlik(cel / "zrodlo-inny" / "Mod kol" / "readme.txt", "kola\r\n");
    // Other mods of the "all four archives" type: the first one's two files lie in player.img and gta3.img.
    DodajInny(cel / "bib", cel / "innyzrodlo" / "Mod ubran",
              {{"torso.dff", std::string(2600, 'U')}, {"landstal.txd", std::string(2100, 'W')}}, 0);
    DodajInny(cel / "bib", cel / "innyzrodlo" / "Mod felg", {{"cheetah.dff", std::string(2200, 'F')}}, 1);
    fs::remove_all(cel / "innyzrodlo");
    const fs::path gra = cel / "gra";
    UtworzModDat(gra); // as every start of the program does
    if (!zainstalowany) return 0;
    auto inst =
        InstalacjaModu(cel / "bib", CzytajRekordPoj(SciezkaRekordu(cel / "bib", TRodzajModow::Pojazdy, 1)),
                       "LANDSTAL", false, test::MagazynStock());
    UzupelnijOryginalne(inst, test::MagazynStock());
    WykonajInstalacje(gra, inst, test::MagazynStock(), 45000.25);
    test::ZapiszPlik(cel / "inny" / "torso.dff", std::string(2500, 'T'));
    test::ZapiszPlik(cel / "inny" / "cheetah.dff", std::string(2500, 'H'));
    std::vector<TPlikDoWstawienia> pliki = {{"torso.dff", cel / "inny" / "torso.dff"},
                                            {"cheetah.dff", cel / "inny" / "cheetah.dff"}};
    auto w = ZamienPliki(gra, pliki, {true, true, true, true}, false);
    std::array<std::uint8_t, 4> flagi{};
    for (int i = 0; i < 4; ++i)
        flagi[i] = w.flagi[i] ? 1 : 0;
    DopiszModDat(gra, "Inny mod", flagi, w.zamienione, 45001.5);
    fs::remove_all(cel / "inny");
    return 0;
}

void StanFolderu(const fs::path& korzen, const std::string& etykieta, std::vector<std::string>& linie) {
    if (!fs::exists(korzen)) return;
    for (auto it = fs::recursive_directory_iterator(korzen); it != fs::recursive_directory_iterator(); ++it) {
        const std::string wzgl = etykieta + "/" + fs::relative(it->path(), korzen).generic_string();
        if (it->is_directory()) {
            linie.push_back("folder " + wzgl);
            continue;
        }
        const std::string nazwa = it->path().filename().string();
        // The lock file the program keeps beside its history is no state: it is there once any run took it.
        if (nazwa == "wozownia.lock") continue;
        if (nazwa == "inst.dat") {
            auto o = CzytajInstDat(it->path());
            linie.push_back("inst.dat rekordow " + std::to_string(o.rekordy.size()) +
                            (o.niepelny ? " NIEPELNY" : ""));
            for (std::size_t i = 0; i < o.rekordy.size(); ++i)
                linie.push_back("inst.dat " + std::to_string(i) + " " + o.rekordy[i].NazwaModu + " / " +
                                o.rekordy[i].NazwaGTA);
            continue;
        }
        if (nazwa == "mod.dat") {
            auto o = CzytajModDat(it->path().parent_path().parent_path());
            linie.push_back("mod.dat rekordow " + std::to_string(o.rekordy.size()) +
                            (o.niepelny ? " NIEPELNY" : ""));
            for (std::size_t i = 0; i < o.rekordy.size(); ++i) {
                const auto& r = o.rekordy[i];
                std::string l = "mod.dat " + std::to_string(i) + " " + r.NazwaModu;
                for (auto f : r.wArchiwum)
                    l += " " + std::to_string(f);
                for (const auto& p : r.pliki)
                    l += " " + p;
                linie.push_back(l);
            }
            continue;
        }
        const std::string dane = test::CzytajCalyPlik(it->path());
        if (it->path().extension() == ".img") {
            // Sound as the program judges it on opening (a killed append may leave a partial last sector).
            bool spojne = true;
            try {
                TArchiwumImg a(it->path(), TArchiwumImg::Tryb::Odczyt);
                spojne = a.Ver2();
            } catch (const Blad&) {
                spojne = false;
            }
            linie.push_back("img " + wzgl + (spojne ? " spojne" : " USZKODZONE"));
            for (const auto& w : test::WpisyArchiwum(dane))
                linie.push_back("wpis " + wzgl + " " + w.nazwa + " " +
                                Skrot(dane.substr(std::min<std::size_t>(dane.size(), w.PoczatekDanych()),
                                                  w.DlugoscDanych())));
            continue;
        }
        linie.push_back("plik " + wzgl + " " + Skrot(dane));
    }
}

// The library as its lists show it, numbers left out (a deletion may leave a gap): per mod its record
// (folder name blanked) and the files of its folder; then everything no record owns. A mod listed
// twice, a record without its folder or a folder left half copied all show.
template <class R>
void StanRodzaju(const fs::path& folder, const std::string& rodzaj,
                 std::optional<R> (*zBajtow)(std::string_view), std::string (*bajty)(const R&),
                 std::size_t rozmiar, std::vector<std::string>& linie) {
    if (!fs::exists(folder)) return;
    std::map<std::string, fs::path> wpisy; // lower-case name -> path
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        wpisy[n] = e.path();
    }
    std::set<std::string> wlasne;
    for (const auto& [n, p] : wpisy) {
        if (!fs::is_regular_file(p) || NumerZNazwyPliku(p.filename().string()) < 0) continue;
        const std::string b = test::CzytajCalyPlik(p);
        auto r = zBajtow(std::string_view(b).substr(0, std::min(b.size(), rozmiar)));
        if (!r) continue;
        wlasne.insert(n);
        std::string f = r->FolderModu;
        std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
        R bez = *r;
        bez.FolderModu.clear();
        const std::string glowa = rodzaj + " " + r->NazwaModu;
        linie.push_back(glowa + " rekord " + Skrot(bajty(bez) + b.substr(std::min(b.size(), rozmiar))));
        auto it = wpisy.find(f);
        if (f.empty() || it == wpisy.end() || !fs::is_directory(it->second)) {
            linie.push_back(glowa + " BRAK FOLDERU " + r->FolderModu);
            continue;
        }
        wlasne.insert(f);
        for (const auto& e : fs::recursive_directory_iterator(it->second))
            linie.push_back(glowa + (e.is_directory() ? " folder " : " plik ") +
                            fs::relative(e.path(), it->second).generic_string() +
                            (e.is_directory() ? "" : " " + Skrot(test::CzytajCalyPlik(e.path()))));
    }
    for (const auto& [n, p] : wpisy) {
        if (wlasne.count(n)) continue;
        const std::string etykieta = rodzaj + " NICZYJE " + p.filename().string();
        linie.push_back(fs::is_directory(p) ? etykieta : etykieta + " " + Skrot(test::CzytajCalyPlik(p)));
        if (fs::is_directory(p)) StanFolderu(p, etykieta, linie);
    }
}

void StanBiblioteki(const fs::path& bib, std::vector<std::string>& linie) {
    if (!fs::exists(bib)) return;
    StanRodzaju<TRekordPoj>(FolderPlikow(bib, TRodzajModow::Pojazdy), "pojazd", RekordPojZBajtow,
                            BajtyRekorduPoj, kRozmiarRekorduPoj, linie);
    StanRodzaju<TInnyMod>(FolderPlikow(bib, TRodzajModow::Inne), "inny", InnyModZBajtow, BajtyInnegoModu,
                          kRozmiarInnegoModu, linie);
    for (const auto& e : fs::directory_iterator(bib)) {
        if (e.path() == FolderPlikow(bib, TRodzajModow::Pojazdy) ||
            e.path() == FolderPlikow(bib, TRodzajModow::Inne))
            continue;
        if (e.path().filename() == ".wozownia.lock") continue; // the library's lock, no state
        linie.push_back("bib " + e.path().filename().string());
        if (e.is_directory())
            StanFolderu(e.path(), "bib/" + e.path().filename().string(), linie);
        else
            linie.push_back("plik bib/" + e.path().filename().string() + " " +
                            Skrot(test::CzytajCalyPlik(e.path())));
    }
}

// A large archive with dead space before every entry: a rebuild of it takes a while.
void Duze(const fs::path& plik, int n) {
    test::TOpcjeArchiwum o;
    o.przetasuj = true;
    o.martweSektory = 8;
    test::ZapiszArchiwum(plik, test::PlikiTestowe(n), o);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string co = argc > 1 ? argv[1] : "";
        if ((co == "przygotuj" || co == "przygotuj-zainstalowany") && argc == 3)
            return Przygotuj(argv[2], co == "przygotuj-zainstalowany");
        if (co == "stan" && argc == 3) {
            std::vector<std::string> linie;
            StanFolderu(fs::path(argv[2]) / "gra", "gra", linie);
            StanBiblioteki(fs::path(argv[2]) / "bib", linie);
            std::sort(linie.begin(), linie.end());
            for (const auto& l : linie)
                std::cout << l << '\n';
            return 0;
        }
        if (co == "duze" && argc == 4) {
            Duze(argv[2], std::stoi(argv[3]));
            return 0;
        }
        std::cerr << "Użycie: przygotuj|przygotuj-zainstalowany KATALOG | stan KATALOG | duze PLIK N\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
