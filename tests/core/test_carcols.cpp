/*
 * Tests reading the vehicle colour palette from the col section of carcols.dat, finding a colour
 * by its number, and appending a colour to the file. It also tests splitting, joining and renaming
 * the per-vehicle colour lines of carcols and carmods. Palette tests work on given lines, on the
 * stock carcols.dat from test::KatalogStock, or on a copy written into a temporary game folder.
 * The line tests call string functions only.
 */
#include "common/Blad.h"
#include "common/Linie.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/Carmods.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;
namespace fs = std::filesystem;

TEST(Paleta, CzytaKoloryDoPierwszegoEnd) {
    TPaleta p = PaletaZLinii({"# 1,1,1 a comment", "col", "1,2,3\t\t# 5 sample",
                              "245,245,245\t\t\t# 1 white\t\t\t\twhite", "77.93,96\t# 98 malachite", "end",
                              "car", "9,9,9\t# 9 not a colour", "end"});
    // Only lines between col and the first end count, so the leading comment and the car section's
    // 9,9,9 are left out.
    ASSERT_EQ(p.Kolory.size(), 3u);
    EXPECT_EQ(p.Kolory[0].Nazwa, "5 sample");
    // Kolor packs red into the low byte, so 1,2,3 gives 0x00030201.
    EXPECT_EQ(p.Kolory[0].Kolor, 0x00030201u);
    EXPECT_EQ(p.Kolory[0].Czerwony, 1);
    EXPECT_EQ(p.Kolory[0].Niebieski, 3);
    EXPECT_EQ(p.Kolory[1].Nazwa, "1 white"); // a tab and a comment after the label are dropped
    EXPECT_EQ(p.Kolory[1].Kolor, 0x00F5F5F5u);
    // A dot also separates components: 77.93,96 reads as 77, 93 and 96, that is 0x4D, 0x5D and
    // 0x60, so Kolor is 0x00605D4D.
    EXPECT_EQ(p.Kolory[2].Kolor, 0x00605D4Du);
    // KoniecPalety is the index of the end line among the given lines, here 5.
    EXPECT_EQ(p.KoniecPalety, 5);

    // Lookup goes by the number at the start of the label, and a number outside the palette finds
    // nothing.
    EXPECT_EQ(KolorNumeru(p, "1")->Nazwa, "1 white");
    EXPECT_EQ(KolorNumeru(p, "5")->Nazwa, "5 sample");
    EXPECT_EQ(KolorNumeru(p, "9"), nullptr);
    EXPECT_EQ(KolorNumeru(p, ""), nullptr);
}

TEST(Paleta, KolorNumeruWStockowejPalecie) {
    TPaleta p = PaletaZLinii(WczytajLinie(test::KatalogStock() / "carcols.dat"));
    // The stock palette has 127 colours, numbered 0 to 126, and each is found by its number.
    ASSERT_EQ(p.Kolory.size(), 127u);
    for (int n = 0; n < 127; ++n) {
        // The first label that begins with the number is the colour of that number in the stock palette.
        std::string numer = std::to_string(n);
        const TKolorPoj* pierwszy = nullptr;
        for (const auto& k : p.Kolory)
            if (k.Nazwa.starts_with(numer)) {
                pierwszy = &k;
                break;
            }
        ASSERT_NE(KolorNumeru(p, numer), nullptr) << n;
        EXPECT_EQ(KolorNumeru(p, numer), pierwszy) << n;
    }
}

TEST(Paleta, DopisanyKolorDostajeNastepnyNumerIStajePrzedEnd) {
    TymczasowyFolder t;
    fs::path plik = t() / "data" / "carcols.dat";
    ZapiszPlik(plik, test::CzytajCalyPlik(test::KatalogStock() / "carcols.dat"));
    TPaleta p = WczytajPalete(t());
    ASSERT_EQ(p.Kolory.back().Nazwa, "126 pink");

    // The new colour takes the next number after the 127 stock ones. Its value 10,20,30 packs to
    // 0x001E140A, and the name bytes are kept as given.
    const TKolorPoj& k = DopiszKolor(t(), p, "sample \xB9", 10, 20, 30);
    EXPECT_EQ(k.Nazwa, "127 sample \xB9");
    EXPECT_EQ(k.Kolor, 0x001E140Au);
    DopiszKolor(t(), p, "drugi", 1, 2, 3);

    auto linie = WczytajLinie(plik);
    ASSERT_EQ(linie[158], "10,20,30\t\t\t# 127 sample \xB9");
    EXPECT_EQ(linie[159], "1,2,3\t\t\t# 128 drugi");
    EXPECT_EQ(linie[160], "end");
    TPaleta znowu = WczytajPalete(t());
    ASSERT_EQ(znowu.Kolory.size(), 129u);
    EXPECT_EQ(znowu.Kolory[127].Nazwa, "127 sample \xB9");
    // The reloaded KoniecPalety equals p's, so DopiszKolor keeps the palette passed to it in step
    // with the file.
    EXPECT_EQ(znowu.KoniecPalety, p.KoniecPalety);
}

