// Names in the order of the Polish alphabet, letter case ignored.
#include "common/Kodowanie.h"
#include "core/library/ListaPojazdow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace woz;

namespace {
// The names are written in UTF-8 here; the program compares their Windows-1250 bytes.
int Porownaj(const std::string& a, const std::string& b) {
    // The table expects exactly -1, 0 or 1, so PorownajPoPolsku's result is compared as it is, not
    // by its sign.
    return PorownajPoPolsku(Cp1250ZUtf8(a), Cp1250ZUtf8(b));
}
} // namespace

// One table row: two names in UTF-8 and the expected result of comparing the first with the
// second.
struct TParaPolska {
    const char *a, *b;
    int wynik;
};

class PorzadekPolski : public ::testing::TestWithParam<TParaPolska> {};

// Each row is checked both ways: swapping the names must negate the result, which keeps the order
// consistent for sorting.
TEST_P(PorzadekPolski, PorownanieIOdwrotne) {
    const auto& p = GetParam();
    EXPECT_EQ(Porownaj(p.a, p.b), p.wynik) << p.a << " : " << p.b;
    EXPECT_EQ(Porownaj(p.b, p.a), -p.wynik) << p.b << " : " << p.a;
}

// The first sixteen rows place each Polish letter between its base letter and the next one, e.g. ą
// after a and before b, and ż after ź.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PorzadekPolski,
    ::testing::Values(TParaPolska{"a", "ą", -1}, TParaPolska{"ą", "b", -1}, TParaPolska{"c", "ć", -1},
                      TParaPolska{"ć", "d", -1}, TParaPolska{"e", "ę", -1}, TParaPolska{"ę", "f", -1},
                      TParaPolska{"l", "ł", -1}, TParaPolska{"ł", "m", -1}, TParaPolska{"n", "ń", -1},
                      TParaPolska{"ń", "o", -1}, TParaPolska{"o", "ó", -1}, TParaPolska{"ó", "p", -1},
                      TParaPolska{"s", "ś", -1}, TParaPolska{"ś", "t", -1}, TParaPolska{"z", "ź", -1},
                      TParaPolska{"ź", "ż", -1},
                      // Letter case is ignored, the national letters' capitals too.
                      TParaPolska{"Łódź", "łÓDŹ", 0}, TParaPolska{"ŻUK", "żuk", 0},
                      TParaPolska{"Abc", "abd", -1},
                      // Byte order would put "Łódź" after "usr".
                      TParaPolska{"Łódź", "usr", -1}, TParaPolska{"Łódź", "Lancer", 1},
                      TParaPolska{"Łódź", "Mustang", -1}, TParaPolska{"Źrebak", "zz", 1},
                      // Foreign letters follow their base letter; non-letters precede the letters.
                      TParaPolska{"é", "e", 1}, TParaPolska{"é", "ę", -1}, TParaPolska{"Škoda", "Sz", -1},
                      TParaPolska{"Škoda", "Ś", -1}, TParaPolska{"9", "a", -1}, TParaPolska{"_x", "a", -1},
                      TParaPolska{" a", "a", -1},
                      // A prefix comes first.
                      TParaPolska{"Lan", "Lancer", -1}, TParaPolska{"", "a", -1}, TParaPolska{"", "", 0}));

// SortujPojazdy with 0 sorts by mod name in Polish order, ignoring case; with 4 the order is
// reversed, so Żuk comes first and camaro last.
TEST(PorzadekPolski, ListaPojazdowPoNazwie) {
    std::vector<TElementPoj> lista;
    for (const char* n :
         {"Mustang", "usr", "Łódź", "lancer", "Zebra", "Ćma", "Żuk", "camaro", "Źrebak", "Ósemka"}) {
        TElementPoj e;
        e.rekord.NazwaModu = Cp1250ZUtf8(n);
        lista.push_back(e);
    }
    SortujPojazdy(lista, 0);
    std::vector<std::string> nazwy;
    for (const auto& e : lista)
        nazwy.push_back(Utf8Z1250(e.rekord.NazwaModu));
    EXPECT_EQ(nazwy, (std::vector<std::string>{"camaro", "Ćma", "lancer", "Łódź", "Mustang", "Ósemka", "usr",
                                               "Zebra", "Źrebak", "Żuk"}));
    SortujPojazdy(lista, 4); // reversed
    EXPECT_EQ(Utf8Z1250(lista.front().rekord.NazwaModu), "Żuk");
    EXPECT_EQ(Utf8Z1250(lista.back().rekord.NazwaModu), "camaro");
}
