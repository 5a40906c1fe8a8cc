/*
 * Tests for the entry editors: opening a mod's vehicle line or handling line next to the matching
 * stock record, checking edited value boxes, rebuilding a line from them, and editing colour pairs
 * and the colour palette. Most tests use a two-vehicle store built here or the stock store from
 * the test support. An open entry gives two equal-length lists of boxes, org for the stock values
 * and mod for the mod's values. The checks return the index of the first refused box, or -1 when
 * every box is accepted. A line is built only when every box passes.
 */
#include "common/Blad.h"
#include "common/Linie.h"
#include "core/gamedata/EdytorKolorow.h"
#include "core/gamedata/EdytorWpisow.h"
#include "core/gamedata/Magazyn.h"
#include "support/GraTestowa.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::MagazynStock;

// The hustler stock line holds fifteen values, boxes 0 to 14, with "4,0" splitting into boxes 8
// and 9.
const std::string kHustlerIde =
    "545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, 0";
// The handling line holds thirty-six values: the handling id in box 0 and 35 values after it, with
// the letters R and P in boxes 15 and 16.
const std::string kHustlerCfg =
    "HUSTLER 1700.0 4000.0 2.5 0.0 0.0 -0.07 75 0.85 0.75 0.45 3 160.0 52.0 10.0 R P "
    "18.0 0.50 0 33.0 0.48 0.2 0.0 0.00 -0.10 0.5 0.7 0.18 0.45 20000 2000 0 2 1 0";

// A store of two vehicles: hustler with a handling record, a boat without one.
TMagazynDanych MalyMagazyn() {
    // Two vehicles: hustler has its handling values taken from kHustlerCfg, and the boat has Typ
    // 3, Klasa 5 and no handling record.
    TVehIdeOrg hustler;
    hustler.Id = 545;
    hustler.NazwaModelu = hustler.NazwaTxd = "hustler";
    hustler.IdHandlingu = hustler.NazwaGry = "HUSTLER";
    hustler.Frq = "4";
    hustler.Flagi = "0";
    hustler.Reguly = {"0", "-1", "0.8", "0.9", "0"};
    TVehIdeOrg lodz;
    lodz.Id = 430;
    lodz.NazwaModelu = lodz.NazwaTxd = "predator";
    lodz.Typ = 3;
    lodz.IdHandlingu = lodz.NazwaGry = "PREDATOR";
    lodz.Klasa = 5;
    THandlCfgOrg h;
    auto wartosci = PodzielHandlCfg(kHustlerCfg);
    // The split values are copied into the fixed-size Wartosci array from its start.
    std::copy(wartosci.begin(), wartosci.end(), h.Wartosci.begin());
    return TMagazynDanych("dane", {hustler, lodz}, {h});
}

// A mod line with an id picks the stock vehicle by that id alone, even when the name points at
// another vehicle, and an unknown id finds nothing. The name is used only when there is no line,
// and it must match exactly. Without a mod line, the mod boxes copy the stock boxes.
TEST(EdytorWpisow, OtwarcieVehIde) {
    TMagazynDanych m = MalyMagazyn();
    struct Przypadek {
        std::string wpis, nazwa;
        int id; // of the stock vehicle shown; 0: none
        bool zModu;
    };
    const Przypadek przypadki[] = {
        {"545, sabre, sabre, car, SABRE, SABRE, null, normal, 4,0, 0", "predator", 545, true}, // the id wins
        {"", "predator", 430, false},
        {"", "Predator", 0, false}, // names are matched exactly
        {"999, x, x", "hustler", 0, false},
        {"", "nieznany", 0, false},
    };
    for (const auto& p : przypadki) {
        TOtwarcieWpisu o = OtworzVehIde(m, p.wpis, p.nazwa);
        if (p.id == 0) {
            // With no stock vehicle found, nothing else in the result is checked.
            EXPECT_EQ(o.stock, nullptr) << p.wpis << p.nazwa;
            continue;
        }
        ASSERT_NE(o.stock, nullptr) << p.wpis;
        EXPECT_EQ(o.stock->Ide.Id, p.id);
        EXPECT_EQ(o.zModu, p.zModu);
        ASSERT_EQ(o.org.size(), kPolaVehIde);
        ASSERT_EQ(o.mod.size(), kPolaVehIde);
        if (!p.zModu) {
            EXPECT_EQ(o.mod, o.org);
        }
    }
    // org holds the stock hustler's values and mod holds the line's own values, box for box.
    TOtwarcieWpisu o = OtworzVehIde(m, "545, sabre, sabre, car, SABRE, SABRE, null, normal, 4,0, 0", "x");
    EXPECT_EQ(o.org[1], "hustler");
    EXPECT_EQ(o.mod[1], "sabre");
    EXPECT_EQ(o.mod[10], "0");
    EXPECT_EQ(o.mod[11], ""); // fewer fields leave the last boxes empty
}

