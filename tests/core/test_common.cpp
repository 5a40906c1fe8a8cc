#include "common/Blad.h"
#include "common/DataCzas.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

using test::TymczasowyFolder;

TEST(PolaStale, ZapisTniePoleAOdczytKonczyNaZerze) {
    std::string b(12, 'x');
    ZapiszPole(b, 2, 5, "abcdefgh");
    EXPECT_EQ(b, std::string("xxabcdexxxxx"));
    EXPECT_EQ(CzytajPole(b, 2, 5), "abcde"); // a full field has no terminator
    ZapiszPole(b, 2, 5, "ab");
    EXPECT_EQ(b, std::string("xxab\0\0\0xxxxx", 12));
    EXPECT_EQ(CzytajPole(b, 2, 5), "ab");
    EXPECT_EQ(CzytajPole(b, 10, 5), "xx"); // a field cut by the end of the buffer
    EXPECT_EQ(CzytajPole(b, 20, 5), "");
}

TEST(PolaStale, LiczbyLittleEndian) {
    std::string b;
    ZapiszU16(b, 0, 0x1234);
    ZapiszI32(b, 2, -2);
    ZapiszDouble(b, 6, 45000.5);
    EXPECT_EQ(b.substr(0, 2), std::string("\x34\x12", 2));
    EXPECT_EQ(b.substr(2, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(CzytajU16(b, 0), 0x1234);
    EXPECT_EQ(CzytajI32(b, 2), -2);
    EXPECT_EQ(CzytajDouble(b, 6), 45000.5);
}

TEST(Kodowanie, PolskieLiteryWObieStrony) {
    const std::string cp = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
    const std::string utf = "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż";
    EXPECT_EQ(Utf8Z1250(cp), utf);
    EXPECT_EQ(Cp1250ZUtf8(utf), cp);
    EXPECT_EQ(MaleLitery1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"), "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
    EXPECT_EQ(WielkieLitery1250("hustler \xBF\xF3\xB3w"), "HUSTLER \xAF\xD3\xA3W");
}

TEST(Kodowanie, KazdyBajtPrzechodziTamIZPowrotem) {
    std::string wszystkie;
    for (int i = 1; i < 256; ++i)
        wszystkie += static_cast<char>(i);
    EXPECT_EQ(Cp1250ZUtf8(Utf8Z1250(wszystkie)), wszystkie);
}

TEST(Kodowanie, ZnakSpozaStronyKodowejIZlyUtf8DajaPytajnik) {
    EXPECT_EQ(Cp1250ZUtf8("a\xE2\x82\xAC"
                          "b"),
              "a\x80"
              "b");                              // euro exists in 1250
    EXPECT_EQ(Cp1250ZUtf8("\xE6\x97\xA5"), "?"); // a CJK character does not
    EXPECT_EQ(Cp1250ZUtf8("x\xC3"), "x?");       // cut sequence
    EXPECT_EQ(Cp1250ZUtf8("\xFF"), "?");
}

TEST(Linie, KazdyKoniecLiniiIZapisZCrLf) {
    struct Przypadek {
        std::string wejscie;
        std::vector<std::string> linie;
    };
    const Przypadek przypadki[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\r\n", {""}},
        {"x\xB9\xE6\r\n", {"x\xB9\xE6"}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PodzielLinie(p.wejscie), p.linie) << p.wejscie;
    EXPECT_EQ(ZlaczLinie({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(Linie, BrakujacyPlikToBladZeSciezka) {
    TymczasowyFolder t;
    try {
        CzytajPlik(t / "nie_ma.txt");
        FAIL();
    } catch (const Blad& b) {
        EXPECT_EQ(b.Sciezka(), t / "nie_ma.txt");
        EXPECT_NE(std::string(b.what()).find("nie istnieje"), std::string::npos);
    }
}

TEST(DataCzas, DniOd1899) {
    EXPECT_EQ(DataCzasZSkladnikow({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(DataCzasZSkladnikow({1900, 1, 1, 0, 0, 0, 0}), 2.0);
    EXPECT_EQ(DataCzasZSkladnikow({2024, 3, 1, 12, 0, 0, 0}), 45352.5);
    auto s = SkladnikiZDataCzas(DataCzasZSkladnikow({2026, 12, 15, 23, 59, 58, 250}));
    EXPECT_EQ(s.rok, 2026);
    EXPECT_EQ(s.dzien, 15);
    EXPECT_EQ(s.godzina, 23);
    EXPECT_EQ(s.sekunda, 58);
    EXPECT_EQ(s.milisekunda, 250);
    EXPECT_EQ(TekstDataCzas(45352.75), "01.03.2024 18:00:00");
}

TEST(Sciezki, CzystaNazwa) {
    for (const char* dobra : {"landstal.dff", "a b.txd", "\xBF\xF3\xB3w.txt"})
        EXPECT_TRUE(CzystaNazwa(dobra)) << dobra;
    for (const char* zla : {"", ".", "..", "a/b", "a\\b", "..\\x", "c:x", "a\tb", "x..y"})
        EXPECT_FALSE(CzystaNazwa(zla)) << zla;
}

TEST(Sciezki, SkladnikiBezWzgleduNaWielkoscLiter) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "Models/GTA3.IMG", "x");
    EXPECT_TRUE(std::filesystem::equivalent(ZnajdzSciezke(t(), "models\\gta3.img"), t / "Models/GTA3.IMG"));
    // A part that does not exist keeps the given spelling.
    EXPECT_EQ(ZnajdzSciezke(t(), "models/Nowy/plik.dat").filename(), "plik.dat");
    EXPECT_EQ(ZnajdzSciezke(t(), "models/Nowy/plik.dat").parent_path().filename(), "Nowy");
    test::ZapiszPlik(t / "Żółw/ReadMe.txt", "x");
    EXPECT_TRUE(
        std::filesystem::equivalent(ZnajdzSciezke(t(), "\xAF\xD3\xA3W\\readme.TXT"), t / "Żółw/ReadMe.txt"));
}

} // namespace
} // namespace woz
