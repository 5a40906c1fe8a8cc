#include "core/install/HistoriaInst.h"
#include "core/library/ListaPojazdow.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <array>

namespace woz {
namespace {

namespace fs = std::filesystem;

TEST(ListaPojazdow, IkonaOceny) {
    struct P {
        int a, b, ikona;
    };
    for (auto p : {P{0, 0, -1}, P{1, 0, 10}, P{7, 4, 15}, P{10, 10, 20}, P{0, 3, 11}})
        EXPECT_EQ(IkonaOceny(p.a, p.b), p.ikona) << p.a << "," << p.b;
}

TEST(ListaPojazdow, TypZWpisuIDE) {
    struct P {
        const char* wpis;
        int typ;
    };
    const P przypadki[] = {
        {"545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, 0", 0},
        {"481, bmx, bmx, bmx, BMX, BMX, bmx, bicycle, 10, 0, 0, -1, 0.68, 0.68, -1", 9},
        {"417, leviathn, leviathn, \theli, LEVIATHN, LEVIATHN, null, ignore, 1, 0, 0, -1, 1.0, 1.0, -1", 2},
        {"417, leviathn, leviathn, heli , LEVIATHN", 0}, // a blank before the comma: no type matches
        {"520, hydra, hydra, PLANE, HYDRA", 7},
        {"520, hydra, hydra, plane", 0}, // no comma after the type
        {"no commas at all", 0},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(TypZWpisuIDE(p.wpis), p.typ) << p.wpis;
}

TEST(ListaPojazdow, StanZainstPoj) {
    const TZainstPoj t = {
        {"Mod A", "landstal", 1}, {"Mod B", "bravura", 2}, {"Mod A", "infernus", 2}, {"Mod C", "sultan", 0}};
    EXPECT_EQ(StanZainstPoj(t, "Mod A", "landstal"), 1);
    EXPECT_EQ(StanZainstPoj(t, "Mod A", "infernus"), 2);
    EXPECT_EQ(StanZainstPoj(t, "Mod A", "LANDSTAL"), 2); // no exact match: the last non-zero found
    EXPECT_EQ(StanZainstPoj(t, "mod a", "landstal"), 0); // names compare exactly
    EXPECT_EQ(StanZainstPoj(t, "Mod C", "sultan"), 0);
    EXPECT_EQ(StanZainstPoj(t, "Mod D", "x"), 0);
}

// The index gives the table scan's answer for every table of up to four rows over two mod names,
// two vehicles and the three states, asked for present, absent and differently cased names.
TEST(ListaPojazdow, IndeksZgodnyZeStanemZainstPoj) {
    const char* nazwy[] = {"A", "B"};
    const char* pojazdy[] = {"x", "y"};
    const char* pytaniaNazw[] = {"A", "a", "B", "C"};
    const char* pytaniaPoj[] = {"x", "X", "y", "z"};
    std::array<int, 3> odpowiedzi{}; // how often the index answered 0, 1 and 2
    for (int wiersze = 0; wiersze <= 4; ++wiersze) {
        int ile = 1;
        for (int i = 0; i < wiersze; ++i)
            ile *= 12;
        for (int kod = 0; kod < ile; ++kod) {
            TZainstPoj t;
            for (int i = 0, k = kod; i < wiersze; ++i, k /= 12)
                t.push_back({nazwy[k % 2], pojazdy[k / 2 % 2], static_cast<std::uint8_t>(k / 4 % 3)});
            const TIndeksZainstPoj indeks(t);
            for (const char* n : pytaniaNazw)
                for (const char* p : pytaniaPoj) {
                    ASSERT_EQ(indeks.Stan(n, p), StanZainstPoj(t, n, p))
                        << "table " << wiersze << "/" << kod << ", asked " << n << " " << p;
                    ++odpowiedzi.at(static_cast<std::size_t>(indeks.Stan(n, p)));
                }
        }
    }
    // Every state came up, so the agreement above is not that of two routines both answering 0.
    for (int n : odpowiedzi)
        EXPECT_GT(n, 0);
    // And a table whose answers are known: an exact row, another row of the name, no row.
    const TZainstPoj t = {{"A", "x", 1}, {"B", "y", 2}, {"A", "y", 2}};
    const TIndeksZainstPoj indeks(t);
    EXPECT_EQ(indeks.Stan("A", "x"), 1);
    EXPECT_EQ(indeks.Stan("A", "X"), 2); // no exact row: the name's last non-zero state
    EXPECT_EQ(indeks.Stan("A", "y"), 2);
    EXPECT_EQ(indeks.Stan("a", "x"), 0);
    EXPECT_EQ(indeks.Stan("C", "x"), 0);
}

// Rows read from a game's history and backup folder, through to the state each library mod shows.
TEST(ListaPojazdow, StanyWierszyListyZHistorii) {
    test::TymczasowyFolder gra;
    const TRekordInst historia[] = {
        {1, "Wiele", "sultan"},  // backed up: 1
        {2, "Wiele", "elegy"},   // no backup: 2
        {3, "Wiele", "sultan"},  // the vehicle's second row
        {4, "Wiele", "cheetah"}, // the name's last row: 2
        {5, "Kopia", "landstal"}, {6, "Brak", "bravura"}, {7, "Zla", "a/b"}, {8, "Zla", "..\\x"},
    };
    std::string inst;
    for (const auto& r : historia)
        inst += BajtyRekorduInst(r);
    test::ZapiszPlik(gra / "wozo_backup/inst.dat", inst);
    test::ZapiszPlik(gra / "wozo_backup/sultan.dff", "k");
    test::ZapiszPlik(gra / "wozo_backup/LANDSTAL.TXD", "k"); // the backup's letter case does not matter
    test::ZapiszPlik(gra / "wozo_backup/b.dff", "k");        // not the backup of "a/b"
    const auto zainst = WczytajZainstPoj(gra());
    const TIndeksZainstPoj indeks(zainst.tabela);
    const struct {
        const char *mod, *pojazd;
        int stan;
    } przypadki[] = {
        {"Wiele", "sultan", 1},   {"Wiele", "elegy", 2},    {"Wiele", "SULTAN", 2}, // a record's upper case
        {"Wiele", "infernus", 2}, {"Kopia", "landstal", 1}, {"Kopia", "LANDSTAL", 1},
        {"kopia", "landstal", 0}, {"Brak", "bravura", 2},   {"Zla", "a/b", 2},
        {"Zla", "x", 2},          {"Nowy", "sultan", 0},
    };
    for (const auto& p : przypadki) {
        TRekordPoj r;
        r.NazwaModu = p.mod;
        r.NazwaGTA = p.pojazd;
        EXPECT_EQ(ElementPoj(1, r, indeks, {}).ikonaStanu, p.stan) << p.mod << " " << p.pojazd;
        EXPECT_EQ(StanZainstPoj(zainst.tabela, p.mod, p.pojazd), p.stan) << p.mod << " " << p.pojazd;
    }
}

TElementPoj Element(const std::string& nazwa, int typ, int ocena, int stan, const std::string& gta = "CAR") {
    TElementPoj e;
    e.rekord.NazwaModu = nazwa;
    e.rekord.NazwaGTA = gta;
    e.ikonaTypu = typ;
    e.ikonaOceny = ocena;
    e.ikonaStanu = stan;
    return e;
}

std::vector<std::string> Nazwy(const std::vector<TElementPoj>& l) {
    std::vector<std::string> n;
    for (const auto& e : l)
        n.push_back(e.rekord.NazwaModu);
    return n;
}

TEST(ListaPojazdow, SortowanieWszystkimiKluczami) {
    const std::vector<TElementPoj> lista = {Element("banshee", 0, 15, 0), Element("Alpha", 5, -1, 2),
                                            Element("bravura", -1, 12, 1), Element("Comet", 0, 12, 2),
                                            Element("_x", 9, 20, 0)};
    const std::vector<std::vector<std::string>> oczekiwane = {
        {"_x", "Alpha", "banshee", "bravura", "Comet"}, // '_' and other non-letters come before every letter
        {"bravura", "banshee", "Comet", "Alpha", "_x"}, {"Alpha", "bravura", "Comet", "banshee", "_x"},
        {"Alpha", "Comet", "bravura", "_x", "banshee"}, {"Comet", "bravura", "banshee", "Alpha", "_x"},
        {"_x", "Alpha", "banshee", "Comet", "bravura"}, // ties still by name ascending
        {"_x", "banshee", "bravura", "Comet", "Alpha"}, {"_x", "banshee", "bravura", "Alpha", "Comet"},
    };
    for (int klucz = 0; klucz < 8; ++klucz) {
        auto l = lista;
        SortujPojazdy(l, klucz);
        EXPECT_EQ(Nazwy(l), oczekiwane[klucz]) << "key " << klucz;
    }
}

TEST(ListaPojazdow, ZnajdzIOznacz) {
    std::vector<TElementPoj> l = {Element("Mod", 0, -1, 0, "INFERNUS"), Element("Mod", 0, -1, 0, "landstal")};
    TZainstPoj t;
    EXPECT_EQ(ZnajdzPojazd(l, "Mod", "landstal"), 1);
    EXPECT_EQ(ZnajdzPojazd(l, "Mod", "infernus"), 0); // found by the name alone: the first in list order
    EXPECT_EQ(ZnajdzPojazd(l, "Inny", "x"), -1);
    EXPECT_EQ(OznaczZainstalowany(l, t, 1, "Mod", "infernus"), 0);
    EXPECT_EQ(l[0].ikonaStanu, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(OznaczZainstalowany(l, t, 0, "Mod", "infernus"), 0);
    EXPECT_EQ(l[0].ikonaStanu, 0);
    EXPECT_EQ(t[0].Stan, 0);
    EXPECT_EQ(t.size(), 1u); // the table never shrinks
    EXPECT_EQ(OznaczZainstalowany(l, t, 1, "Brak", "x"), -1);
    EXPECT_EQ(t.size(), 1u);
}

TEST(ListaPojazdow, ElementBierzeTypZeSklepuGdyBrakWpisu) {
    TRekordPoj r;
    r.NazwaModu = "M";
    r.NazwaGTA = "SULTAN";
    std::string zapytanie;
    auto typ = [&](std::string_view n) {
        zapytanie = std::string(n);
        return 0;
    };
    EXPECT_EQ(ElementPoj(1, r, {}, typ).ikonaTypu, 0);
    EXPECT_EQ(zapytanie, "sultan");
    EXPECT_EQ(ElementPoj(1, r, {}, {}).ikonaTypu, -1);
    r.WpisIDE = "481, bmx, bmx, bmx, BMX";
    EXPECT_EQ(ElementPoj(1, r, {}, typ).ikonaTypu, 9);
}

TEST(ListaPojazdow, ZawinPodpowiedz) {
    EXPECT_EQ(ZawinPodpowiedz(""), "");
    EXPECT_EQ(ZawinPodpowiedz(std::string(50, 'a')), std::string(50, 'a'));
    EXPECT_EQ(ZawinPodpowiedz(std::string(51, 'a')), std::string(49, 'a') + "\n" + std::string(2, 'a'));
    EXPECT_EQ(ZawinPodpowiedz(std::string(120, 'a')),
              std::string(49, 'a') + "\n" + std::string(49, 'a') + "\n" + std::string(22, 'a'));
    auto p = UstawPodpowiedziWpisu("carcols.dat", false);
    EXPECT_EQ(p.edytuj, "Stwórz wpis carcols.dat");
    EXPECT_EQ(p.zmien, "Dodaj wpis carcols.dat");
    p = UstawPodpowiedziWpisu("vehicles.ide", true);
    EXPECT_EQ(p.edytuj, "Edytuj wpis vehicles.ide");
    EXPECT_EQ(p.zmien, "Zmień wpis vehicles.ide");
}

TEST(ListaPojazdow, WczytajZainstPojZKopiamiIUcietymPlikiem) {
    test::TymczasowyFolder t;
    std::string inst =
        BajtyRekorduInst({45000.5, "Mod A", "landstal"}) + BajtyRekorduInst({45001.0, "Mod B", "bravura"});
    test::ZapiszPlik(t / "wozo_backup/inst.dat", inst + "x");
    test::ZapiszPlik(t / "wozo_backup/landstal.txd", "kopia");
    auto w = WczytajZainstPoj(t());
    EXPECT_TRUE(w.niepelny);
    ASSERT_EQ(w.tabela.size(), 2u);
    EXPECT_EQ(w.tabela[0].Stan, 1);
    EXPECT_EQ(w.tabela[1].Stan, 2);
    test::ZapiszPlik(t / "wozo_backup/inst.dat", inst.substr(0, 57));
    w = WczytajZainstPoj(t());
    EXPECT_EQ(w.tabela.size(), 1u);
    EXPECT_TRUE(w.niepelny);
    EXPECT_TRUE(WczytajZainstPoj(t / "brak").tabela.empty());
}

} // namespace
} // namespace woz