TEST(EdytorWpisow, OtwarcieHandlCfg) {
    TMagazynDanych m = MalyMagazyn();
    // A mod entry of 30 values fills 30 boxes and empties the other six.
    std::vector<std::string> trzydziesci = PodzielHandlCfg(kHustlerCfg);
    // Cutting the list to 30 values, joining it and stripping the trailing blanks gives a line
    // that really ends at value 30.
    trzydziesci.resize(30);
    std::string wpis30 = ZlaczHandlCfg(trzydziesci);
    wpis30 = wpis30.substr(0, wpis30.find_last_not_of(" \t") + 1);
    // The line's handling id HUSTLER picks vehicle 545, even though the name given is predator.
    TOtwarcieWpisu o = OtworzHandlCfg(m, wpis30, "predator");
    ASSERT_NE(o.stock, nullptr);
    EXPECT_EQ(o.stock->Ide.Id, 545);
    EXPECT_TRUE(o.zModu);
    ASSERT_EQ(o.mod.size(), kWartosciHandlCfg);
    EXPECT_EQ(o.mod[29], "0.45");
    EXPECT_EQ(o.mod[30], "");
    // Box 30, the thirty-first value, is empty and is the first to be refused.
    EXPECT_EQ(SprawdzHandlCfg(o.mod), 30); // refused at value 31

    // A handling id the store lacks gives no stock vehicle, even when the name is known.
    EXPECT_EQ(OtworzHandlCfg(m, "NIKT 1.0 2.0", "hustler").stock, nullptr);

    // A stock vehicle without a handling record: empty stock boxes, and without a mod entry empty
    // mod boxes, refused at value 2.
    o = OtworzHandlCfg(m, "", "predator");
    ASSERT_NE(o.stock, nullptr);
    EXPECT_EQ(o.org, std::vector<std::string>(kWartosciHandlCfg));
    EXPECT_EQ(o.mod, o.org);
    // Box 0 may be empty (see the SprawdzHandlCfg test), so the first refusal is box 1.
    EXPECT_EQ(SprawdzHandlCfg(o.mod), 1);

    o = OtworzHandlCfg(m, "", "hustler");
    EXPECT_EQ(o.org[15], "R");
    EXPECT_EQ(o.mod, o.org);
    // The stock values open unchanged and pass the check.
    EXPECT_EQ(SprawdzHandlCfg(o.mod), -1);
}

TEST(EdytorWpisow, OtwarcieNaMagazynieStock) {
    const TMagazynDanych& m = MagazynStock();
    // The line's id 545 wins over the name landstal here too.
    TOtwarcieWpisu o = OtworzVehIde(m, "545, mojhustler, x, car", "landstal");
    ASSERT_NE(o.stock, nullptr);
    EXPECT_EQ(o.org[1], "hustler");
    o = OtworzHandlCfg(m, "", "hustler");
    ASSERT_NE(o.stock, nullptr);
    EXPECT_EQ(o.org[0], "HUSTLER");
    EXPECT_EQ(SprawdzHandlCfg(o.org), -1);
}

