/*
 * Tests the vehicle data store: fixed-size binary records for vehicle definitions (128 bytes) and
 * handling (540 bytes), loading them from a folder and rejecting cut or missing files, the two
 * type-grouped index trees with their icons and order, lookups by id, name and handling
 * identifier, rewriting a mod's lines onto a stock vehicle, and reading original stock lines from
 * the .org files. The helpers Rekord, Handling and Teksty build records and read node labels, so
 * most tests set up a store in memory without files. Building the store from stock text files is
 * checked for both good and refused input. The last test loads the store the build made and checks
 * every stock vehicle line against it.
 */
#include "common/Blad.h"
#include "common/Linie.h"
#include "core/gamedata/BudowaMagazynu.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/library/ListaPojazdow.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

using test::KatalogDane;

// Builds a vehicle record whose model and txd names are the same, with one fixed set of five
// comprules values; the handling id defaults to empty.
TVehIdeOrg Rekord(std::uint16_t id, std::string nazwa, std::uint8_t typ, std::string handling = "") {
    TVehIdeOrg r;
    r.Id = id;
    r.NazwaModelu = nazwa;
    r.NazwaTxd = nazwa;
    r.Typ = typ;
    r.IdHandlingu = handling;
    r.Reguly = {"-1", "0.7", "0.7", "0", ""};
    return r;
}

// Builds a handling record with every value "1.0" except the identifier in slot 0 and the mass
// "1700.0" in slot 1, so tests can tell those two slots apart from the rest.
THandlCfgOrg Handling(std::string id) {
    THandlCfgOrg h;
    h.Wartosci.fill("1.0");
    h.Wartosci[0] = id;
    h.Wartosci[1] = "1700.0";
    return h;
}

// Collects the labels of a node's direct children in order, so one level of a tree can be compared
// as a single vector.
std::vector<std::string> Teksty(const TWezelIndeksu& w) {
    std::vector<std::string> t;
    for (const auto& d : w.Dzieci)
        t.push_back(d.Tekst);
    return t;
}

