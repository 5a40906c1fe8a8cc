/*
 * Runs the `dodaj-pojazd` and `dodaj-mod` commands as a separate process against a temporary
 * library and checks what each add leaves behind. It checks the numbered `.dat` record, the mod's
 * folder and the copied files in it, the exit code and the stdout or stderr text. Each test starts
 * from a fresh temporary folder, and the game path given on the command line does not exist.
 * Adding a mod therefore never needs the game. The numbered record is read back with
 * `CzytajRekordPoj` to compare single fields.
 */
#include "common/Blad.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/RekordPoj.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::UruchomCli;
using test::ZapiszPlik;

// Fixture for each vehicle add. Every test gets the same mod folder: two model files, a read-me,
// one picture, a second `infernus.dff` in a subfolder, and a text file that holds the game
// entries.
class CliDodajPojazd : public ::testing::Test {
  protected:
    // Temporary root; `lib` and `mod` are built from it, so it must be declared first and is
    // initialised before them.
    TymczasowyFolder t;
    fs::path lib = t / "lib";
    // The space in the folder name becomes the mod's default name, "Infernus GT".
    fs::path mod = t / "Mody" / "Infernus GT";

    void SetUp() override {
        for (const char* p :
             {"infernus.dff", "infernus.txd", "Readme.txt", "zdjecia/foto.jpg", "alt/infernus.dff"})
            ZapiszPlik(mod / p, p);
        // One file carries both the IDE line and the colour line, with CRLF endings and uneven
        // spaces. The add must pick each line out, drop the CR and collapse `"  64 ,"` to `"
        // 64,"`.
        ZapiszPlik(mod / "wpisy.txt", "411, infernus, infernus, car\r\ninfernus, 12,1,  64 ,1\r\n");
    }
    // Puts `--gra` and `--biblioteka` in front of every command. The library folder is only
    // created by an add that succeeds.
    test::TWynikCli Cli(std::vector<std::string> args) {
        std::vector<std::string> a = {"--gra", SciezkaTekst(t / "brak gry"), "--biblioteka",
                                      SciezkaTekst(lib)};
        a.insert(a.end(), args.begin(), args.end());
        return UruchomCli(a);
    }
};

// The first add prints its three-digit number. It fills the record from the folder name, the
// picture count and the two entries found in `wpisy.txt`.
TEST_F(CliDodajPojazd, DodajeWszystkoCoZnalazlIPodajeNumer) {
    auto w = Cli({"dodaj-pojazd", SciezkaTekst(mod)});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "001\n");
    const TRekordPoj r = CzytajRekordPoj(lib / "Pliki" / "001.dat");
    EXPECT_EQ(r.NazwaModu, "Infernus GT");
    // The folder is the number and an underscore, then a short form of the name: "Infernus GT"
    // becomes `001_Infern`.
    EXPECT_EQ(r.FolderModu, "001_Infern");
    EXPECT_EQ(r.IloscZrzutow, 1);
    EXPECT_EQ(r.WpisIDE, "411, infernus, infernus, car");
    EXPECT_EQ(r.WpisCC, "infernus, 12,1, 64,1");
    const fs::path f = lib / "Pliki" / "001_Infern";
    // The main model is stored with an upper-case stem, `INFERNUS.dff`, and its content is
    // unchanged.
    EXPECT_EQ(CzytajCalyPlik(f / "INFERNUS.dff"), "infernus.dff");
    // The second file of the same name is not dropped. It goes to `Inne` with a `1_` prefix, so
    // neither copy overwrites the other.
    EXPECT_EQ(CzytajCalyPlik(f / "Inne" / "1_infernus.dff"), "alt/infernus.dff");

    // The count of listed records decides the next number; the name may be given.
    w = Cli({"dodaj-pojazd", "--nazwa", "Żółw 2", SciezkaTekst(mod)});
    // With one record listed, the next add gets 002 even though it comes from the same folder.
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "002\n");
    // The record holds the given name as the single-byte string compared here, not as the UTF-8
    // text passed on the command line.
    EXPECT_EQ(CzytajRekordPoj(lib / "Pliki" / "002.dat").NazwaModu, "\xAF\xF3\xB3w 2");
    // The short form of "Żółw 2" is just `w`, so the folder is `002_w`.
    EXPECT_TRUE(fs::is_directory(lib / "Pliki" / "002_w"));
    w = Cli({"pojazdy"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("001\t"), std::string::npos) << w.out;
    // The `pojazdy` listing prints the name back in UTF-8 after the vehicle's name, separated by
    // tabs.
    EXPECT_NE(w.out.find("INFERNUS\tŻółw 2\n"), std::string::npos) << w.out;
}

