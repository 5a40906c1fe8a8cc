/*
 * Tests the library commands for non-vehicle mods against a test game and a folder of downloads.
 * These are `dodaj-mod`, `mody`, `zmien-nazwe-modu`, `usun-mod`, `instaluj-mod` and
 * `odinstaluj-mod`. The fixture writes mod folders into the download folder, and each command gets
 * the fixture's game and library paths. The tests cover numbering and renumbering after a removal,
 * unpacking from an archive, and rejecting duplicate file names. They also install into and
 * restore `player.img`, check usage errors, and run each command on damaged records and history.
 */
#include "common/Blad.h"
#include "core/install/HistoriaMod.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/InnyMod.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#include "support/ZipTestowy.h"

#include <gtest/gtest.h>

#include <regex>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::ZapiszPlik;

// Fixture: `g` supplies the game, library and backup folders, and `pobrane` is the download folder
// where mods are prepared.
class CliInnychModow : public ::testing::Test {
  protected:
    test::GraTestowa g;
    test::TymczasowyFolder pobrane;

    test::TWynikCli Cli(const std::vector<std::string>& args) {
        std::vector<std::string> a = {"--gra", SciezkaTekst(g.Gra()), "--biblioteka",
                                      SciezkaTekst(g.Biblioteka())};
        a.insert(a.end(), args.begin(), args.end());
        // The binary is looked up in `WOZ_BIN_DIR`.
        return test::UruchomCli(a, fs::path(WOZ_BIN_DIR));
    }
    // A downloaded mod folder with these files (path relative to the folder: content).
    std::string Folder(const std::string& nazwa,
                       const std::vector<std::pair<std::string, std::string>>& pliki) {
        // Names are converted with `test::U8` so that Polish folder names reach the file system as
        // UTF-8. Writing each file creates the folders on its path.
        for (const auto& [p, d] : pliki)
            ZapiszPlik(pobrane() / test::U8(nazwa) / test::U8(p), d);
        return SciezkaTekst(pobrane() / test::U8(nazwa));
    }
};

