// libFuzzer harnesses for the readers of outside bytes. One source, one target per build (WOZ_CEL):
// 1 archive directory, 2 inst.dat, 3 mod.dat, 4 the stock store's files, 5 data-file lines (the
// input's first byte picks the file they are fed as: vehicles.ide, handling.cfg, carcols.dat,
// carmods.dat or a mod's read-me; and whether they are written into a game's data file), 6 the run journal, 7
// the vehicle record (as a library's record file). Every reader must refuse bad bytes with a Blad or skip
// them; anything else (a crash, a sanitizer report, another exception) is a finding. With WOZ_ZASIEJ=FOLDER
// set, the harness writes its seed corpus there and exits.
#include "common/Blad.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "core/gamedata/BudowaMagazynu.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/Carmods.h"
#include "core/gamedata/EdytorKolorow.h"
#include "core/gamedata/EdytorWpisow.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/ArchiwumImg.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"
#include "core/intake/SzukajWpisow.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "core/library/RekordPoj.h"
#include "core/library/ZrzutyPoj.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace woz;

namespace {

fs::path Folder() {
    static const fs::path f = [] {
        fs::path p = fs::temp_directory_path() / ("woz-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(p / "wozo_backup");
        fs::create_directories(p / "dane");
        fs::create_directories(p / "Pliki");
        fs::create_directories(p / "data");
        return p;
    }();
    return f;
}

void Zapisz(const fs::path& p, std::string_view d) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(d.data(), static_cast<std::streamsize>(d.size()));
}

std::string Archiwum(std::uint32_t n, bool dobre) {
    std::string a = "VER2";
    a.resize(8);
    ZapiszU32(a, 4, n);
    for (std::uint32_t i = 0; i < n; ++i)
        a += BajtyWpisu(dobre ? 1 + i : 900 + i, 1, "plik" + std::to_string(i) + ".dff");
    a.resize(2048 * (n + 1), 'x');
    return a;
}

// The game's own stock files in the repository (WOZ_STOCK, set by the build): the seeds of the line
// harness are cut from them, and its store is built from them, so lookups find real vehicles.
const fs::path kStock = WOZ_STOCK;
constexpr const char* kPlikiDanych[] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};

// Seeds of the line harness: pieces of each stock file of about 4 KiB, each cut at a line's start,
// behind the byte that picks the file (and, for every third, writing into the game).
std::vector<std::string> ZiarnaLinii() {
    std::vector<std::string> w;
    for (unsigned i = 0; i < 4; ++i) {
        const std::string tekst = CzytajPlik(kStock / kPlikiDanych[i]);
        for (std::size_t od = 0; od < tekst.size();) {
            std::size_t koniec = tekst.find('\n', std::min(tekst.size(), od + 4096));
            koniec = koniec == std::string::npos ? tekst.size() : koniec + 1;
            const char wybor = static_cast<char>(i | (w.size() % 3 == 0 ? 0xC0 : 0));
            w.push_back(wybor + tekst.substr(od, koniec - od));
            od = koniec;
        }
    }
    // A mod's read-me, its entries among other text.
    w.push_back(
        "\x04Landstalker by someone\r\nvehicles.ide:\r\n400, landstal, landstal, car, LANDSTAL, LANDSTK, "
        "null, normal, 10, 0, 0, -1, 0.768, 0.768, 0\r\nLANDSTAL 1700.0 5008.3 2.5 0.0 0.0 -0.3 85 0.75 "
        "0.85 0.5 5 160.0 25.0 20.0 4 D 6.2 0.60 0 35.0 2.4 0.08 0.0 0.28 -0.14 0.5 0.25 0.27 0.23 25000 20 "
        "500002 0 1 0\r\nlandstal, 4,1, 123,1 ,113\r\nlandstal, exh_b_l, nto_b_s\r\n");
    return w;
}