#ifndef _WIN32
// A link in the mod's folder is named on stderr and never copied; an unpacked folder that a killed
// run left in the temporary folder goes before the next add.
TEST_F(CliDodajPojazd, DowiazaniePominieteIPorzuconeRozpakowanieUsuniete) {
    // The link points at a file outside the mod. The test reads back only `INFERNUS.TXD`, and
    // stderr must name the link as skipped.
    ZapiszPlik(t / "haslo", "tajne");
    fs::create_symlink(t / "haslo", mod / "landstal.txd");
    const fs::path tmp = t / "tmp";
    // A folder shaped like an unpacked copy left by an earlier run. It sits under the temporary
    // folder that this add will use.
    ZapiszPlik(tmp / "wozownia-2147483644-1" / "mod" / "infernus.dff", "porzucony");
    auto w = [&] {
        // `TMPDIR` is set only for the lifetime of the lambda, so the leftover is found only
        // because the add runs inside that scope.
        const test::TZmiennaSrodowiska tmpdir("TMPDIR", tmp.string());
        return Cli({"dodaj-pojazd", SciezkaTekst(mod)});
    }();
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.err.find("pominięto „landstal.txd” z folderu modu: dowiązanie"), std::string::npos) << w.err;
    // The leftover is removed even though this add took a plain folder and unpacked nothing.
    EXPECT_FALSE(fs::exists(tmp / "wozownia-2147483644-1"));
    const TRekordPoj r = CzytajRekordPoj(lib / "Pliki" / "001.dat");
    EXPECT_EQ(CzytajCalyPlik(lib / "Pliki" / r.FolderModu / "INFERNUS.TXD"), "infernus.txd");
}
#endif

// Errors found while running exit with 1 and a Polish message. Bad arguments exit with 2.
TEST_F(CliDodajPojazd, BledyPoPolsku) {
    auto w = Cli({"dodaj-pojazd", SciezkaTekst(t / "nie ma")});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Folder nie istnieje."), std::string::npos) << w.err;
    // An empty `--nazwa` is rejected as a missing name (exit 1), not as bad usage.
    w = Cli({"dodaj-pojazd", SciezkaTekst(mod), "--nazwa", ""});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Podaj nazwę modu."), std::string::npos) << w.err;
    // A folder with only a read-me and a picture: nothing to install, nothing added.
    ZapiszPlik(t / "Pusty" / "Readme.txt", "opis");
    ZapiszPlik(t / "Pusty" / "foto.jpg", "jpg");
    w = Cli({"dodaj-pojazd", SciezkaTekst(t / "Pusty")});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("nie byłoby czego instalować"), std::string::npos) << w.err;
    // No folder, two folders, `--nazwa` with no value, and `--nazwa` given twice: each is a usage
    // error.
    EXPECT_EQ(Cli({"dodaj-pojazd"}).kod, 2);
    EXPECT_EQ(Cli({"dodaj-pojazd", "a", "b"}).kod, 2);
    EXPECT_EQ(Cli({"dodaj-pojazd", "a", "--nazwa"}).kod, 2);
    EXPECT_EQ(Cli({"dodaj-pojazd", "a", "--nazwa", "x", "--nazwa", "y"}).kod, 2);
    // Nine runs failed and none of them created the library folder.
    EXPECT_FALSE(fs::exists(lib));
}

