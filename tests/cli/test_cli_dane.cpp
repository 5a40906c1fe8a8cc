/*
 * Runs the command-line program against a temporary game folder that holds copies of the stock
 * data files, and checks the commands that print, check, store and test single data lines.
 * KatalogProgramu passes the build folder, beside which the program's data store lies; an empty
 * folder passed instead shows the behaviour without that store. Exit codes follow one pattern
 * across the tests: 0 for success, 1 for a missing entry, a missing file or a refused value, and 2
 * for a command the program does not accept.
 */
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/VehIde.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "support/GraTestowa.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;
using test::UruchomCli;

fs::path KatalogProgramu() {
    return fs::path(WOZ_BIN_DIR);
} // dane/ lies beside the executables

// Copies the UTF-8 bytes into a std::string, because u8string returns a char8_t string under
// C++20, which cannot be passed where std::string is expected.
std::string Sciezka(const fs::path& p) {
    auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

class CliDanych : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copies the four stock data files into the game's data folder before each test, so each
        // test starts from the same game data.
        for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"})
            fs::copy_file(test::KatalogStock() / plik, gra_() / "data" / plik,
                          fs::copy_options::overwrite_existing);
    }
    std::string Gra() const { return Sciezka(gra_()); }
    TymczasowyFolder gra_;

  public:
    // The data folder is created in the constructor because SetUp, which runs after it, copies
    // files into it.
    CliDanych() { fs::create_directories(gra_() / "data"); }
};

