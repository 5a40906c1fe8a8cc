// The crash sweep's helper: makes the fixture games and prints a game's state in a form two states
// can be compared by (file contents hashed, archives entry by entry, history dates left out).
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/intake/DodajMod.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"

#include <algorithm>
#include <iostream>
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

// base: the test game, mod 001 (landstal, everything) and mod 002 (landstal, other model) in the
// library, a downloaded mod folder and files for a replacement. installed: base after installing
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
    // An other mod of the "all four archives" type, whose two files lie in player.img and gta3.img.
    const fs::path inny = cel / "innyzrodlo" / "Mod ubran";
    test::ZapiszPlik(inny / "torso.dff", std::string(2600, 'U'));
    test::ZapiszPlik(inny / "landstal.txd", std::string(2100, 'W'));
    TFolderModu dane = WczytajFolderModu(inny);
    for (auto* lista : {&dane.dff, &dane.txd})
        for (auto& p : *lista)
            p.zaznaczony = true;
    DodajInnyMod(cel / "bib", 0, dane, 5);
    fs::remove_all(cel / "innyzrodlo");
    const fs::path gra = cel / "gra";
    UtworzModDat(gra); // as every start of the program does
    if (!zainstalowany) return 0;
    auto inst = InstalacjaModu(cel / "bib", CzytajRekordPoj(SciezkaRekorduPoj(cel / "bib", 1)), "LANDSTAL",
                               false, test::MagazynStock());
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
        if (nazwa == "inst.dat") {
            auto o = CzytajInstDat(it->path());
            linie.push_back("inst.dat rekordow " + std::to_string(o.rekordy.size()) +
                            (o.niepelny ? " NIEPELNY" : ""));
            for (const auto& r : o.rekordy)
                linie.push_back("inst.dat " + r.NazwaModu + " / " + r.NazwaGTA);
            continue;
        }
        if (nazwa == "mod.dat") {
            auto o = CzytajModDat(it->path().parent_path().parent_path());
            linie.push_back("mod.dat rekordow " + std::to_string(o.rekordy.size()) +
                            (o.niepelny ? " NIEPELNY" : ""));
            for (const auto& r : o.rekordy) {
                std::string l = "mod.dat " + r.NazwaModu;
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

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string co = argc > 1 ? argv[1] : "";
        if ((co == "przygotuj" || co == "przygotuj-zainstalowany") && argc == 3)
            return Przygotuj(argv[2], co == "przygotuj-zainstalowany");
        if (co == "stan" && argc == 3) {
            std::vector<std::string> linie;
            StanFolderu(fs::path(argv[2]) / "gra", "gra", linie);
            StanFolderu(fs::path(argv[2]) / "bib", "bib", linie);
            std::sort(linie.begin(), linie.end());
            for (const auto& l : linie)
                std::cout << l << '\n';
            return 0;
        }
        std::cerr << "Użycie: przygotuj|przygotuj-zainstalowany KATALOG | stan KATALOG\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