// Each case changes one box of the valid stock values and gives the index where the check must
// stop. Box 0 takes any text, even empty. Lower-case letters are refused in boxes 15 and 16.
// Number boxes refuse an empty value, a leading dot, a comma, a space, trailing letters and a lone
// minus, while "1.2.3" passes.
TEST(EdytorWpisow, SprawdzHandlCfg) {
    const std::vector<std::string> dobre = PodzielHandlCfg(kHustlerCfg);
    struct Przypadek {
        std::size_t pole;
        std::string wartosc;
        int blad;
    };
    const Przypadek przypadki[] = {
        {15, "r", 15},      {15, "FR", -1},   {16, "p", 16},     {1, "", 1},
        {1, ".5", 1},       {1, "1.2.3", -1}, {31, "2000a", 31}, {35, "-", 35},
        {0, "dowolny", -1}, {0, "", -1},      {12, "160,0", 12}, {2, "1 2", 2},
    };
    ASSERT_EQ(SprawdzHandlCfg(dobre), -1);
    for (const auto& p : przypadki) {
        auto w = dobre;
        w[p.pole] = p.wartosc;
        EXPECT_EQ(SprawdzHandlCfg(w), p.blad) << p.pole << " " << p.wartosc;
        TWpisEdytora wpis = WpisHandlCfgZPol(w);
        EXPECT_EQ(wpis.bladnePole, p.blad);
        // WpisHandlCfgZPol gives an empty line exactly when a box is refused.
        EXPECT_EQ(wpis.wpis.empty(), p.blad >= 0);
    }
    // For valid boxes, the built line is ZlaczHandlCfg's join, and it splits back into the same
    // boxes.
    EXPECT_EQ(WpisHandlCfgZPol(dobre).wpis, ZlaczHandlCfg(dobre));
    EXPECT_EQ(PodzielHandlCfg(WpisHandlCfgZPol(dobre).wpis), dobre);
}

// Box 6 takes any text, and a value in no list is kept as typed. A comma, '#', a newline or CR
// inside a box is refused at that box. An empty box is refused when a later box is filled.
TEST(EdytorWpisow, SprawdzVehIde) {
    const TPolaVehIde hustler = PodzielVehIde(kHustlerIde);
    struct Przypadek {
        std::size_t pole;
        std::string wartosc;
        int blad;
    };
    const Przypadek przypadki[] = {
        {6, "BF_injection", -1},
        {6, "cokolwiek", -1},
        {3, "Car ", -1}, // not in a list: saved as typed
        {8, "4,0", 8},
        {9, "#0", 9},
        {12, "0.8\n", 12},
        {13, "\r", 13},
        {7, "", 7},
        {0, "", 0},
        {10, "", 10},
        {11, "", 11}, // an empty value before a filled one shifts the rest
        {14, "", -1}, // an empty last value shifts nothing
    };
    ASSERT_EQ(SprawdzVehIde(hustler), -1);
    for (const auto& p : przypadki) {
        TPolaVehIde w = hustler;
        w[p.pole] = p.wartosc;
        EXPECT_EQ(SprawdzVehIde(w), p.blad) << p.pole << " [" << p.wartosc << "]";
        TWpisEdytora wpis = WpisVehIdeZPol(w);
        EXPECT_EQ(wpis.bladnePole, p.blad);
        if (p.blad < 0) {
            // An accepted set of boxes rebuilds to exactly ZlaczVehIde's join.
            EXPECT_EQ(wpis.wpis, ZlaczVehIde(w));
        }
    }
    // A boat's stock line has eleven values; it is saved as it is.
    TPolaVehIde lodz =
        PodzielVehIde("430, predator, predator, boat, PREDATOR, PREDATR, null, ignore, 10, 0, 0");
    EXPECT_EQ(SprawdzVehIde(lodz), -1);
    EXPECT_EQ(PodzielVehIde(WpisVehIdeZPol(lodz).wpis), lodz);

    TPolaVehIde dlugi = hustler;
    // A 250-character box makes the joined line too long. The result is flagged zaDlugi, is not
    // Poprawny, and has no line, although no box is refused.
    dlugi[9] = std::string(250, '0');
    TWpisEdytora w = WpisVehIdeZPol(dlugi);
    EXPECT_TRUE(w.zaDlugi);
    EXPECT_FALSE(w.Poprawny());
    EXPECT_TRUE(w.wpis.empty());
}