// A mod as modders ship it: the lines in loader-style fragments, a Polish read-me saved in UTF-8,
// an English one beside it, PNG screenshots; and a model too large to ever install.
TEST(CliDodajModJakWydany, FragmentyReadmeUtf8ZrzutyPngIZaDuzyModel) {
    // A standalone test with its own temporary root. The files sit in subfolders (`models`,
    // `models/data`, `screens`) the way a downloaded mod has them.
    TymczasowyFolder t;
    const fs::path mod = t / "Infernus Tuning";
    ZapiszPlik(mod / "models" / "infernus.dff", "model");
    ZapiszPlik(mod / "models" / "infernus.txd", "tekstury");
    // The IDE line has a fifth field. It is kept whole in the record, which the fixture's
    // four-field line does not show.
    ZapiszPlik(mod / "models" / "data" / "Vehicles.ide", "411, infernus, infernus, car, INFERNUS\r\n");
    ZapiszPlik(mod / "models" / "data" / "CARCOLS.DAT", "infernus, 12,1, 64,1\r\n");
    ZapiszPlik(mod / "About.txt", "Made by someone\r\n");
    // The Polish read-me starts with a UTF-8 byte-order mark. It is the one chosen over
    // `About.txt`.
    ZapiszPlik(mod / "Przeczytaj.txt", "\xEF\xBB\xBFWgraj przez Wozownię.\r\n");
    ZapiszPlik(mod / "screens" / "1.png", "png");
    const std::vector<std::string> gra = {"--gra", SciezkaTekst(t / "brak gry"), "--biblioteka",
                                          SciezkaTekst(t / "lib")};
    auto cli = [&](std::vector<std::string> a) {
        a.insert(a.begin(), gra.begin(), gra.end());
        return UruchomCli(a);
    };
    auto w = cli({"dodaj-pojazd", SciezkaTekst(mod)});
    ASSERT_EQ(w.kod, 0) << w.err;
    const TRekordPoj r = CzytajRekordPoj(t / "lib" / "Pliki" / "001.dat");
    EXPECT_EQ(r.WpisIDE, "411, infernus, infernus, car, INFERNUS");
    EXPECT_EQ(r.WpisCC, "infernus, 12,1, 64,1");
    EXPECT_EQ(r.IloscZrzutow, 1);
    const fs::path f = t / "lib" / "Pliki" / "001_Infern";
    // The chosen read-me is stored as `ReadMe.txt` without the byte-order mark, re-encoded to the
    // single-byte string compared here. The CRLF ending is kept.
    EXPECT_EQ(CzytajCalyPlik(f / "ReadMe.txt"), "Wgraj przez Wozowni\xEA.\r\n");
    // The PNG screenshot is stored as `scr_` plus its own name, which counts as the record's one
    // screenshot.
    EXPECT_EQ(CzytajCalyPlik(f / "scr_1.png"), "png");

    // The same folder added as another mod of type 0 gets its own read-me copy under `PlikiInne`,
    // converted the same way.
    w = cli({"dodaj-mod", SciezkaTekst(mod), "--typ", "0"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(CzytajCalyPlik(t / "lib" / "PlikiInne" / "001_Infern" / "ReadMe.txt"),
              "Wgraj przez Wozowni\xEA.\r\n");

    // 65535 × 2048 + 1 = 134215681 bytes, one byte more than 65535 sectors of 2048 bytes. Resizing
    // makes a sparse file, so the test writes no real data.
    fs::resize_file(mod / "models" / "infernus.dff", std::uintmax_t{65535} * 2048 + 1); // sparse
    const std::vector<std::vector<std::string>> polecenia = {{"dodaj-pojazd", SciezkaTekst(mod)},
                                                             {"dodaj-mod", SciezkaTekst(mod), "--typ", "0"}};
    for (const auto& p : polecenia) {
        SCOPED_TRACE(p.front());
        w = cli(p);
        EXPECT_EQ(w.kod, 1);
        EXPECT_NE(w.err.find("infernus.dff"), std::string::npos) << w.err;
        // Both commands must refuse, and the message must name the file and the 65535-sector
        // limit.
        EXPECT_NE(w.err.find("65535 sektorów"), std::string::npos) << w.err;
    }
    // Neither refused add left a second record in either library folder.
    EXPECT_FALSE(fs::exists(t / "lib" / "Pliki" / "002.dat"));
    EXPECT_FALSE(fs::exists(t / "lib" / "PlikiInne" / "002.dat"));
}

} // namespace
} // namespace woz