// The store built once from the stock files.
const TMagazynDanych& Magazyn() {
    static const TMagazynDanych m = [] {
        ZapiszMagazyn(Folder() / "dane", ZbudujMagazyn(kStock));
        return TMagazynDanych::Wczytaj(Folder() / "dane");
    }();
    return m;
}

// Data-file lines as the program meets them: the first byte picks the file (bits 0-2) and the
// vehicle (bits 3-4); with bits 6 and 7 the rest is also written as the game's file and the last line
// written into it as the vehicle's entry.
void Linie(std::string_view dane) {
    if (dane.empty()) return;
    const auto wybor = static_cast<unsigned char>(dane[0]);
    dane.remove_prefix(1);
    const std::vector<std::string> linie = PodzielLinie(dane);
    const TMagazynDanych& m = Magazyn();
    const std::string pierwsze = linie.empty() ? std::string() : std::string(PierwszePole(linie[0]));
    const std::string nazwy[] = {"landstal", "infernus", pierwsze, "LandStal"};
    const std::string& nazwa = nazwy[(wybor >> 3) & 3];
    const unsigned rodzaj = (wybor & 7) % 5;
    switch (rodzaj) {
    case 0:
        for (const auto& l : linie) {
            TPolaVehIde pola = PodzielVehIde(l);
            SprawdzVehIde(pola);
            WpisVehIdeZPol(pola);
            ModelZWpisuVehIde(l);
            TypZWpisuIDE(l);
            SprawdzWpisVehIde(l);
            PrzepiszVehIde(m, nazwa, l);
            OtworzVehIde(m, l, nazwa);
        }
        break;
    case 1:
        for (const auto& l : linie) {
            const auto wartosci = PodzielHandlCfg(l);
            ZlaczHandlCfg(wartosci);
            for (std::size_t i = 0; i < wartosci.size(); ++i)
                PoprawnaWartosc(wartosci[i], RodzajWartosciHandlCfg(i));
            IdentyfikatorHandlCfg(l);
            SprawdzWpisHandlCfg(l);
            PrzepiszHandlCfg(m, nazwa, l);
            OtworzHandlCfg(m, l, nazwa);
        }
        break;
    case 2: {
        TPaleta paleta = PaletaZLinii(linie);
        UlozPalete(paleta);
        MiejsceNowegoWpisuCarcols(linie);
        for (const auto& l : linie) {
            KolorNumeru(paleta, NumerEtykiety(l));
            PoprawnaNazwaKoloru(l);
            const auto pary = ParyKolorow(l);
            for (const auto& p : pary) {
                NumeryPary(p);
                ZmienKolorPary(p, 1 + static_cast<int>(p.size() % 2), pierwsze);
            }
            ZlaczCarcols(nazwa, pary);
            UporzadkujKolory(l);
            PrzepiszCarcols(nazwa, "infernus", l);
            ParyNaStart(m, l, nazwa);
        }
        break;
    }
    case 3:
        MiejsceNowegoWpisuCarmods(linie);
        KoniecSekcji(linie, pierwsze);
        for (const auto& l : linie) {
            PrzepiszCarmods(nazwa, "infernus", l);
            PrzepiszNazwePojazdu(pierwsze, nazwa, l);
        }
        break;
    default: {
        TWpisyPojazdu w;
        SzukajWpisowWLiniach(nazwa, linie, w);
        return;
    }
    }
    const auto plik = static_cast<TPlikDanych>(rodzaj);
    ZnajdzWpis(linie, plik, KluczWpisu(m, plik, nazwa));
    for (const auto& l : linie)
        LiniaPojazdu(l, plik, nazwa);
    if ((wybor & 0xC0) == 0xC0) {
        // As the game's file: the vehicle's line found, then replaced by the last line (or, for an
        // empty input, removed), and for carcols.dat a colour added to its palette.
        const fs::path sciezka = Folder() / "data" / kPlikiDanych[rodzaj];
        Zapisz(sciezka, dane);
        WpisWPliku(sciezka, plik, nazwa, m);
        ZapiszWpisWGrze(Folder(), kPlikiDanych[rodzaj], nazwa, linie.empty() ? "" : linie.back(), m);
        if (plik == TPlikDanych::Carcols) {
            TPaleta paleta = WczytajPalete(Folder());
            DopiszKolor(Folder(), paleta, pierwsze, 1, 2, 3);
        }
    }
}