// Whole lines are split and then checked box by box. A blank or '#'-prefixed box 7 is refused at
// 7. A two-value vehicle line is refused at box 2, the first missing box. A three-value handling
// line is refused at box 3.
TEST(EdytorWpisow, SprawdzenieLinii) {
    struct Przypadek {
        bool handling;
        std::string linia;
        int blad;
    };
    const Przypadek przypadki[] = {
        {false, kHustlerIde, -1},
        {false, "545, hustler, hustler, car, HUSTLER, HUSTLER, null, , 4,0, 0", 7},
        {false, "545, hustler, hustler, car, HUSTLER, HUSTLER, null, #normal, 4,0, 0", 7},
        {false, "545, hustler", 2},
        {true, kHustlerCfg, -1},
        {true, "HUSTLER 1700.0 4000.0", 3},
        {true, "HUSTLER 1700.0 4000.0 2.5 0.0 0.0 -0.07 75 0.85 0.75 0.45 3 160.0 52.0 10.0 r", 15},
    };
    for (const auto& p : przypadki) {
        TWpisEdytora w = p.handling ? SprawdzWpisHandlCfg(p.linia) : SprawdzWpisVehIde(p.linia);
        EXPECT_EQ(w.bladnePole, p.blad) << p.linia;
    }
    // An accepted line comes back rebuilt from its split values.
    EXPECT_EQ(SprawdzWpisHandlCfg(kHustlerCfg).wpis, ZlaczHandlCfg(PodzielHandlCfg(kHustlerCfg)));
    EXPECT_EQ(EtykietaPolaHandlCfg(15), "drive type:");
    EXPECT_EQ(EtykietaPolaHandlCfg(5), "centre of mass: Y:");
    EXPECT_EQ(EtykietaPolaVehIde(7), "class:");
    EXPECT_EQ(EtykietaPolaVehIde(13), "compruless:");
}

// ZmienKolorPary replaces the first or second number of an "a,b" pair with the text given, without
// any range check, and fills an empty second number. A pair without a comma comes back unchanged.
TEST(EdytorKolorow, ZmianaKoloruPary) {
    struct Przypadek {
        std::string para;
        int ktory;
        std::string numer, wynik;
    };
    const Przypadek przypadki[] = {
        {"34,14", 1, "7", "7,14"},    {"34,111", 1, "7", "7,111"}, {"34,14", 2, "126", "34,126"},
        {"0,0", 2, "1000", "0,1000"}, {"3414", 1, "7", "3414"},    {"34,", 2, "5", "34,5"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ZmienKolorPary(p.para, p.ktory, p.numer), p.wynik) << p.para;

    auto n = NumeryPary("34,14");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->first, "34");
    EXPECT_EQ(n->second, "14");
    EXPECT_FALSE(NumeryPary("3414"));

    // NumerEtykiety takes the leading number of a label and gives empty text when the label does
    // not start with one.
    EXPECT_EQ(NumerEtykiety("126 pink"), "126");
    EXPECT_EQ(NumerEtykiety("7 red"), "7");
    EXPECT_EQ(NumerEtykiety("1000 mine"), "1000");
    EXPECT_EQ(NumerEtykiety("pink"), "");

    // ZlaczCarcols joins the name and the pairs with ", ", and with no pairs it gives the name
    // alone.
    EXPECT_EQ(ZlaczCarcols("hustler", {"0,0", "1,1"}), "hustler, 0,0, 1,1");
    EXPECT_EQ(ZlaczCarcols("hustler", {}), "hustler");
}

