/*
 * Tests ZapiszWpisWGrze, which replaces, adds or removes one vehicle's line in a game data file.
 * It returns " - " plus the file name when a line was replaced or removed, and an empty text
 * otherwise. The cases use a small store from MaleMagazyn for handling ids: each writes a file
 * into a fresh temporary game folder, calls the function once and compares the whole file
 * afterwards. The StockoweWpisy fixture loads the full store once per suite. Its tests check,
 * against the stock files, that writing each vehicle's own line changes nothing, and that
 * ZnajdzWpis with KluczWpisu finds lines by field rather than by substring.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/WpisWGrze.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <set>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

using test::KatalogDane;

// A store that knows two vehicles: pizzaboy (handling id MOPED) and hustler.
TMagazynDanych MaleMagazyn() {
    // pizzaboy's handling id differs from its model name, so its handling.cfg case must look for
    // MOPED. hustler's id is its name in capitals.
    TVehIdeOrg pizzaboy, hustler;
    pizzaboy.Id = 448;
    pizzaboy.NazwaModelu = "pizzaboy";
    pizzaboy.IdHandlingu = "MOPED";
    pizzaboy.Typ = 5;
    hustler.Id = 545;
    hustler.NazwaModelu = "hustler";
    hustler.IdHandlingu = "HUSTLER";
    return TMagazynDanych("dane", {pizzaboy, hustler}, {});
}

// One write: the file, the vehicle and the new line; then the file before, the expected return and
// the file after.
struct TPrzypadekZapisu {
    std::string plik, nazwa, wpis, przed, wynik, po;
};

TEST(ZapiszWpisWGrze, LiniaPojazduWKazdymPliku) {
    // A comment line and a line with hustler in its third field come before hustler's own line,
    // and a duplicate follows. Only matching the model field of the first such line gives the
    // right result.
    const std::string veh =
        "# 545, hustler, a comment\r\ncars\r\n400, landstal, hustler, car\r\n"
        "545, hustler, hustler, car, HUSTLER\r\n545, hustler, dup\r\n600, \xB9\xE6, x\r\nend\r\n";
    // The comment, the % line and HUSTLERX all contain HUSTLER as text; only the line whose
    // identifier is exactly HUSTLER may match.
    const std::string handl =
        "; HUSTLER in a comment\r\n%\tHUSTLER\t0.79\r\nHUSTLERX 1 2\r\nHUSTLER 1700.0 4000.0\r\n"
        "MOPED 350.0\r\nABC 1\r\n";
    // Sections car3 and car4 surround car, so a line added for a missing vehicle must land in car.
    const std::string cc = "col\r\n0,0,0\t# 0 black\r\nend\r\ncar3\r\nend\r\ncar\r\n# hustler, 9,9\r\n"
                           "admiral, 1,1\r\nhustler, 0,0\r\nend\r\ncar4\r\nend\r\n";
    // The file ends without a line break, which must survive the write.
    const std::string cm =
        "link\r\nend\r\nmods\r\n#hustler, a\r\nadmiral, b\r\nhustler, nto_b_l\r\nend\r\nwheel\r\nend";
    // File and vehicle names match regardless of case, as the VEHICLES.IDE case with non-ASCII
    // bytes shows, and an empty new line removes the vehicle's line. A missing vehicle is added
    // only in carcols.dat and carmods.dat, and that addition still returns an empty text. A file
    // without the needed section stays as it was.
    const TPrzypadekZapisu przypadki[] = {
        // vehicles.ide: the model name field decides, not "hustler," anywhere; only the first line.
        {"vehicles.ide", "hustler", "545, hustler, nowy", veh, " - vehicles.ide",
         "# 545, hustler, a comment\r\ncars\r\n400, landstal, hustler, car\r\n545, hustler, nowy\r\n"
         "545, hustler, dup\r\n600, \xB9\xE6, x\r\nend\r\n"},
        {"vehicles.ide", "HUSTLER", "", veh, " - vehicles.ide",
         "# 545, hustler, a comment\r\ncars\r\n400, landstal, hustler, car\r\n545, hustler, dup\r\n"
         "600, \xB9\xE6, x\r\nend\r\n"},
        {"vehicles.ide", "bravura", "401, bravura", veh, "", veh},
        {"VEHICLES.IDE", "\xA5\xC6", "600, \xB9\xE6, y\xB3", veh, " - vehicles.ide",
         "# 545, hustler, a comment\r\ncars\r\n400, landstal, hustler, car\r\n545, hustler, hustler, car, "
         "HUSTLER\r\n"
         "545, hustler, dup\r\n600, \xB9\xE6, y\xB3\r\nend\r\n"},
        // handling.cfg: the identifier; a vehicle's own handling id from the store.
        {"handling.cfg", "hustler", "HUSTLER 1", handl, " - handling.cfg",
         "; HUSTLER in a comment\r\n%\tHUSTLER\t0.79\r\nHUSTLERX 1 2\r\nHUSTLER 1\r\nMOPED 350.0\r\nABC "
         "1\r\n"},
        {"handling.cfg", "pizzaboy", "MOPED 1", handl, " - handling.cfg",
         "; HUSTLER in a comment\r\n%\tHUSTLER\t0.79\r\nHUSTLERX 1 2\r\nHUSTLER 1700.0 4000.0\r\nMOPED "
         "1\r\nABC 1\r\n"},
        {"handling.cfg", "abc", "", handl, " - handling.cfg",
         "; HUSTLER in a comment\r\n%\tHUSTLER\t0.79\r\nHUSTLERX 1 2\r\nHUSTLER 1700.0 4000.0\r\nMOPED "
         "350.0\r\n"},
        {"handling.cfg", "landstal", "LANDSTAL 1", handl, "", handl},
        // carcols.dat: a missing vehicle goes to the end of the "car" section, not of "car3".
        {"carcols.dat", "hustler", "hustler, 1,1", cc, " - carcols.dat",
         "col\r\n0,0,0\t# 0 black\r\nend\r\ncar3\r\nend\r\ncar\r\n# hustler, 9,9\r\nadmiral, 1,1\r\nhustler, "
         "1,1\r\n"
         "end\r\ncar4\r\nend\r\n"},
        {"carcols.dat", "bravura", "bravura, 2,2", cc, "",
         "col\r\n0,0,0\t# 0 black\r\nend\r\ncar3\r\nend\r\ncar\r\n# hustler, 9,9\r\nadmiral, 1,1\r\nhustler, "
         "0,0\r\n"
         "bravura, 2,2\r\nend\r\ncar4\r\nend\r\n"},
        {"carcols.dat", "bravura", "", cc, "", cc},
        // carmods.dat: every other byte stays, a last line without a line break included.
        {"carmods.dat", "hustler", "hustler, nto_b_l, nto_b_s", cm, " - carmods.dat",
         "link\r\nend\r\nmods\r\n#hustler, a\r\nadmiral, b\r\nhustler, nto_b_l, "
         "nto_b_s\r\nend\r\nwheel\r\nend"},
        {"carmods.dat", "bravura", "bravura, x", cm, "",
         "link\r\nend\r\nmods\r\n#hustler, a\r\nadmiral, b\r\nhustler, nto_b_l\r\nbravura, "
         "x\r\nend\r\nwheel\r\nend"},
        {"carmods.dat", "bravura", "bravura, x", "admiral, b\nend", "", "admiral, b\nend"},
        // A file's own line ends are kept, also for a line added or removed at its end.
        {"carmods.dat", "admiral", "admiral, c", "mods\nadmiral, b\nend", " - carmods.dat",
         "mods\nadmiral, c\nend"},
        {"handling.cfg", "abc", "", "MOPED 350.0\r\nABC 1", " - handling.cfg", "MOPED 350.0"},
        {"carcols.dat", "bravura", "bravura, 2,2", "car\nadmiral, 1,1\nend", "",
         "car\nadmiral, 1,1\nbravura, 2,2\nend"},
    };
    // Each case gets its own temporary folder, so no write carries over to the next case.
    TMagazynDanych magazyn = MaleMagazyn();
    for (const auto& p : przypadki) {
        TymczasowyFolder t;
        // The file is stored under its lower-case name, so the call given VEHICLES.IDE must find
        // vehicles.ide.
        ZapiszPlik(t() / "data" / MaleLitery1250(p.plik), p.przed);
        EXPECT_EQ(ZapiszWpisWGrze(t(), p.plik, p.nazwa, p.wpis, magazyn), p.wynik)
            << p.plik << ' ' << p.nazwa;
        EXPECT_EQ(CzytajCalyPlik(t() / "data" / MaleLitery1250(p.plik)), p.po) << p.plik << ' ' << p.nazwa;
    }
}

TEST(ZapiszWpisWGrze, ZleWejscieDajeBladINicNieZapisuje) {
    TymczasowyFolder t;
    TMagazynDanych magazyn = MaleMagazyn();
    const std::string veh = "545, hustler, hustler\n";
    ZapiszPlik(t() / "data" / "vehicles.ide", veh);
    struct Przypadek {
        std::string plik, nazwa, wpis;
    };
    // Each input must throw Blad with a non-empty message. The cases are a missing file, a line
    // over 256 bytes, a line with a line break, an empty name, and file names other than the four
    // data files.
    const Przypadek przypadki[] = {
        {"handling.cfg", "hustler", "HUSTLER 1"},              // no such file
        {"vehicles.ide", "hustler", std::string(257, 'x')},    // longer than an entry can be
        {"vehicles.ide", "hustler", "545, hustler\r\n546, x"}, // would split into two lines
        {"vehicles.ide", "", "545, hustler"},
        {"default.ide", "hustler", "x"},
        {"vehicles.org", "hustler", "x"},
    };
    for (const auto& p : przypadki) {
        try {
            ZapiszWpisWGrze(t(), p.plik, p.nazwa, p.wpis, magazyn);
            ADD_FAILURE() << p.plik << " accepted";
        } catch (const Blad& b) {
            EXPECT_FALSE(std::string(b.what()).empty());
        }
    }
    // None of the failed calls created or changed a file.
    EXPECT_FALSE(fs::exists(t() / "data" / "handling.cfg"));
    EXPECT_EQ(CzytajCalyPlik(t() / "data" / "vehicles.ide"), veh);
    // 256 bytes is the longest line accepted.
    EXPECT_EQ(ZapiszWpisWGrze(t(), "vehicles.ide", "hustler", std::string(256, 'x'), magazyn),
              " - vehicles.ide");
}

// The game's stock files and the built store.
class StockoweWpisy : public ::testing::Test {
  protected:
    // The store is loaded once for the whole suite and shared through a static pointer, then
    // deleted after the last test.
    static void SetUpTestSuite() { magazyn_ = new TMagazynDanych(TMagazynDanych::Wczytaj(KatalogDane())); }
    static void TearDownTestSuite() {
        delete magazyn_;
        magazyn_ = nullptr;
    }
    // The model names of all vehicles in the store, in the store's order.
    static std::vector<std::string> Nazwy() {
        std::vector<std::string> n;
        for (const auto& p : magazyn_->Pojazdy())
            n.push_back(p.Ide.NazwaModelu);
        return n;
    }
    static inline TMagazynDanych* magazyn_ = nullptr;
    static constexpr const char* kPliki[] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};
};

TEST_F(StockoweWpisy, WlasnaLiniaZapisanaZostawiaPlikBezZmian) {
    TymczasowyFolder t;
    for (const char* plik : kPliki) {
        // Each stock file is copied into the same temporary folder, and every vehicle's stock line
        // is then written over it.
        const std::string stock = CzytajCalyPlik(test::KatalogStock() / plik);
        ZapiszPlik(t() / "data" / plik, stock);
        int zastapione = 0;
        for (const auto& nazwa : Nazwy()) {
            std::string wpis = WpisOryginalny(*magazyn_, plik, nazwa);
            std::string wynik = ZapiszWpisWGrze(t(), plik, nazwa, wpis, *magazyn_);
            // A non-empty stock entry must find its line and report the file. A vehicle whose
            // entry is empty must have no line to remove, so it reports nothing.
            EXPECT_EQ(wynik.empty(), wpis.empty()) << plik << ' ' << nazwa;
            zastapione += !wynik.empty();
        }
        EXPECT_EQ(CzytajCalyPlik(t() / "data" / plik), stock) << plik; // byte for byte
        // More than 70 replacements per file show that the byte-for-byte check covered real
        // writes.
        EXPECT_GT(zastapione, 70) << plik;
    }
}

TEST_F(StockoweWpisy, KazdyPojazdZnajdujeSwojaLinie) {
    // The lines a substring of the name used to pick wrongly (or never found): now each vehicle's own.
    const std::set<std::pair<std::string, std::string>> dawniejZle = {
        {"vehicles.ide", "rustler"},  {"vehicles.ide", "bike"},     {"handling.cfg", "bus"},
        {"handling.cfg", "bike"},     {"handling.cfg", "hydra"},    {"handling.cfg", "pizzaboy"},
        {"handling.cfg", "caddy"},    {"handling.cfg", "skimmer"},  {"handling.cfg", "pcj600"},
        {"handling.cfg", "faggio"},   {"handling.cfg", "sanchez"},  {"handling.cfg", "vcnmav"},
        {"handling.cfg", "jetmax"},   {"handling.cfg", "hotrina"},  {"handling.cfg", "hotrinb"},
        {"handling.cfg", "rnchlure"}, {"handling.cfg", "mtbike"},   {"handling.cfg", "copbike"},
        {"handling.cfg", "firela"},   {"handling.cfg", "monstera"}, {"handling.cfg", "monsterb"},
        {"handling.cfg", "streakc"},  {"handling.cfg", "duneride"}, {"handling.cfg", "freibox"},
        {"handling.cfg", "copcarla"}, {"handling.cfg", "copcarsf"}, {"handling.cfg", "copcarvg"},
        {"handling.cfg", "copcarru"}, {"handling.cfg", "glenshit"}, {"handling.cfg", "sadlshit"},
        {"handling.cfg", "tugstair"}, {"handling.cfg", "farmtr1"},  {"handling.cfg", "utiltr1"},
        {"carmods.dat", "pcj600"},    {"carmods.dat", "fcr900"},    {"carmods.dat", "nrg500"},
        {"carmods.dat", "bf400"}};
    // The 37 pairs cover 35 vehicles, since bike and pcj600 each appear in two files.
    std::set<std::string> pojazdy;
    for (const auto& [plik, nazwa] : dawniejZle)
        pojazdy.insert(nazwa);
    EXPECT_EQ(pojazdy.size(), 35u);

    std::set<std::pair<std::string, std::string>> rozne;
    for (const char* plik : kPliki) {
        auto linie = WczytajLinie(test::KatalogStock() / plik);
        auto rodzaj = *PlikDanychZNazwy(plik);
        for (const auto& nazwa : Nazwy()) {
            const TPojazdStock* p = magazyn_->PojazdPoNazwie(nazwa);
            // A line found by key must hold the vehicle in its model field for vehicles.ide, its
            // handling id for handling.cfg, or its name and a comma at the start elsewhere.
            int nowy = ZnajdzWpis(linie, rodzaj, KluczWpisu(*magazyn_, rodzaj, nazwa));
            if (nowy >= 0) {
                const std::string& l = linie[static_cast<std::size_t>(nowy)];
                if (rodzaj == TPlikDanych::VehIde) {
                    EXPECT_EQ(ModelZWpisuVehIde(l), nazwa);
                } else if (rodzaj == TPlikDanych::HandlCfg) {
                    EXPECT_EQ(IdentyfikatorHandlCfg(l), p->Ide.IdHandlingu);
                } else {
                    EXPECT_TRUE(l.starts_with(nazwa + ",")) << l;
                }
            } else {
                // Only carcols.dat and carmods.dat may lack a vehicle's line.
                EXPECT_NE(rodzaj, TPlikDanych::VehIde) << nazwa;
                EXPECT_NE(rodzaj, TPlikDanych::HandlCfg) << nazwa;
            }
            // The old rule: the first line whose lower-case text holds the name (and a comma,
            // outside handling.cfg).
            std::string szukany = rodzaj == TPlikDanych::HandlCfg ? nazwa : nazwa + ",";
            int stary = -1;
            // The loop condition stops at the first match, so stary is the lowest matching index
            // or -1.
            for (std::size_t i = 0; i < linie.size() && stary < 0; ++i)
                if (MaleLitery1250(linie[i]).find(szukany) != std::string::npos) stary = static_cast<int>(i);
            // Every file and vehicle where the two lookups pick different lines, or only one finds
            // a line, is recorded.
            if (stary != nowy) rozne.insert({plik, nazwa});
        }
    }
    // The differences must be exactly the known list, with none added and none missing.
    EXPECT_EQ(rozne, dawniejZle);
}

} // namespace
} // namespace woz
