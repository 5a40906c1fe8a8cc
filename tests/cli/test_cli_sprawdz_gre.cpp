/*
 * Runs the sprawdz-gre command as its own process against a test game and library made by
 * test::GraTestowa, and checks what it prints, its exit code and that it changes no file. The
 * fixture's Cli puts --gra and --biblioteka for that game before the given arguments and starts
 * the CLI from WOZ_BIN_DIR. One test changes a stock entry and adds a history row without backups.
 * Another removes a data file, then tries three setups that must fail with a message on standard
 * error only.
 */
#include "common/Blad.h"
#include "common/Linie.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/install/HistoriaInst.h"
#include "support/GraTestowa.h"
#include "support/Historia.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::ZapiszPlik;

class CliSprawdzGre : public ::testing::Test {
  protected:
    // Each test gets a freshly built game, since gtest makes a new fixture object for every test.
    test::GraTestowa g;

    test::TWynikCli Cli(const std::vector<std::string>& args) {
        std::vector<std::string> a = {"--gra", SciezkaTekst(g.Gra()), "--biblioteka",
                                      SciezkaTekst(g.Biblioteka())};
        a.insert(a.end(), args.begin(), args.end());
        return test::UruchomCli(a, fs::path(WOZ_BIN_DIR));
    }
};

// Admiral's handling line changed outside the program, and a history row whose backups were deleted:
// both are named, marked for attention and counted; the check writes nothing.
TEST_F(CliSprawdzGre, NazywaZmienionyWpisIBrakKopii) {
    auto linie = WczytajLinie(g.Gra() / "data" / "handling.cfg");
    const int i = ZnajdzWpis(linie, TPlikDanych::HandlCfg,
                             KluczWpisu(test::MagazynStock(), TPlikDanych::HandlCfg, "admiral"));
    // ZnajdzWpis gives a negative index when the entry is missing. The found line then gets an
    // extra field appended, so it no longer matches the stock entry.
    ASSERT_GE(i, 0);
    linie[static_cast<std::size_t>(i)] += " 9";
    ZapiszPlik(g.Gra() / "data" / "handling.cfg", ZlaczLinie(linie));
    test::DopiszHistorie(g.Gra(), "Sultan RS", "sultan", 45001.5);
    // The snapshots are taken after the test's own edits, so the checks at the end show that the
    // command itself wrote nothing.
    const auto dane = g.PlikiDanych();
    const std::string historia = test::CzytajCalyPlik(SciezkaInstDat(g.Gra()));

    const auto w = Cli({"sprawdz-gre"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.err, "");
    // An archive in order is printed indented by two spaces, while findings start with "! ".
    EXPECT_NE(w.out.find("  gta3.img: Archiwum jest w porządku"), std::string::npos) << w.out;
    EXPECT_NE(w.out.find("! admiral: Wpisy w handling.cfg różnią się od oryginału, choć historia nie zna "
                         "takiej instalacji"),
              std::string::npos)
        << w.out;
    EXPECT_NE(w.out.find("! historia pojazdów: Sultan RS (sultan): Brak kopii zapasowych sultan.dff i "
                         "sultan.txd"),
              std::string::npos)
        << w.out;
    // The summary is the last line and counts the two findings marked with "!".
    EXPECT_TRUE(w.out.ends_with("\nDo uwagi: 2\n")) << w.out;
    EXPECT_EQ(g.PlikiDanych(), dane);
    EXPECT_EQ(test::CzytajCalyPlik(SciezkaInstDat(g.Gra())), historia);
    EXPECT_TRUE(g.PlikiKopii().empty());
}

// A game's data file that is gone is a finding; no game, no stock-entry store or a stray argument is
// a Polish error with nothing on standard output.
TEST_F(CliSprawdzGre, BrakiIBledy) {
    fs::remove(g.Gra() / "data" / "carmods.dat");
    auto w = Cli({"sprawdz-gre"});
    EXPECT_EQ(w.kod, 0) << w.err;
    // The finding names the file with a backslash on every platform.
    EXPECT_NE(w.out.find("! data\\carmods.dat: Nie można odczytać pliku ("), std::string::npos) << w.out;
    EXPECT_TRUE(w.out.ends_with("\nDo uwagi: 1\n")) << w.out;

    const test::TymczasowyFolder pusty;
    struct Przypadek {
        std::vector<std::string> args;
        fs::path program;
        int kod;
        std::string err;
    };
    // Expected exit codes are 1 for a missing game and for a store that cannot be opened, and 2
    // for a stray argument, with the usage text. The second case passes the empty folder in place
    // of WOZ_BIN_DIR.
    const Przypadek przypadki[] = {
        {{"--gra", SciezkaTekst(pusty() / "nie ma"), "sprawdz-gre"},
         WOZ_BIN_DIR,
         1,
         "Nie znaleziono gry GTA San Andreas.\n"},
        {{"--gra", SciezkaTekst(g.Gra()), "sprawdz-gre"}, pusty(), 1, "Błąd: Nie można otworzyć pliku: "},
        {{"--gra", SciezkaTekst(g.Gra()), "sprawdz-gre", "x"}, WOZ_BIN_DIR, 2, "Użycie: sprawdz-gre\n"},
    };
    for (const auto& p : przypadki) {
        w = test::UruchomCli(p.args, p.program);
        EXPECT_EQ(w.kod, p.kod) << w.err;
        // Only the start of each message is fixed, because the unopened-file error goes on with
        // more text.
        EXPECT_TRUE(w.err.starts_with(p.err)) << w.err;
        EXPECT_EQ(w.out, "");
    }
}

} // namespace
} // namespace woz
