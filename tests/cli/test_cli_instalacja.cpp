/*
 * Runs the vehicle install commands and repair against a test game and checks every written byte.
 * The commands are `instaluj`, `odinstaluj`, `historia`, `odinstaluj-mod`, `testuj-wpis` and
 * `napraw`. Installs and uninstalls must return the data files and archive entries exactly as they
 * were, and leave the backup folder empty. Failing commands must write nothing. A journal from an
 * interrupted run blocks writing commands until `napraw` undoes it. On Linux, helper processes
 * stand in for a second copy of the program and for a game that holds a file open.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"
#include "platform/ProcesZPlikiem.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"

#include <gtest/gtest.h>

#include <regex>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::GraTestowa;
using test::ModLandstala;

class CliInstalacji : public ::testing::Test {
  protected:
    GraTestowa g;

    // `gra` lets a test point the command at a different game folder. When it is left empty, the
    // fixture's game is used.
    test::TWynikCli Cli(const std::vector<std::string>& args, const fs::path& gra = {}) {
        std::vector<std::string> a = {"--gra", SciezkaTekst(gra.empty() ? g.Gra() : gra), "--biblioteka",
                                      SciezkaTekst(g.Biblioteka())};
        a.insert(a.end(), args.begin(), args.end());
        return test::UruchomCli(a, fs::path(WOZ_BIN_DIR));
    }
    // Reads the line for one vehicle from a game data file, resolved with the stock entries. It
    // returns `<brak>` when there is no such line, so comparisons fail with readable text.
    std::string WpisGry(const char* plik, const std::string& pojazd) {
        return WpisWPliku(g.Gra() / "data" / plik, *PlikDanychZNazwy(plik), pojazd, test::MagazynStock())
            .value_or("<brak>");
    }
};

// Installs one mod under its own vehicle, again under the same vehicle, and then under `cheetah`.
// The history must show only the latest installation per vehicle, and two uninstalls must restore
// every file.
TEST_F(CliInstalacji, InstalujHistoriaOdinstalujOddajaGreJakBYla) {
    const auto przed = g.PlikiDanych();
    const std::string dff = g.WpisArchiwum("landstal.dff"), txd = g.WpisArchiwum("landstal.txd");
    const auto mod = ModLandstala("Żuk Landstal");
    g.DodajMod(mod);

    auto w = Cli({"instaluj", "001"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out,
              "Wykonane operacje\n\nWpisy do plików GTA:\n - vehicles.ide\n - handling.cfg\n - carcols.dat\n"
              " - carmods.dat\n\nZamienione pliki:\n - landstal.dff\n - landstal.txd\n");
    EXPECT_EQ(WpisGry("handling.cfg", "landstal"), mod.handl);
    EXPECT_TRUE(test::ArchiwumSpojne(g.Gta3()));

    // Installing the same mod "as" its own vehicle rewrites nothing; as cheetah it takes cheetah's place.
    ASSERT_EQ(Cli({"instaluj", "--jako", "landstal", "001"}).kod, 0);
    EXPECT_EQ(WpisGry("vehicles.ide", "landstal"), mod.ide);
    // `--jako` may come before or after the number, and the vehicle name is matched without regard
    // to case.
    w = Cli({"instaluj", "001", "--jako", "CHEETAH"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_TRUE(w.out.ends_with("Zamienione pliki:\n - cheetah.dff\n - cheetah.txd\n")) << w.out;
    EXPECT_EQ(WpisGry("carcols.dat", "cheetah"), "cheetah, 1,1, 2,2, 3,3");

    // Three records, two rows: the newest landstal installation and the cheetah one (UTF-8 names).
    w = Cli({"historia", "pojazdy"});
    ASSERT_EQ(w.kod, 0) << w.err;
    const std::regex wiersze("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\tŻuk Landstal\tlandstal\n"
                             "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\tŻuk Landstal\tcheetah\n");
    EXPECT_TRUE(std::regex_match(w.out, wiersze)) << w.out;
    // Two records of 56 bytes, one per vehicle that is still installed.
    EXPECT_EQ(fs::file_size(g.Kopie() / "inst.dat"), 2 * 56u);

    // Uninstall is by vehicle name, also without regard to case. The data files are listed in a
    // different order than on install.
    w = Cli({"odinstaluj", "LANDSTAL"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out,
              "Wykonane operacje\n\nWpisy do plików GTA:\n - carmods.dat\n - vehicles.ide\n - handling.cfg\n"
              " - carcols.dat\n\nZamienione pliki:\n - landstal.dff\n - landstal.txd\n");
    ASSERT_EQ(Cli({"odinstaluj", "cheetah"}).kod, 0);
    for (const auto& [plik, tresc] : przed)
        EXPECT_EQ(g.Dane(plik), tresc) << plik;
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    EXPECT_EQ(g.WpisArchiwum("landstal.txd"), txd);
    EXPECT_TRUE(test::ArchiwumSpojne(g.Gta3()));
    // No backup files remain, and the history is empty afterwards.
    EXPECT_TRUE(g.PlikiKopii().empty());
    w = Cli({"historia", "pojazdy"});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.out, "");
}

// Builds an installed mod directly through the library calls rather than the command line. It then
// checks that `odinstaluj-mod` with its history position undoes it.
TEST_F(CliInstalacji, OdinstalujModPoPozycjiZHistorii) {
    const std::string torso = g.WpisArchiwum("torso.dff", "player.img");
    UtworzModDat(g.Gra());
    test::ZapiszPlik(g.Gra() / ".." / "mod" / "torso.dff", "nowy tors");
    std::vector<TPlikDoWstawienia> pliki = {{"torso.dff", g.Gra() / ".." / "mod" / "torso.dff"}};
    // Replaces `torso.dff` in `player.img`, and the result lists what was replaced. `DopiszModDat`
    // then records the installation, using the name converted to the single-byte form.
    auto z = ZamienPliki(g.Gra(), pliki, {true, true, true, true}, false);
    DopiszModDat(g.Gra(), Cp1250ZUtf8("Nowe ciało"), {0, 1, 0, 0}, z.zamienione, 45000.0);

    auto w = Cli({"historia", "mody"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // The history line ends with the name in UTF-8, then 1, then position 10, which the uninstall
    // below uses.
    EXPECT_TRUE(w.out.ends_with("\tNowe ciało\t1\t10\n")) << w.out;
    w = Cli({"odinstaluj-mod", "10"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "torso.dff\n");
    EXPECT_EQ(g.WpisArchiwum("torso.dff", "player.img"), torso);
    EXPECT_TRUE(g.PlikiKopii().empty());
    EXPECT_EQ(Cli({"historia", "mody"}).out, "");
    // A second uninstall at the same position fails, because the entry is gone.
    w = Cli({"odinstaluj-mod", "10"});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("nie ma wpisu na pozycji 10"), std::string::npos) << w.err;
}

// Each bad input must fail with the given code and message, print nothing on stdout, and leave the
// data files and backups untouched.
TEST_F(CliInstalacji, BledyPoPolskuINicNieZapisane) {
    g.DodajMod(ModLandstala());
    const auto przed = g.PlikiDanych();
    struct Przypadek {
        std::vector<std::string> args;
        int kod;
        std::string komunikat;
    };
    const Przypadek przypadki[] = {
        {{"instaluj"}, 2, "Użycie: instaluj NNN"},
        {{"instaluj", "1a"}, 2, "Użycie: instaluj NNN"},
        {{"instaluj", "001", "--jako"}, 2, "Użycie: instaluj NNN"},
        {{"instaluj", "001", "--jako", "sultan", "--jako", "infernus"}, 2, "Użycie: instaluj NNN"},
        {{"instaluj", "--jako", "sultan"}, 2, "Użycie: instaluj NNN"},
        {{"instaluj", "007"}, 1, "W bibliotece nie ma modu pojazdu 007."},
        {{"instaluj", "001", "--jako", "batmobil"}, 1, "„batmobil” nie jest pojazdem z gry."},
        {{"historia"}, 2, "Użycie: historia pojazdy|mody"},
        {{"historia", "inne"}, 2, "Użycie: historia pojazdy|mody"},
        {{"odinstaluj"}, 2, "Użycie: odinstaluj POJAZD"},
        {{"odinstaluj", "landstal"}, 1, "W historii instalacji nie ma pojazdu „landstal”."},
        {{"odinstaluj-mod", "-1"}, 2, "Użycie: odinstaluj-mod POZYCJA"},
        {{"odinstaluj-mod", "10"}, 1, "nie ma wpisu na pozycji 10"},
    };
    for (const auto& p : przypadki) {
        auto w = Cli(p.args);
        EXPECT_EQ(w.kod, p.kod) << p.args[0] << ' ' << w.err;
        EXPECT_NE(w.err.find(p.komunikat), std::string::npos) << w.err;
        EXPECT_EQ(w.out, "");
    }
    // A game folder that does not exist.
    auto w = Cli({"instaluj", "001"}, g.Gra() / "brak");
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Nie znaleziono gry"), std::string::npos) << w.err;
    {
        // Holding `gta3.img` open for reading until the end of this block stands in for a running
        // game, so the install finds the file in use.
        TArchiwumImg gra(g.Gta3(), TArchiwumImg::Tryb::Odczyt); // the game is running
        w = Cli({"instaluj", "001"});
    }
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Plik jest używany"), std::string::npos) << w.err;
    EXPECT_EQ(g.PlikiDanych(), przed);
    // No failure created the backup folder.
    EXPECT_FALSE(fs::exists(g.Kopie()));
}

// A journal left by an interrupted run: writing commands refuse and name napraw, which shows the
// run and undoes it; leftovers of killed saves go before a writing command.
TEST_F(CliInstalacji, PrzerwanaOperacjaBlokujeZapisDoNaprawy) {
    const auto przed = g.PlikiDanych();
    g.DodajMod(ModLandstala());
    // Describes an install that had begun on `carmods.dat`.
    TDziennik d;
    d.rodzaj = "instalacja";
    d.opis = "instalacja modu „Landstal GT” na pojazd landstal";
    DodajPlikDoDziennika(d, g.Gra(), "data\\carmods.dat");
    { TPrzebieg p(g.Gra(), d); }
    // Stands in for a half-written `carmods.dat`.
    test::ZapiszPlik(g.Gra() / "data" / "carmods.dat", "przerwany zapis\r\n");
    // A leftover temporary file of a save that did not finish.
    test::ZapiszPlik(g.Gra() / "data" / ".carmods.dat.tmpAbC123", "pozostałość");
    const auto wTrakcie = g.PlikiDanych();
    // Each of these commands writes to the game, and every one must refuse while the journal
    // exists.
    for (const std::vector<std::string>& polecenie :
         {std::vector<std::string>{"instaluj", "001"},
          {"odinstaluj", "landstal"},
          {"odinstaluj-mod", "10"},
          {"img", "przebuduj", SciezkaTekst(g.Gta3())},
          {"testuj-wpis", "001", "handling.cfg", ModLandstala().handl}}) {
        const auto w = Cli(polecenie);
        EXPECT_EQ(w.kod, 1) << polecenie[0];
        EXPECT_NE(w.err.find("napraw"), std::string::npos) << w.err;
    }
    // The refusals changed no data file, but the temporary leftover was still removed.
    EXPECT_EQ(g.PlikiDanych(), wTrakcie);
    EXPECT_FALSE(fs::exists(g.Gra() / "data" / ".carmods.dat.tmpAbC123"));
    // `napraw` on its own describes the interrupted run and exits with 1, because something is
    // waiting to be repaired.
    const auto opis = Cli({"napraw"});
    EXPECT_EQ(opis.kod, 1);
    EXPECT_NE(opis.out.find("Landstal GT"), std::string::npos) << opis.out;
    EXPECT_NE(opis.out.find("data\\carmods.dat"), std::string::npos) << opis.out;
    EXPECT_EQ(Cli({"napraw", "dokoncz"}).kod, 1); // its writes were not all done
    // `cofnij` rolls back to the files as they were before the mod was added. After that nothing
    // remains to repair and the install works.
    EXPECT_EQ(Cli({"napraw", "cofnij"}).kod, 0);
    EXPECT_EQ(g.PlikiDanych(), przed);
    EXPECT_EQ(Cli({"napraw"}).out, "Nic do naprawy.\n");
    EXPECT_EQ(Cli({"instaluj", "001"}).kod, 0);
}

#ifdef __linux__
// Another copy of the program at work (here a process that runs): its temporary file stays through
// this copy's writing commands and napraw, however old; one of a copy that has ended goes.
TEST_F(CliInstalacji, DrugaKopiaNieUsuwaPlikowPierwszej) {
    // A running helper process with no file opened. Its id makes the temporary file below belong
    // to a copy that is still alive.
    test::ProcesZPlikiem pierwsza{fs::path()};
    ASSERT_TRUE(pierwsza.Gotowy());
    // Temporary names end in `.tmp`, a process id and `_` plus a counter. The id tells whether the
    // writing process still runs.
    const fs::path wToku = g.Gra() / "models" / (".gta3.img.tmp" + std::to_string(pierwsza.Id()) + "_0");
    const fs::path pozostalosc =
        g.Gra() / "data" / (".handling.cfg.tmp" + std::to_string(test::IdZakonczonegoProcesu()) + "_2");
    test::ZapiszPlik(wToku, "przebudowa w toku");
    test::ZapiszPlik(pozostalosc, "x");
    // Backdated by an hour, so age alone must not be enough to remove the file.
    fs::last_write_time(wToku, fs::last_write_time(wToku) - std::chrono::hours(1));
    EXPECT_EQ(Cli({"napraw"}).kod, 0);
    g.DodajMod(ModLandstala());
    EXPECT_EQ(Cli({"instaluj", "001"}).kod, 0);
    EXPECT_EQ(test::CzytajCalyPlik(wToku), "przebudowa w toku");
    // The running copy's file survives both `napraw` and the install. The ended process's file is
    // removed.
    EXPECT_FALSE(fs::exists(pozostalosc));
}

// A data file the game holds open (under Wine, with no lock) is not rewritten by a test of an entry:
// the command says the file is in use and the file stays byte for byte.
TEST_F(CliInstalacji, TestWpisuNiePiszeTrzymanegoPliku) {
    g.DodajMod(ModLandstala());
    const std::string przed = g.Dane("handling.cfg");
    // A helper process keeps `handling.cfg` open without a lock.
    test::ProcesZPlikiem gra(g.Gra() / "data" / "handling.cfg");
    ASSERT_TRUE(gra.Gotowy());
    const auto w = Cli({"testuj-wpis", "001", "handling.cfg", ModLandstala().handl});
    EXPECT_EQ(w.kod, 1);
    // The command finds the file in use and refuses before it writes.
    EXPECT_NE(w.err.find("Plik jest używany"), std::string::npos) << w.err;
    EXPECT_EQ(g.Dane("handling.cfg"), przed);
    // Once the holder ends, the same command succeeds. It prints the written line and changes the
    // file.
    gra.Zakoncz();
    const auto poZamknieciu = Cli({"testuj-wpis", "001", "handling.cfg", ModLandstala().handl});
    EXPECT_EQ(poZamknieciu.kod, 0) << poZamknieciu.err;
    EXPECT_EQ(WpisGry("handling.cfg", "landstal") + "\n",
              poZamknieciu.out); // the line as the page laid it out
    EXPECT_NE(g.Dane("handling.cfg"), przed);
}
#endif

} // namespace
} // namespace woz