TEST_F(CliDanych, WpisToLiniaPojazduWPlikuGry) {
    struct Przypadek {
        std::vector<std::string> args;
        int kod;
        std::string out;
    };
    const std::string plikCarcols = Sciezka(gra_() / "data" / "carcols.dat");
    // Each case gives the arguments, the expected code and the start of stdout. File names match
    // without regard to case, and a full path works as well as a bare name. pizzaboy's handling
    // line starts MOPED, so the lookup goes by the vehicle's handling name. carmods.dat has no
    // pcj600 line, and default.ide or a missing vehicle name is a usage error.
    const Przypadek przypadki[] = {
        {{"wpis", "handling.cfg", "pizzaboy"}, 0, "MOPED "},
        {{"wpis", "HANDLING.CFG", "BUS"}, 0, "BUS "},
        {{"wpis", "vehicles.ide", "rustler"}, 0, "476, \trustler"},
        {{"wpis", "carmods.dat", "pcj600"}, 1, ""},
        {{"wpis", plikCarcols, "rustler"}, 0, "rustler, 6,7"},
        {{"wpis", "default.ide", "rustler"}, 2, ""},
        {{"wpis", "handling.cfg"}, 2, ""},
    };
    for (const auto& p : przypadki) {
        std::vector<std::string> args = {"--gra", Gra()};
        args.insert(args.end(), p.args.begin(), p.args.end());
        auto w = UruchomCli(args, KatalogProgramu());
        EXPECT_EQ(w.kod, p.kod) << p.args[1] << ' ' << w.err;
        // An empty expected start holds for any output, so failing cases are checked by the line
        // count below.
        EXPECT_TRUE(w.out.starts_with(p.out)) << w.out;
        // One line or nothing.
        EXPECT_EQ(std::count(w.out.begin(), w.out.end(), '\n'), p.kod == 0 ? 1 : 0) << w.out;
    }
    // With carmods.dat gone, the same kind of query fails with code 1 and names the file.
    fs::remove(gra_() / "data" / "carmods.dat");
    auto w = UruchomCli({"--gra", Gra(), "wpis", "carmods.dat", "hustler"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("carmods.dat"), std::string::npos) << w.err;
}

TEST_F(CliDanych, OryginalToLiniaZMagazynu) {
    // oryginal reads the line from the program's store, not from the game: faggio gives the MOPED
    // handling line.
    auto w = UruchomCli({"--gra", Gra(), "oryginal", "handling.cfg", "faggio"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_TRUE(w.out.starts_with("MOPED         350.0")) << w.out;
    w = UruchomCli({"--gra", Gra(), "oryginal", "carmods.dat", "hustler"}, KatalogProgramu());
    EXPECT_EQ(w.out, "hustler, nto_b_l, nto_b_s, nto_b_tw\n");
    // A vehicle the store has no carmods.dat line for gives code 1 and no output.
    w = UruchomCli({"--gra", Gra(), "oryginal", "carmods.dat", "pcj600"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.out, "");

    TymczasowyFolder bezDanych;
    // Run from a folder without the store, the command fails and names the store's own file,
    // vehicles.dat.
    w = UruchomCli({"--gra", Gra(), "oryginal", "vehicles.ide", "hustler"}, bezDanych());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("vehicles.dat"), std::string::npos) << w.err;
}

TEST_F(CliDanych, PojazdyBezWpisuIdeMajaTypZMagazynu) {
    TymczasowyFolder bib;
    // Two records with no IDE entry: one for a vehicle the store knows and one it does not.
    for (const auto& [nazwa, gta] : {std::pair{"Moj motor", "SANCHEZ"}, {"Cos", "NIEZNANY"}}) {
        TNowyPojazd p;
        p.NazwaModu = nazwa;
        p.NazwaGTA = gta;
        // Each record takes the next free number, which is the count of records so far.
        UtworzRekordPoj(bib(), static_cast<int>(WczytajRekordyPoj(bib()).rekordy.size()), p);
    }
    auto typy = [&](const fs::path& program) {
        auto w = UruchomCli({"--gra", Gra(), "--biblioteka", Sciezka(bib()), "pojazdy"}, program);
        EXPECT_EQ(w.kod, 0) << w.err;
        std::map<std::string, std::string> wynik; // vehicle -> type icon
        std::istringstream in(w.out);
        for (std::string linia; std::getline(in, linia);) {
            std::vector<std::string> pola;
            std::istringstream l(linia);
            for (std::string p; std::getline(l, p, '\t');)
                pola.push_back(p);
            // In a listing line, the fifth field is the vehicle's game name and the third is its
            // type icon.
            if (pola.size() >= 5) wynik[pola[4]] = pola[2];
        }
        return wynik;
    };
    auto zMagazynem = typy(KatalogProgramu());
    // With the store, a known vehicle takes its type from it; an unknown vehicle, or any vehicle
    // run without the store, gives -1.
    EXPECT_EQ(zMagazynem["SANCHEZ"], "5");
    EXPECT_EQ(zMagazynem["NIEZNANY"], "-1");
    TymczasowyFolder bezDanych;
    EXPECT_EQ(typy(bezDanych())["SANCHEZ"], "-1");
}

TEST_F(CliDanych, PaletaGry) {
    auto w = UruchomCli({"--gra", Gra(), "paleta"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    // The palette prints 127 tab-separated lines, one per colour from 0 to 126, starting with
    // colour 0.
    EXPECT_TRUE(w.out.starts_with("0\t0\t0\t0\t0 black\n")) << w.out.substr(0, 40);
    EXPECT_NE(w.out.find("\n126\t"), std::string::npos);
    EXPECT_EQ(std::count(w.out.begin(), w.out.end(), '\n'), 127);
    // Without carcols.dat the palette fails with code 1 and names the file.
    fs::remove(gra_() / "data" / "carcols.dat");
    w = UruchomCli({"--gra", Gra(), "paleta"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("carcols.dat"), std::string::npos) << w.err;
}

TEST_F(CliDanych, SprawdzWpisJakStronaEdytora) {
    // A complete handling line; each case below changes one value or cuts the line short.
    const std::string hustlerCfg =
        "HUSTLER 1700.0 4000.0 2.5 0.0 0.0 -0.07 75 0.85 0.75 0.45 3 160.0 52.0 10.0 R P "
        "18.0 0.50 0 33.0 0.48 0.2 0.0 0.00 -0.10 0.5 0.7 0.18 0.45 20000 2000 0 2 1 0";
    std::string maleR = hustlerCfg;
    // Lowercases the drive-type letter, which is value 16 of the line and must be refused.
    maleR.replace(maleR.find(" R P "), 5, " r P ");
    struct Przypadek {
        std::string plik, linia;
        int kod;
        std::string blad; // the start of stderr's refused value
    };
    // Counting values: the line cut before " 0.5 0.7" ends after 26 values, so value 27 is
    // reported missing. In the IDE lines, value 8 is the class, refused when it is commented out
    // or empty. sprawdz-wpis does not take carcols.dat, so that case gives 2.
    const Przypadek przypadki[] = {
        {"handling.cfg", hustlerCfg, 0, ""},
        {"handling.cfg", maleR, 1, "wartość 16 (drive type:)"},
        {"handling.cfg", hustlerCfg.substr(0, hustlerCfg.find(" 0.5 0.7")), 1, "wartość 27"},
        {"vehicles.ide",
         "545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, 0", 0, ""},
        {"vehicles.ide", "545, hustler, hustler, car, HUSTLER, HUSTLER, null, #normal, 4,0, 0", 1,
         "wartość 8 (class:)"},
        {"vehicles.ide", "545, hustler, hustler, car, HUSTLER, HUSTLER, null, , 4,0, 0", 1, "wartość 8"},
        {"carcols.dat", "hustler, 1,1", 2, ""},
        {"handling.cfg", "", 1, "wartość 2"},
    };
    for (const auto& p : przypadki) {
        auto w = UruchomCli({"--gra", Gra(), "sprawdz-wpis", p.plik, p.linia}, KatalogProgramu());
        EXPECT_EQ(w.kod, p.kod) << p.linia << ' ' << w.err;
        if (!p.blad.empty()) {
            EXPECT_NE(w.err.find("Błędna dana! Popraw wpisaną wartość"), std::string::npos) << w.err;
            EXPECT_NE(w.err.find(p.blad), std::string::npos) << w.err;
        }
    }
}

TEST_F(CliDanych, UstawWpisZapisujeRekordTestujWpisGre) {
    test::GraTestowa g;
    auto mod = test::ModLandstala();
    g.DodajMod(mod);
    const std::string bib = Sciezka(g.Biblioteka()), gra = Sciezka(g.Gra());
    // The path of vehicle record 1, the record the mod was added as; the commands below name it as
    // 001 or 1.
    const fs::path rekord = SciezkaRekordu(g.Biblioteka(), TRodzajModow::Pojazdy, 1);
    // A snapshot of the game's data files, used to show that edit mode leaves them alone.
    const auto przed = g.PlikiDanych();

    // Edit mode: the record changes, the game does not.
    const std::string ide =
        "400, landstal, landstal, car, LANDSTAL, LANDSTK, null, executive, 10, 0, 0, -1, 0.8, 0.8, 0";
    auto w = UruchomCli({"--gra", gra, "--biblioteka", bib, "ustaw-wpis", "001", "vehicles.ide", ide},
                        KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    // The stored form is the line split and joined again, which is also what the command prints.
    const std::string zapisany = ZlaczVehIde(PodzielVehIde(ide));
    EXPECT_EQ(CzytajRekordPoj(rekord).WpisIDE, zapisany);
    EXPECT_EQ(w.out, zapisany + "\n");
    EXPECT_EQ(g.PlikiDanych(), przed);

    // The colour entry is the vehicle's name and the line's pairs; no pairs clears it.
    w = UruchomCli({"--gra", gra, "--biblioteka", bib, "ustaw-wpis", "1", "carcols.dat", "x, 0,0, 1,1"},
                   KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(CzytajRekordPoj(rekord).WpisCC, "landstal, 0,0, 1,1");
    w = UruchomCli({"--gra", gra, "--biblioteka", bib, "ustaw-wpis", "1", "carcols.dat", ""},
                   KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(CzytajRekordPoj(rekord).WpisCC, "");

    // A refused value stores nothing.
    const std::string rekordPrzed = test::CzytajCalyPlik(rekord);
    // Value 4 is the first one missing from this short line.
    w = UruchomCli({"--gra", gra, "--biblioteka", bib, "ustaw-wpis", "1", "handling.cfg", "LANDSTAL 1 2"},
                   KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("wartość 4"), std::string::npos) << w.err;
    EXPECT_EQ(test::CzytajCalyPlik(rekord), rekordPrzed);

    // Test mode: the game's line changes, the record does not.
    const std::string cfg =
        "LANDSTAL 2000.0 5000.0 2.5 0.0 0.0 -0.3 85 0.75 0.85 0.5 5 160.0 25.0 20.0 4 D 6.2 "
        "0.60 0 35.0 1.0 0.05 0.0 0.35 -0.20 0.5 0.0 0.44 0.35 25000 20 440010 1 1 1";
    // testuj-wpis writes into the game's handling.cfg, which wpis then reads back in joined form;
    // vehicles.ide is left as it was.
    w = UruchomCli({"--gra", gra, "--biblioteka", bib, "testuj-wpis", "001", "handling.cfg", cfg},
                   KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(test::CzytajCalyPlik(rekord), rekordPrzed);
    auto wGrze = UruchomCli({"--gra", gra, "wpis", "handling.cfg", "landstal"}, KatalogProgramu());
    EXPECT_EQ(wGrze.out, ZlaczHandlCfg(PodzielHandlCfg(cfg)) + "\n");
    EXPECT_EQ(g.Dane("vehicles.ide"), przed.at("vehicles.ide"));

    // A colour test line goes into the game's carcols.dat as given.
    w = UruchomCli({"--gra", gra, "--biblioteka", bib, "testuj-wpis", "1", "carcols.dat", "landstal, 3,3"},
                   KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    wGrze = UruchomCli({"--gra", gra, "wpis", "carcols.dat", "landstal"}, KatalogProgramu());
    EXPECT_EQ(wGrze.out, "landstal, 3,3\n");

    // Usage and missing records.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"ustaw-wpis", "002", "vehicles.ide", ide},
                                               {"testuj-wpis", "abc", "vehicles.ide", ide},
                                               {"ustaw-wpis", "001", "carmods.dat", "landstal, x"},
                                               {"testuj-wpis", "001", "vehicles.ide"}}) {
        // Each case must fail with a message: a record that does not exist, a number that is not
        // digits, a carmods.dat line, and a missing line argument.
        std::vector<std::string> pelne = {"--gra", gra, "--biblioteka", bib};
        pelne.insert(pelne.end(), args.begin(), args.end());
        w = UruchomCli(pelne, KatalogProgramu());
        EXPECT_NE(w.kod, 0) << args[1] << args[2];
        EXPECT_FALSE(w.err.empty());
    }
    // None of the failed commands changed the record.
    EXPECT_EQ(test::CzytajCalyPlik(rekord), rekordPrzed);
}

} // namespace
} // namespace woz