std::vector<std::string> Ziarna() {
    switch (WOZ_CEL) {
    case 1:
        return {Archiwum(0, true), Archiwum(3, true), Archiwum(2, false), "VER1"};
    case 2:
        return {std::string(56, 'a'), BajtyRekorduInst({45000.5, "Mod", "landstal"}) + "xy"};
    case 3: {
        std::string m = "wozo_bm";
        m.append(3, '\0');
        ZapiszU16(m, 8, 1);
        std::string r(48, '\0');
        ZapiszPole(r, 0, 30, "Inny mod");
        ZapiszI32(r, 44, 2);
        return {m + r + std::string(48, 'n'), m};
    }
    case 4:
        return {std::string(100, 'v'), "abc"};
    case 5:
        return ZiarnaLinii();
    case 6: {
        TDziennik d;
        d.rodzaj = "instalacja";
        d.opis = "próba";
        d.pliki.push_back({"data\\vehicles.ide", true, "stare", std::nullopt});
        d.pliki.push_back({"wozo_backup\\inst.dat", false, "", std::string(56, 'r')});
        d.wpisy.push_back({"gta3.img", "landstal.dff", 3, 2, "landstal.dff", true});
        d.usunPoZakonczeniu.push_back("landstal.txd");
        return {BajtyDziennika(d)};
    }
    default: {
        TRekordPoj r;
        r.NazwaModu = "Mod";
        r.NazwaGTA = "LANDSTAL";
        r.FolderModu = "001_Mod";
        return {BajtyRekorduPoj(r)};
    }
    }
}

void Sprawdz(std::string_view dane) {
    try {
        switch (WOZ_CEL) {
        case 1: {
            const fs::path p = Folder() / "a.img";
            Zapisz(p, dane);
            TArchiwumImg a(p, TArchiwumImg::Tryb::Odczyt);
            if (!a.Ver2()) return;
            a.Przejdz([&](const TWpisImg& w) {
                a.PlikWImg(w);
                return true;
            });
            a.Znajdz("plik1.dff");
            break;
        }
        case 2: {
            const fs::path p = Folder() / "wozo_backup" / "inst.dat";
            Zapisz(p, dane);
            CzytajInstDat(p);
            WczytajZainstPoj(Folder());
            break;
        }
        case 3:
            Zapisz(Folder() / "wozo_backup" / "mod.dat", dane);
            CzytajModDat(Folder());
            break;
        case 4: {
            // The same bytes as either record file of the store.
            const std::size_t pol = dane.size() / 2;
            Zapisz(Folder() / "dane" / "vehicles.dat", dane.substr(0, pol));
            Zapisz(Folder() / "dane" / "handling.dat", dane.substr(pol));
            auto m = TMagazynDanych::Wczytaj(Folder() / "dane");
            m.TypPojazdu("landstal");
            break;
        }
        case 5:
            Linie(dane);
            break;
        case 6:
            DziennikZBajtow(dane);
            break;
        default:
            // As a library's record file: listed, opened by its number (its folder checked), and read
            // as the other kind's record too.
            Zapisz(Folder() / "Pliki" / "001.dat", dane);
            WczytajRekordyPoj(Folder());
            OtworzModPoj(Folder(), 1);
            InnyModZBajtow(dane);
            break;
        }
    } catch (const Blad&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* z = std::getenv("WOZ_ZASIEJ")) {
        fs::create_directories(z);
        int i = 0;
        for (const auto& s : Ziarna())
            Zapisz(fs::path(z) / ("ziarno" + std::to_string(++i)), s);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
    Sprawdz(std::string_view(reinterpret_cast<const char*>(d), n));
    return 0;
}