// Two adds, a listing, a rename and a removal. Together they show how numbers move when an earlier
// mod goes.
TEST_F(CliInnychModow, DodajListaZmienNazweUsun) {
    ASSERT_EQ(
        Cli({"dodaj-mod", Folder("Pistolet Glock", {{"glock.dff", "g"}, {"glock.txd", "t"}}), "--typ", "0"})
            .out,
        "001\n");
    // `--nazwa` replaces the folder name as the mod's name, and `--typ` is stored as the third
    // column of `mody`.
    ASSERT_EQ(Cli({"dodaj-mod", Folder("Tatuaż", {{"torso.dff", "tors nowy"}}), "--typ", "2", "--nazwa",
                   "Tatuaż ćma"})
                  .out,
              "002\n");
    auto w = Cli({"mody"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // Columns are number, an install flag that becomes 1 after `instaluj-mod`, the type, a further
    // field, and the name.
    EXPECT_EQ(w.out, "001\t0\t0\t0\tPistolet Glock\n002\t0\t2\t0\tTatuaż ćma\n");
    EXPECT_EQ(CzytajInnyMod(g.Biblioteka() / "PlikiInne" / "001.dat").FolderModu, "001_Pistol");

    w = Cli({"zmien-nazwe-modu", "001", std::string(40, 'A')});
    // A 40-character name is cut to 30, and the name actually stored is printed.
    EXPECT_EQ(w.out, std::string(30, 'A') + "\n");
    EXPECT_EQ(Cli({"usun-mod", "001"}).kod, 0);
    EXPECT_EQ(Cli({"mody"}).out, "001\t0\t2\t0\tTatuaż ćma\n");
    // After 001 is removed, the old 002 is listed as 001 and its folder carries the new number,
    // `001_Tatuam`.
    EXPECT_TRUE(fs::exists(g.Biblioteka() / "PlikiInne" / "001_Tatuam" / "torso.dff"));
}

#ifndef _WIN32
// A downloaded archive is unpacked into the temporary folder, which is gone after the add; the mod's
// files stay whole in the library.
TEST_F(CliInnychModow, ZArchiwumModZostajeBezRozpakowania) {
    // Without archive support only folders can be added, so the test is skipped instead of
    // failing.
    if (!ObslugaArchiwow()) GTEST_SKIP() << "built without libarchive: folders only";
    const fs::path tmp = pobrane() / "tmp";
    fs::create_directories(tmp);
    ZapiszPlik(pobrane() / "Glock.zip", test::ZipRecznie({{"Glock/glock.dff", "model"},
                                                          {"Glock/glock.txd", "tekstury"},
                                                          {"Glock/ReadMe.txt", "czytaj"}}));
    // Redirects the temporary folder into the test's own `tmp` for the rest of the test, so it can
    // be checked for leftovers.
    const test::TZmiennaSrodowiska tmpdir("TMPDIR", tmp.string());
    const auto w = Cli({"dodaj-mod", SciezkaTekst(pobrane() / "Glock.zip"), "--typ", "0"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // The unpacked copy is deleted once the add ends.
    EXPECT_TRUE(fs::is_empty(tmp));
    const fs::path f = g.Biblioteka() / "PlikiInne" / "001_Glock";
    EXPECT_EQ(CzytajCalyPlik(f / "glock.dff"), "model");
    EXPECT_EQ(CzytajCalyPlik(f / "glock.txd"), "tekstury");
    EXPECT_EQ(CzytajCalyPlik(f / "ReadMe.txt"), "czytaj");
    // A link count of 1 shows the library copy shares no hard link with the deleted unpacked file.
    EXPECT_EQ(fs::hard_link_count(f / "glock.dff"), 1u);
}
#endif

TEST_F(CliInnychModow, PowtorzeniaOdrzucone) {
    const auto w =
        Cli({"dodaj-mod", Folder("Bron", {{"a/ak47.dff", "1"}, {"b/AK47.DFF", "2"}}), "--typ", "0"});
    EXPECT_EQ(w.kod, 1);
    // The message lists the clashing name and then each path, shortened with `...` and written
    // with backslashes.
    EXPECT_NE(w.err.find("ak47.dff:\n...\\a\\ak47.dff\n...\\b\\ak47.dff\n"), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(g.Biblioteka() / "PlikiInne" / "001.dat"));
}

// A type-4 mod installs into `player.img`. Uninstalling it by its history position must restore
// the two entries byte for byte.
TEST_F(CliInnychModow, InstalujIOdinstalujOddajaArchiwum) {
    const std::string przed = CzytajCalyPlik(g.Gra() / "models" / "player.img");
    ASSERT_EQ(
        Cli({"dodaj-mod", Folder("Skin", {{"torso.dff", "tors nowy"}, {"hat.txd", "kap"}}), "--typ", "4"})
            .kod,
        0);
    auto w = Cli({"instaluj-mod", "001"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // Each file is printed with the archive it went into, followed by the run time as MM:SS, which
    // is matched by pattern because it varies.
    EXPECT_TRUE(std::regex_match(w.out, std::regex("torso.dff\tplayer.img\nhat.txd\tplayer.img\nGotowe. Czas "
                                                   "operacji \\d\\d:\\d\\d\n")))
        << w.out;
    EXPECT_EQ(Cli({"mody"}).out, "001\t1\t4\t0\tSkin\n");
    EXPECT_TRUE(test::ArchiwumSpojne(g.Gra() / "models" / "player.img"));
    const auto h = CzytajModDat(g.Gra());
    ASSERT_EQ(h.rekordy.size(), 1u);
    // The uninstall takes the position from `mod.dat` as read back. The test does not assume a
    // number for it.
    w = Cli({"odinstaluj-mod", std::to_string(h.rekordy[0].pozycja)});
    ASSERT_EQ(w.kod, 0) << w.err;
    const std::string po = CzytajCalyPlik(g.Gra() / "models" / "player.img");
    for (const char* n : {"torso.dff", "hat.txd"})
        EXPECT_EQ(test::DaneWpisu(po, n), test::DaneWpisu(przed, n));
    EXPECT_EQ(Cli({"mody"}).out, "001\t0\t4\t0\tSkin\n");
}

// Every argument list here is a usage error: a missing or out-of-range `--typ`, repeated options,
// an option in place of the folder, two folders, a non-numeric or zero number, a missing new name,
// or an extra argument.
TEST_F(CliInnychModow, ZleArgumenty) {
    for (const std::vector<std::string>& a :
         {std::vector<std::string>{"dodaj-mod", "x"},
          {"dodaj-mod", "x", "--typ", "10"},
          {"dodaj-mod", "x", "--typ"},
          {"dodaj-mod", "x", "--typ", "1", "--typ", "2"},
          {"dodaj-mod", "x", "--typ", "1", "--nazwa", "a", "--nazwa", "b"},
          {"dodaj-mod", "--x", "--typ", "1"},
          {"dodaj-mod", "x", "y", "--typ", "1"},
          {"instaluj-mod"},
          {"instaluj-mod", "abc"},
          {"usun-mod", "0"},
          {"zmien-nazwe-modu", "001"},
          {"mody", "x"}}) {
        const auto w = Cli(a);
        EXPECT_EQ(w.kod, 2) << a[0];
        EXPECT_NE(w.err.find("Użycie"), std::string::npos) << a[0];
    }
    // Well-formed arguments that name no mod or no folder fail with 1, not 2.
    EXPECT_EQ(Cli({"instaluj-mod", "005"}).kod, 1);
    EXPECT_EQ(Cli({"usun-mod", "005"}).kod, 1);
    EXPECT_EQ(Cli({"dodaj-mod", SciezkaTekst(pobrane() / "brak"), "--typ", "1"}).kod, 1);
}

// Damaged records, history and archives: every command ends with a message and an exit code, and
// nothing outside the library is touched.
TEST_F(CliInnychModow, UszkodzoneDaneBezAwarii) {
    const fs::path pi = g.Biblioteka() / "PlikiInne";
    // Too short to be a record.
    ZapiszPlik(pi / "001.dat", "gta_mi krotki");
    TInnyMod r;
    r.NazwaModu = "Zly";
    r.FolderModu = "..";
    r.TypModu = 200;
    // A well-formed record whose folder is `..` and whose type is out of range.
    ZapiszPlik(pi / "002.dat", BajtyInnegoModu(r));
    // A foreign file inside the library, used both as a target that must survive and as an invalid
    // folder to add.
    ZapiszPlik(g.Biblioteka() / "obcy.dff", "nie ruszać");
    // A 10-byte header followed by cut-off text gives a damaged `mod.dat`. The explicit length
    // keeps the embedded zero byte in the string.
    ZapiszPlik(g.Kopie() / "mod.dat", std::string("wozo_bm\0\xff\xff", 10) + "ucięte");
    // `cutscene.img` holds only four bytes.
    ZapiszPlik(g.Gra() / "models" / "cutscene.img", "VER1");

    struct {
        std::vector<std::string> args;
        int kod;
    } przypadki[] = {
        {{"mody"}, 0},
        {{"instaluj-mod", "001"}, 1},
        {{"instaluj-mod", "002"}, 1},
        {{"zmien-nazwe-modu", "001", "X"}, 1},
        {{"zmien-nazwe-modu", "002", "X"}, 1}, // its folder names no mod of its number: never written
        {{"usun-mod", "001"}, 1},
        {{"usun-mod", "002"}, 0},
        {{"dodaj-mod", SciezkaTekst(g.Biblioteka() / "obcy.dff"), "--typ", "1"}, 1},
    };
    for (const auto& p : przypadki) {
        const auto w = Cli(p.args);
        EXPECT_EQ(w.kod, p.kod) << p.args[0] << ' ' << w.err;
        // Every failing case must name an error in Polish. `mody` must list without failing even
        // though both records are damaged.
        if (p.kod != 0) {
            EXPECT_NE(w.err.find("Błąd"), std::string::npos) << p.args[0] << ' ' << w.err;
        }
    }
    EXPECT_EQ(CzytajCalyPlik(g.Biblioteka() / "obcy.dff"), "nie ruszać");
    EXPECT_EQ(CzytajCalyPlik(pi / "001.dat"), "gta_mi krotki");
    EXPECT_FALSE(fs::exists(pi / "002.dat"));

    // A mod whose files are found, with mod.dat full: refused before the archive changes.
    const std::string player = CzytajCalyPlik(g.Gra() / "models" / "player.img");
    // The damaged 001.dat is not counted: the new mod takes its number and it is kept aside.
    ASSERT_EQ(Cli({"dodaj-mod", Folder("Skin", {{"torso.dff", "t"}}), "--typ", "5"}).out, "001\n");
    // The damaged record was renamed to `.bak`, not deleted, so its bytes remain.
    EXPECT_EQ(CzytajCalyPlik(pi / "001.dat.bak"), "gta_mi krotki");
    const auto w = Cli({"instaluj-mod", "001"});
    EXPECT_EQ(w.kod, 1);
    // The refusal names the 65535 limit.
    EXPECT_NE(w.err.find("65535"), std::string::npos) << w.err;
    EXPECT_EQ(CzytajCalyPlik(g.Gra() / "models" / "player.img"), player);
}

} // namespace
} // namespace woz