// ParyNaStart takes the mod line's pairs when there is a line. Otherwise it takes the pairs of the
// vehicle's carcols.org stock entry, and an unknown vehicle without a line gives none.
TEST(EdytorKolorow, ParyNaStart) {
    const TMagazynDanych& m = MagazynStock();
    EXPECT_EQ(ParyNaStart(m, "hustler, 34,14, 1,1", "hustler"), (std::vector<std::string>{"34,14", "1,1"}));
    std::vector<std::string> stock = ParyNaStart(m, "", "hustler");
    EXPECT_EQ(stock, ParyKolorow(WpisOryginalny(m, "carcols.org", "hustler")));
    EXPECT_FALSE(stock.empty());
    EXPECT_TRUE(ParyNaStart(m, "", "nieznany").empty());
}

TEST(EdytorKolorow, KolejnoscSiatki) {
    TPaleta p;
    auto kolor = [](std::uint32_t k) {
        TKolorPoj c;
        c.Kolor = k;
        return c;
    };
    // Values compared as decimal text: 1000 before 2; equal values by item index as text.
    for (std::uint32_t k : {2u, 1000u, 5u, 5u, 5u, 5u, 5u, 5u, 5u, 5u, 5u, 5u, 5u})
        p.Kolory.push_back(kolor(k));
    std::vector<int> kolejnosc = UlozPalete(p);
    // Trace: "1000" sorts before "2" before "5", so items 1 and 0 come first. The eleven 5s follow
    // by index compared as text: "10", "11", "12", "2" and so on to "9".
    EXPECT_EQ(kolejnosc, (std::vector<int>{1, 0, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9}));
    // UlozPalete also writes each colour's place in the grid into PozycjaPalety, so item 9, placed
    // last, gets 12.
    EXPECT_EQ(p.Kolory[1].PozycjaPalety, 0);
    EXPECT_EQ(p.Kolory[0].PozycjaPalety, 1);
    EXPECT_EQ(p.Kolory[9].PozycjaPalety, 12);

    TPaleta stock = PaletaZLinii(WczytajLinie(test::KatalogStock() / "carcols.dat"));
    // The stock palette gets exactly one grid place per colour.
    EXPECT_EQ(UlozPalete(stock).size(), stock.Kolory.size());
}

TEST(EdytorKolorow, NazwaNowegoKoloru) {
    test::TymczasowyFolder t;
    // A palette file with a single colour line.
    const std::string plik = "col\r\n0,0,0\t# 0 black\r\nend\r\n";
    test::ZapiszPlik(t() / "data" / "carcols.dat", plik);
    TPaleta p = WczytajPalete(t());
    // Names containing '#', a line break or a CR are refused, and so is an empty name. DopiszKolor
    // throws before writing anything, so the file and the palette stay as they were.
    for (std::string zla : {"a#b", "a\nb", "a\r", ""}) {
        EXPECT_FALSE(PoprawnaNazwaKoloru(zla)) << zla;
        EXPECT_THROW(DopiszKolor(t(), p, zla, 1, 2, 3), Blad) << zla;
    }
    EXPECT_EQ(test::CzytajCalyPlik(t() / "data" / "carcols.dat"), plik);
    EXPECT_EQ(p.Kolory.size(), 1u);
    EXPECT_TRUE(PoprawnaNazwaKoloru("mój kolor 2"));
    // An accepted name gets the new colour's number in front of it; the one existing colour makes
    // this number 1.
    EXPECT_EQ(DopiszKolor(t(), p, "zielony", 0, 255, 0).Nazwa, "1 zielony");
}

} // namespace
} // namespace woz