// Type 0x80 checks that the stored type byte keeps its top bit (byte 32 and the round trip) while
// TypVehIdeOrg reads it as type 0, car.
TEST(RekordyMagazynu, BajtyRekordowIIchOdczyt) {
    TVehIdeOrg r = Rekord(545, "fifteencharname", 0x80, "HUSTLER");
    r.Anims = 22;
    r.Klasa = 13;
    r.Frq = "10";
    r.Flagi = "7";
    std::string b = BajtyVehIdeOrg(r);
    // Each vehicle record is exactly 128 bytes, with the id at the start and the model name from
    // offset 2.
    ASSERT_EQ(b.size(), 128u);
    EXPECT_EQ(b.substr(0, 2), std::string("\x21\x02", 2));
    EXPECT_EQ(b.substr(2, 15), "fifteencharname"); // a full field has no zero byte
    EXPECT_EQ(b[32], '\x80');
    EXPECT_EQ(VehIdeOrgZBajtow(b), r);
    EXPECT_EQ(TypVehIdeOrg(r), 0); // the top bit of the type is ignored
    // WartosciVehIdeOrg turns a record into the text fields of a vehicles.ide line; anims and
    // class codes it does not know fall back to "null" and "normal".
    TPolaVehIde w = WartosciVehIdeOrg(r);
    EXPECT_EQ(w[0], "545");
    EXPECT_EQ(w[3], "car");
    EXPECT_EQ(w[6], "null");   // anims 22 is no code
    EXPECT_EQ(w[7], "normal"); // class 13 is no code
    // Type 10 is outside the known types, so it reads as -1.
    EXPECT_EQ(TypVehIdeOrg(Rekord(1, "x", 10)), -1);

    THandlCfgOrg h = Handling("HUSTLER");
    std::string hb = BajtyHandlCfgOrg(h);
    // A handling record is 540 bytes; the check from offset 15 shows the mass in a 15-byte field
    // padded with zero bytes.
    ASSERT_EQ(hb.size(), 540u);
    EXPECT_EQ(hb.substr(15, 15), std::string("1700.0\0\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(HandlCfgOrgZBajtow(hb), h);
}

// The loader needs both files and whole records: 200 bytes is not a whole number of 128-byte
// records, 541 bytes not a whole number of 540-byte ones, and a missing handling.dat throws as
// well.
TEST(RekordyMagazynu, UcietyLubBrakujacyPlikToBlad) {
    TymczasowyFolder t;
    const std::string dwa =
        BajtyVehIdeOrg(Rekord(400, "landstal", 0)) + BajtyVehIdeOrg(Rekord(401, "bravura", 0));
    ZapiszPlik(t() / "vehicles.dat", dwa);
    ZapiszPlik(t() / "handling.dat", BajtyHandlCfgOrg(Handling("LANDSTAL")));
    // Two vehicle records with a single handling record still load, so a vehicle without its
    // handling record is accepted.
    EXPECT_EQ(TMagazynDanych::Wczytaj(t()).Pojazdy().size(), 2u);

    ZapiszPlik(t() / "vehicles.dat", dwa.substr(0, 200));
    try {
        TMagazynDanych::Wczytaj(t());
        ADD_FAILURE() << "a cut file was read";
    } catch (const Blad& b) {
        EXPECT_NE(std::string(b.what()).find("rekordu"), std::string::npos) << b.what();
    }
    ZapiszPlik(t() / "vehicles.dat", dwa);
    ZapiszPlik(t() / "handling.dat", std::string(541, '\0'));
    EXPECT_THROW(TMagazynDanych::Wczytaj(t()), Blad);
    fs::remove(t() / "handling.dat");
    EXPECT_THROW(TMagazynDanych::Wczytaj(t()), Blad);
}

// Five records in memory: Zeta carries type 0x80 and is read as a car, 999 has type 10 and is
// dropped, quadx has no handling id, and of the handling ids only HUSTLER has a record.
TEST(IndeksMagazynu, DrzewaIkonyIKolejnosc) {
    TMagazynDanych m("dane",
                     {Rekord(545, "hustler", 0, "HUSTLER"), Rekord(400, "Zeta", 0x80, "NONE"),
                      Rekord(471, "quadx", 8), Rekord(999, "broken", 10), Rekord(402, "alfa", 0)},
                     {Handling("OTHER"), Handling("HUSTLER")});
    const TIndeks& ix = m.Indeks();
    // Both trees share the same root and the same ten groups in alphabetical order, so group 3 is
    // car and group 7 is quad in either tree.
    for (const TWezelIndeksu* korzen : {&ix.Pelny, &ix.Widoczny}) {
        EXPECT_EQ(korzen->Tekst, "Typy pojazd\xF3w");
        EXPECT_EQ(korzen->Ikona, 0);
        ASSERT_EQ(Teksty(*korzen), (std::vector<std::string>{"bike", "bmx", "boat", "car", "heli", "mtruck",
                                                             "plane", "quad", "trailer", "train"}));
        EXPECT_EQ(korzen->Dzieci[3].Ikona, 4);
        EXPECT_EQ(korzen->Dzieci[3].IkonaWybrana, 28);
    }
    // The full tree sorts by bytes (capitals first); the visible one keeps the store's order.
    EXPECT_EQ(Teksty(ix.Pelny.Dzieci[3]), (std::vector<std::string>{"Zeta", "alfa", "hustler"}));
    EXPECT_EQ(Teksty(ix.Widoczny.Dzieci[3]), (std::vector<std::string>{"hustler", "Zeta", "alfa"}));
    EXPECT_EQ(Teksty(ix.Pelny.Dzieci[7]), (std::vector<std::string>{"quadx"}));
    // With type 10 dropped the store keeps four vehicles in input order: hustler 0, Zeta 1, quadx
    // 2, alfa 3.
    EXPECT_EQ(m.Pojazdy().size(), 4u); // type 10 is left out
    // Kolejnosc lists store positions in the full tree's order: the car group gives Zeta 1, alfa
    // 3, hustler 0, then the quad group gives quadx 2.
    EXPECT_EQ(ix.Kolejnosc, (std::vector<int>{1, 3, 0, 2}));

    // hustler is third in the full tree's car group, after Zeta and alfa; its Pojazd of 0 is its
    // position in the store.
    const TWezelIndeksu& hustler = ix.Pelny.Dzieci[3].Dzieci[2];
    EXPECT_EQ(hustler.Ikona, 14);
    EXPECT_EQ(hustler.IkonaWybrana, 14);
    EXPECT_EQ(hustler.Pojazd, 0);
    // Vehicle nodes in the visible tree have no children; only the full tree holds the
    // vehicles.ide and handling.cfg subtrees.
    EXPECT_TRUE(ix.Widoczny.Dzieci[3].Dzieci[0].Dzieci.empty());
    ASSERT_EQ(Teksty(hustler), (std::vector<std::string>{"vehicles.ide", "handling.cfg"}));
    const TWezelIndeksu& ide = hustler.Dzieci[0];
    // The vehicles.ide subtree labels each of the ten fields with its value in brackets, then adds
    // a Comprules node holding the five rules.
    EXPECT_EQ(Teksty(ide), (std::vector<std::string>{
                               "Id: [545]", "Model name: [hustler]", "Txd name: [hustler]", "Type: [car]",
                               "Handling id: [HUSTLER]", "Game name: []", "Anims: [null]", "Class: [normal]",
                               "Frq: []", "Flags: []", "Comprules"}));
    EXPECT_EQ(Teksty(ide.Dzieci[10]), (std::vector<std::string>{"[-1]", "[0.7]", "[0.7]", "[0]", "[]"}));
    EXPECT_EQ(ide.Ikona, 21);
    EXPECT_EQ(ide.Dzieci[0].Ikona, 22);
    EXPECT_EQ(ide.Dzieci[10].Ikona, 22);
    EXPECT_EQ(ide.Dzieci[10].Dzieci[0].IkonaWybrana, 35);
    const TWezelIndeksu& handl = hustler.Dzieci[1];
    EXPECT_EQ(handl.Ikona, 23);
    // The handling subtree has one node per value, 36 in all, with the identifier first and the
    // mass second.
    ASSERT_EQ(handl.Dzieci.size(), 36u);
    EXPECT_EQ(handl.Dzieci[0].Tekst, "vehicle identifier: [HUSTLER]");
    EXPECT_EQ(handl.Dzieci[1].Tekst, "mass: [1700.0]");
    EXPECT_EQ(handl.Dzieci[26].Tekst, "bias between front and rear [1.0]");
    EXPECT_EQ(handl.Dzieci[35].IkonaWybrana, 24);
    // Zeta's handling id NONE has no record, so its handling.cfg node is there but stays empty.
    EXPECT_TRUE(ix.Pelny.Dzieci[3].Dzieci[0].Dzieci[1].Dzieci.empty()); // no handling record for NONE
}

// Lookups on a two-vehicle store: by id text, by model name exactly or ignoring case, and by the
// exact handling identifier.
TEST(IndeksMagazynu, Wyszukiwania) {
    TMagazynDanych m("dane", {Rekord(545, "hustler", 0, "HUSTLER"), Rekord(481, "bmx", 9, "BMX")},
                     {Handling("BMX"), Handling("HUSTLER")});
    // PojazdPoId reads the id from the text before the comma; "5450, x" returns the same pointer
    // as "545", while 546 finds nothing.
    EXPECT_EQ(m.PojazdPoId("545, x")->Ide.NazwaModelu, "hustler");
    EXPECT_EQ(m.PojazdPoId("5450, x"), m.PojazdPoId("545"));
    EXPECT_EQ(m.PojazdPoId("546, hustler"), nullptr);
    EXPECT_EQ(m.PojazdPoNazwie("hustler")->Ide.Id, 545);
    EXPECT_EQ(m.PojazdPoNazwie("Hustler"), nullptr);
    EXPECT_EQ(m.PojazdBezWielkosci("Hustler")->Ide.Id, 545);
    EXPECT_EQ(m.PojazdPoIdentyfikatorze("BMX")->Ide.Id, 481);
    EXPECT_EQ(m.PojazdPoIdentyfikatorze("bmx"), nullptr);
    // TypPojazdu accepts a model name or a handling identifier; a group's name, an unknown name or
    // an empty store give -1.
    EXPECT_EQ(m.TypPojazdu("BMX"), 9);
    EXPECT_EQ(m.TypPojazdu("hustler"), 0);
    EXPECT_EQ(m.TypPojazdu("quad"), -1); // a group's name is no vehicle
    EXPECT_EQ(m.IdHandlingu("hustler"), "HUSTLER");
    // With no vehicle of that name, IdHandlingu returns the name in capitals.
    EXPECT_EQ(m.IdHandlingu("abc"), "ABC");
    EXPECT_EQ(TMagazynDanych().TypPojazdu("hustler"), -1);
}

// Rewrites a mod's vehicles.ide and handling.cfg lines onto a stock vehicle of the store, found by
// handling id or model name in any case.
TEST(IndeksMagazynu, PrzepisanieWpisowNaInnyPojazd) {
    TVehIdeOrg landstal = Rekord(400, "landstal", 0, "LANDSTAL");
    landstal.NazwaGry = "LANDSTK";
    TMagazynDanych m("dane", {landstal, Rekord(448, "pizzaboy", 5, "MOPED")}, {});
    struct Przypadek {
        std::string nazwa, wpis, wynik;
    };
    // The stock id, model, txd, handling id and game name replace fields 1, 2, 3, 5 and 6; the
    // mod's type text is kept as written, each separator before the seventh field becomes a comma
    // and a tab, and everything from the seventh field's text on is copied unchanged.
    const Przypadek przypadki[] = {
        {"LANDSTAL", "545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, 0",
         "400, \tlandstal, \tlandstal, \tcar, \tLANDSTAL, \tLANDSTK, \tnull, normal, 4,0, 0, -1, 0.8, 0.9, "
         "0"},
        {"landstal",
         "545,\thustler,\thustler,\tbike \t,\tHUSTLER,\tX,\tbikev,\t\xB9", // the mod's type and tail stay
         "400, \tlandstal, \tlandstal, \tbike \t, \tLANDSTAL, \tLANDSTK, \tbikev,\t\xB9"},
        // Fields separated by tabs alone: rebuilt from the split fields.
        {"landstal", "545\thustler\thustler\tbike\tHUSTLER\tX\tnull",
         ZlaczVehIde({"400", "landstal", "landstal", "bike", "LANDSTAL", "LANDSTK", "null"})},
        {"hustler", "545, hustler", ""}, // not a stock vehicle of this store
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PrzepiszVehIde(m, p.nazwa, p.wpis), p.wynik) << p.wpis;

    // Only the first token, the identifier, is replaced: by the stock vehicle's handling id, or by
    // the name in capitals when the store has no such vehicle; the separator and the rest are
    // kept, and an empty line stays empty.
    EXPECT_EQ(PrzepiszHandlCfg(m, "pizzaboy", "HUSTLER 1700.0\t4000.0"), "MOPED 1700.0\t4000.0");
    EXPECT_EQ(PrzepiszHandlCfg(m, "abc", "HUSTLER\t1700.0"), "ABC\t1700.0");
    EXPECT_EQ(PrzepiszHandlCfg(m, "pizzaboy", "HUSTLER"), "MOPED");
    EXPECT_EQ(PrzepiszHandlCfg(m, "pizzaboy", ""), "");
}

// Reads a vehicle's original stock line from the store folder's .org files: vehicles.org by model
// name, handling.org by the vehicle's handling id; a .ide file name in capitals is taken as
// vehicles.org.
TEST(WpisOryginalny, LiniaZMagazynuIBledy) {
    TymczasowyFolder t;
    TMagazynDanych m(t(), {Rekord(431, "bus", 0, "BUS"), Rekord(448, "pizzaboy", 5, "MOPED")}, {});
    ZapiszPlik(t() / "vehicles.org", "400, busx, busx\r\n431, bus, bus\r\n");
    ZapiszPlik(t() / "handling.org", "BUSX 1\r\nBUS 2\r\nMOPED 3\r\n");
    ZapiszPlik(t() / "carcols.org", "bus, " + std::string(300, '1') + "\r\n");
    EXPECT_EQ(WpisOryginalny(m, "vehicles.org", "bus"), "431, bus, bus");
    EXPECT_EQ(WpisOryginalny(m, "VEHICLES.IDE", "BUS"), "431, bus, bus");
    EXPECT_EQ(WpisOryginalny(m, "handling.org", "pizzaboy"), "MOPED 3");
    // A vehicle absent from the file gives an empty string, even in carcols.org, whose only line
    // is too long and throws once it is the one matched.
    EXPECT_EQ(WpisOryginalny(m, "vehicles.org", "landstal"), "");
    EXPECT_EQ(WpisOryginalny(m, "carcols.org", "landstal"), "");
    EXPECT_THROW(WpisOryginalny(m, "carcols.org", "bus"), Blad); // a line longer than an entry
    EXPECT_THROW(WpisOryginalny(m, "carmods.org", "bus"), Blad); // missing file
    // A file name that is not one of the .org files throws, and so does any lookup on a
    // default-constructed store.
    EXPECT_THROW(WpisOryginalny(m, "default.ide", "bus"), Blad);
    EXPECT_THROW(WpisOryginalny(TMagazynDanych(), "vehicles.org", "bus"), Blad);
}

// Builds the store files from a stock folder's vehicles.ide, handling.cfg, carcols.dat and
// carmods.dat; stock rewrites all four before each build, so between cases only the vehicles text
// changes.
TEST(BudowaMagazynu, PolaKtoreSieNieMieszczaToBlad) {
    TymczasowyFolder t;
    auto stock = [&](std::string veh) {
        ZapiszPlik(t() / "s" / "vehicles.ide", veh);
        // The handling line holds the identifier and 35 numbers, 36 values, one for each slot of a
        // handling record.
        ZapiszPlik(t() / "s" / "handling.cfg",
                   "; HUSTLER 1\r\n"
                   "HUSTLER 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 "
                   "23 24 25 26 27 28 29 30 31 32 33 34 35\r\n");
        ZapiszPlik(t() / "s" / "carcols.dat", "car\r\nend\r\ncar4\r\nhustler, 1,1,1,1\r\nend\r\n");
        ZapiszPlik(t() / "s" / "carmods.dat", "mods\r\nend\r\n");
    };
    stock("cars\r\n545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, "
          "0\r\nend\r\n");
    // One vehicle gives one 128-byte record; carmods.dat has no line for hustler, so carmodsOrg is
    // empty.
    TPlikiMagazynu m = ZbudujMagazyn(t() / "s");
    EXPECT_EQ(m.pojazdy, 1u);
    EXPECT_EQ(m.carcolsOrg, "hustler, 1,1,1,1\r\n"); // from "car4" when "car" has no line
    EXPECT_EQ(m.carmodsOrg, "");
    EXPECT_EQ(m.vehiclesDat.size(), 128u);

    // Each line is refused for one reason: a field too long for its record slot, an unknown type,
    // a value too wide, a handling id with no handling line, a line longer than an entry allows,
    // or a file with no vehicle at all.
    const std::string zle[] = {
        "545, hustlerhustlerhust, h, car, HUSTLER, H, null, normal, 4, 0\r\n", // 16-byte model name
        "545, hustler, hustler, boat2, HUSTLER, H, null, normal, 4, 0\r\n",    // unknown type
        "545, hustler, hustler, car, HUSTLER, H, null, normal, 4, 10\r\n",     // two-character flags
        "545, hustler, hustler, car, NOPE, H, null, normal, 4, 0\r\n",         // no handling line
        "545, hustler, hustler, car, HUSTLER, H, null, normal, 4, 0, " + std::string(250, '9') + "\r\n",
        "# nothing but comments\r\n",
    };
    for (const auto& v : zle) {
        stock(v);
        EXPECT_THROW(ZbudujMagazyn(t() / "s"), Blad) << v;
    }
    fs::remove(t() / "s" / "carmods.dat");
    EXPECT_THROW(ZbudujMagazyn(t() / "s"), Blad);
}

// The store the build made from the game's stock files.
TEST(MagazynStockowy, WszystkiePojazdyIIchWpisyPrzechodzaBezZmian) {
    // Loads the store the build made and checks it vehicle by vehicle against stock vehicles.ide
    // and handling.cfg: 212 vehicles, each with a handling record and each once in the full tree.
    TMagazynDanych m = TMagazynDanych::Wczytaj(KatalogDane());
    ASSERT_EQ(m.RekordyVehIde().size(), 212u);
    ASSERT_EQ(m.Pojazdy().size(), 212u);
    ASSERT_EQ(m.RekordyHandlCfg().size(), 212u);
    std::size_t wDrzewie = 0;
    for (const auto& g : m.Indeks().Pelny.Dzieci)
        wDrzewie += g.Dzieci.size();
    EXPECT_EQ(wDrzewie, 212u);
    EXPECT_EQ(m.Indeks().Kolejnosc.size(), 212u);

    auto handl = WczytajLinie(test::KatalogStock() / "handling.cfg");
    std::size_t i = 0;
    for (const auto& linia : WczytajLinie(test::KatalogStock() / "vehicles.ide")) {
        TPolaVehIde pola = PodzielVehIde(linia);
        // Only lines whose first field starts with a digit are vehicles; comments and section
        // lines are skipped, so i follows the store's order.
        if (LiniaKomentarza(linia, '#') || pola[0].empty() || pola[0][0] < '0' || pola[0][0] > '9') continue;
        ASSERT_LT(i, m.Pojazdy().size());
        const TPojazdStock& p = m.Pojazdy()[i++];
        EXPECT_EQ(WartosciVehIdeOrg(p.Ide), pola) << linia;
        // In its type group in both trees.
        int g = GrupaTypu(p.Typ);
        EXPECT_EQ(GrupyIndeksu[static_cast<std::size_t>(g)], pola[3]);
        const auto& grupa = m.Indeks().Widoczny.Dzieci[static_cast<std::size_t>(g)].Dzieci;
        EXPECT_TRUE(
            std::any_of(grupa.begin(), grupa.end(), [&](const auto& w) { return w.Tekst == pola[1]; }));
        // The handling record holds the 36 values of the vehicle's handling line.
        int h = ZnajdzWpis(handl, TPlikDanych::HandlCfg, pola[4]);
        ASSERT_GE(h, 0) << pola[4];
        ASSERT_TRUE(p.Handling.has_value()) << pola[1];
        auto wartosci = PodzielHandlCfg(handl[static_cast<std::size_t>(h)]);
        ASSERT_EQ(wartosci.size(), 36u);
        EXPECT_TRUE(std::equal(wartosci.begin(), wartosci.end(), p.Handling->Wartosci.begin())) << pola[4];
        // The .org lookups must return the stock lines byte for byte, both for handling and for
        // vehicles.
        EXPECT_EQ(WpisOryginalny(m, "handling.org", pola[1]), handl[static_cast<std::size_t>(h)]);
        EXPECT_EQ(WpisOryginalny(m, "vehicles.org", pola[1]), linia);
        EXPECT_EQ(m.TypPojazdu(pola[1]), p.Typ);
    }
    EXPECT_EQ(i, 212u);
    EXPECT_EQ(WpisOryginalny(m, "carmods.org", "hustler"), "hustler, nto_b_l, nto_b_s, nto_b_tw");
    EXPECT_EQ(WpisOryginalny(m, "carmods.org", "pcj600"), "");
    EXPECT_EQ(WpisOryginalny(m, "carcols.org", "camper").substr(0, 12), "camper, 1,31");
}

} // namespace
} // namespace woz
