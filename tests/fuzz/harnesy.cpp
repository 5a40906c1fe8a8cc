// libFuzzer harnesses for the readers of outside bytes. One source, one target per build (WOZ_CEL):
// 1 archive directory, 2 inst.dat, 3 mod.dat, 4 the stock store's files, 5 data-file lines,
// 6 the run journal, 7 the vehicle record (as a library's record file). Every reader must refuse bad bytes
// with a Blad or skip them; anything else (a crash, a sanitizer report, another exception) is a finding. With
// WOZ_ZASIEJ=FOLDER set, the harness writes its seed corpus there and exits.
#include "common/Blad.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/Wiersz.h"
#include "core/img/ArchiwumImg.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "core/library/RekordPoj.h"
#include "core/library/ZrzutyPoj.h"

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
        return {"landstal, 1,1\r\ncar\r\nend\r\n", "# x\n\r\n\r", "400, landstal, landstal, car, LANDSTAL"};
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
            for (const auto& l : PodzielLinie(dane)) {
                PodzielVehIde(l);
                ModelZWpisuVehIde(l);
                PierwszePole(l);
                LiniaKomentarza(l, '#');
            }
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