TEST(Paleta, BezEndKolorZostajeWSekcjiCol) {
    struct Przypadek {
        std::string plik, po;
    };
    // Without end, the colour follows the last line of the col section, either before a blank line
    // or at the end of the file. CRLF line ends are kept, and the number counts the colours
    // already there: 1 in the first case, 0 in the second.
    const Przypadek przypadki[] = {
        {"col\r\n0,0,0\t# 0 black\r\n\r\ncar\r\nhustler, 1,1\r\ncar4\r\n9,9\r\n",
         "col\r\n0,0,0\t# 0 black\r\n1,2,3\t\t\t# 1 x\r\n\r\ncar\r\nhustler, 1,1\r\ncar4\r\n9,9\r\n"},
        {"car\r\nhustler, 1,1\r\ncol\r\n", "car\r\nhustler, 1,1\r\ncol\r\n1,2,3\t\t\t# 0 x\r\n"},
        // An "end" before "col" closes another section, not the palette.
        {"car\r\nend\r\ncol\r\n5,5,5\t# 0 a\r\nend\r\n",
         "car\r\nend\r\ncol\r\n5,5,5\t# 0 a\r\n1,2,3\t\t\t# 1 x\r\nend\r\n"},
    };
    for (const auto& pr : przypadki) {
        TymczasowyFolder t;
        ZapiszPlik(t() / "data" / "carcols.dat", pr.plik);
        TPaleta p = WczytajPalete(t());
        DopiszKolor(t(), p, "x", 1, 2, 3);
        EXPECT_EQ(CzytajCalyPlik(t() / "data" / "carcols.dat"), pr.po) << pr.plik;
    }
}

TEST(Paleta, BledyNicNieZapisuja) {
    TymczasowyFolder t;
    TPaleta p;
    // A missing file, a missing col section and a 300-character name all throw. The file and p
    // stay unchanged.
    EXPECT_THROW(WczytajPalete(t()), Blad); // no carcols.dat
    EXPECT_THROW(DopiszKolor(t(), p, "x", 1, 2, 3), Blad);
    const std::string bezCol = "car\r\nhustler, 1,1\r\nend\r\n";
    ZapiszPlik(t() / "data" / "CARCOLS.DAT", bezCol);
    EXPECT_THROW(DopiszKolor(t(), p, "x", 1, 2, 3), Blad);
    EXPECT_THROW(DopiszKolor(t(), p, std::string(300, 'n'), 1, 2, 3), Blad);
    EXPECT_EQ(CzytajCalyPlik(t() / "data" / "CARCOLS.DAT"), bezCol);
    EXPECT_TRUE(p.Kolory.empty());
}

TEST(Carcols, ParyKolorow) {
    struct Przypadek {
        std::string wpis;
        std::vector<std::string> pary;
    };
    const Przypadek przypadki[] = {
        {"hustler, 0,0, 1,1, 7,7, 126,126, 127,127, 6,6, 44,44",
         {"0,0", "1,1", "7,7", "126,126", "127,127", "6,6", "44,44"}},
        {"hustler, 1,2, 3", {"1,2"}}, // a number without a partner is dropped
        {"pizzaboy,3,6", {"3,6"}},    // no space after the name
        {"cheetah,  20,1, 40,1 62,1", {"20,1", "40,1", "62,1"}},
        {"PCJ600, 1,1, 2,2", {"1,1", "2,2"}}, // digits in a name in capitals are not a colour
        {"hustler", {}},
        {"", {}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ParyKolorow(p.wpis), p.pary) << p.wpis;
    const std::string wpis = "hustler, 0,0, 1,1, 7,7, 126,126, 127,127, 6,6, 44,44";
    // Joining a name with its pairs rebuilds the original line exactly, and joining with no pairs
    // gives the bare name.
    EXPECT_EQ(ZlaczCarcols("hustler", ParyKolorow(wpis)), wpis);
    EXPECT_EQ(ZlaczCarcols("hustler", {}), "hustler");
}

TEST(Carcols, PrzepisanieNaInnyPojazd) {
    struct Przypadek {
        std::string wpis, wynik;
    };
    // Only the name before the first comma is replaced; it is matched regardless of case and
    // written in lower case. Spaces and other words around it are kept, later fields such as
    // hustler_x are left alone, and a line for another vehicle comes back unchanged. Both
    // functions give the same results on these lines.
    const Przypadek przypadki[] = {
        {"hustler, 1,1", "bravura, 1,1"},
        {"HUSTLER, 1,1", "bravura, 1,1"},
        {"hustler, nto_b_l, hustler_x", "bravura, nto_b_l, hustler_x"},
        {" hustler , 1,1", " bravura , 1,1"},
        {"x hustler, 1", "x bravura, 1"},
        {"landstal, 1,1", "landstal, 1,1"},
        {"", ""},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(PrzepiszCarcols("hustler", "BRAVURA", p.wpis), p.wynik) << p.wpis;
        EXPECT_EQ(PrzepiszCarmods("hustler", "BRAVURA", p.wpis), p.wynik) << p.wpis;
    }
}

} // namespace
} // namespace woz
