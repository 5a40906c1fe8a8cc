#include "core/library/Biblioteka.h"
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

std::string Sciezka(const fs::path& p) {
    auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

class CliDanych : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"})
            fs::copy_file(test::KatalogStock() / plik, gra_() / "data" / plik,
                          fs::copy_options::overwrite_existing);
    }
    std::string Gra() const { return Sciezka(gra_()); }
    TymczasowyFolder gra_;

  public:
    CliDanych() { fs::create_directories(gra_() / "data"); }
};

TEST_F(CliDanych, WpisToLiniaPojazduWPlikuGry) {
    struct Przypadek {
        std::vector<std::string> args;
        int kod;
        std::string out;
    };
    const std::string plikCarcols = Sciezka(gra_() / "data" / "carcols.dat");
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
        EXPECT_TRUE(w.out.starts_with(p.out)) << w.out;
        // One line or nothing.
        EXPECT_EQ(std::count(w.out.begin(), w.out.end(), '\n'), p.kod == 0 ? 1 : 0) << w.out;
    }
    fs::remove(gra_() / "data" / "carmods.dat");
    auto w = UruchomCli({"--gra", Gra(), "wpis", "carmods.dat", "hustler"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("carmods.dat"), std::string::npos) << w.err;
}

TEST_F(CliDanych, OryginalToLiniaZMagazynu) {
    auto w = UruchomCli({"--gra", Gra(), "oryginal", "handling.cfg", "faggio"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_TRUE(w.out.starts_with("MOPED         350.0")) << w.out;
    w = UruchomCli({"--gra", Gra(), "oryginal", "carmods.dat", "hustler"}, KatalogProgramu());
    EXPECT_EQ(w.out, "hustler, nto_b_l, nto_b_s, nto_b_tw\n");
    w = UruchomCli({"--gra", Gra(), "oryginal", "carmods.dat", "pcj600"}, KatalogProgramu());
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.out, "");

    TymczasowyFolder bezDanych;
    w = UruchomCli({"--gra", Gra(), "oryginal", "vehicles.ide", "hustler"}, bezDanych());
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("vehicles.dat"), std::string::npos) << w.err;
}

TEST_F(CliDanych, PojazdyBezWpisuIdeMajaTypZMagazynu) {
    TymczasowyFolder bib;
    UtworzRekordPoj(bib(), 0, {"Moj motor", "SANCHEZ", {}, {}, {}, {}, {}, {}, {}, {}, {}});
    UtworzRekordPoj(bib(), 1, {"Cos", "NIEZNANY", {}, {}, {}, {}, {}, {}, {}, {}, {}});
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
            if (pola.size() >= 5) wynik[pola[4]] = pola[2];
        }
        return wynik;
    };
    auto zMagazynem = typy(KatalogProgramu());
    EXPECT_EQ(zMagazynem["SANCHEZ"], "5");
    EXPECT_EQ(zMagazynem["NIEZNANY"], "-1");
    TymczasowyFolder bezDanych;
    EXPECT_EQ(typy(bezDanych())["SANCHEZ"], "-1");
}

} // namespace
} // namespace woz
