/*
 * Tests splitting and joining lines of vehicles.ide and handling.cfg. PodzielVehIde splits a
 * vehicles.ide line into at most fifteen fields on commas and tabs, and NastepnePole takes one
 * field off the front. ZlaczVehIde writes the fields back with fixed separators that split again
 * to the same fields. For handling.cfg, PodzielHandlCfg splits on blanks into at most 36 values,
 * and ZlaczHandlCfg joins them with padding. Each value is then checked against the kind that
 * RodzajWartosciHandlCfg gives for its column.
 */
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/VehIde.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

// A full vehicles.ide line with fifteen fields, used by both the split test and the round-trip
// test.
const char* kHustler = "545, hustler, hustler, car, HUSTLER, HUSTLER, null, normal, 4,0, 0, -1, 0.8, 0.9, 0";

TEST(VehIde, PodzialNaPietnasciePol) {
    struct Przypadek {
        std::string wpis;
        TPolaVehIde pola;
    };
    const Przypadek przypadki[] = {
        {kHustler,
         {"545", "hustler", "hustler", "car", "HUSTLER", "HUSTLER", "null", "normal", "4", "0", "0", "-1",
          "0.8", "0.9", "0"}},
        // Tabs alone separate like commas; a space before a comma stays in the field.
        {"545\thustler\thustler ,car", {"545", "hustler", "hustler ", "car"}},
        // A tab before a comma ends the value, and that comma then gives an empty field.
        {"545\t, hustler", {"545", "", "hustler"}},
        // Ten fields: the five further values stay empty.
        {"1,2,3,4,5,6,7,8,9,10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // Seventeen fields: the last two are dropped.
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
        {"", {}},
        // Bytes outside ASCII are kept as they are.
        {"600, \xB9\xE6, x", {"600", "\xB9\xE6", "x"}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PodzielVehIde(p.wpis), p.pola) << p.wpis;
}

TEST(VehIde, NastepnePoleZdejmujePoleZPrzodu) {
    std::string reszta = "545, \thustler,x";
    // The separators after a field, here a comma, a space and a tab, are taken off with it, so the
    // rest starts at the next value.
    EXPECT_EQ(NastepnePole(reszta), "545");
    EXPECT_EQ(reszta, "hustler,x");
    EXPECT_EQ(NastepnePole(reszta), "hustler");
    // Taking the last field leaves the rest empty.
    EXPECT_EQ(NastepnePole(reszta), "x");
    EXPECT_EQ(reszta, "");
}

TEST(VehIde, ZapisZSeparatoramiIPowrot) {
    TPolaVehIde pola = PodzielVehIde(kHustler);
    std::string linia = ZlaczVehIde(pola);
    // The separators differ per column: some have one tab, some two, one has no space, and the
    // last two values are joined by two tabs with no comma. The exact text is checked, and
    // splitting it below must give the same fields.
    EXPECT_EQ(
        linia,
        "545, \thustler, \thustler, \tcar, \tHUSTLER, \tHUSTLER, \tnull,\tnormal, \t4, \t0,\t0,\t\t-1, 0.8, "
        "0.9\t\t0");
    EXPECT_EQ(PodzielVehIde(linia), pola);
    // ModelZWpisuVehIde returns the second field. That holds when tabs alone separate the fields,
    // as in the emperor line.
    EXPECT_EQ(ModelZWpisuVehIde(linia), "hustler");
    EXPECT_EQ(ModelZWpisuVehIde("585,\temperor\t\temperor, \tcar"), "emperor");
}

TEST(HandlCfg, PodzialIZapis) {
    const std::string wpis =
        "HUSTLER 1700.0 4000.0 2.5 0.0 0.0 -0.07 75 0.85 0.75 0.45 3 160.0 52.0 10.0 R P 18.0 0.50 0 "
        "33.0 0.48 0.2 0.0 0.00 -0.10 0.5 0.7 0.18 0.45 20000 2000 0 2 1 0";
    auto w = PodzielHandlCfg(wpis);
    // The line has 36 blank-separated values. Column 15 holds R and column 16 holds P, the columns
    // RodzajWartosciHandlCfg gives the kinds Naped and Silnik.
    ASSERT_EQ(w.size(), 36u);
    EXPECT_EQ(w[0], "HUSTLER");
    EXPECT_EQ(w[15], "R");
    EXPECT_EQ(w[16], "P");
    EXPECT_EQ(w[35], "0");
    std::string tabami = wpis;
    for (char& c : tabami)
        if (c == ' ') c = '\t';
    // Tabs split exactly as spaces do.
    EXPECT_EQ(PodzielHandlCfg(tabami), w);

    std::string linia = ZlaczHandlCfg(w);
    // ZlaczHandlCfg pads the values with spaces and tabs into fixed columns, and its output must
    // split back to the same 36 values.
    EXPECT_TRUE(linia.starts_with(
        "HUSTLER      1700.0    4000.0   2.5    0.0 0.0  -0.07  75  0.85 0.75 0.45   \t 3 "));
    EXPECT_TRUE(linia.ends_with(" \t  \t 0 \t 2  1 \t 0"));
    EXPECT_EQ(PodzielHandlCfg(linia), w);

    EXPECT_EQ(PodzielHandlCfg(" A B"), (std::vector<std::string>{"", "A", "B"})); // a leading blank shifts
    // Values past the 36th are dropped.
    EXPECT_EQ(PodzielHandlCfg(wpis + " X Y").size(), 36u);
    // Joining a list much shorter than a full line still splits back to the same two values.
    EXPECT_EQ(PodzielHandlCfg(ZlaczHandlCfg({"A", "1"})), (std::vector<std::string>{"A", "1"}));
    // The identifier is the text before the first blank, or the whole line when it has none.
    EXPECT_EQ(IdentyfikatorHandlCfg("BLADE\t     1500.0"), "BLADE");
    EXPECT_EQ(IdentyfikatorHandlCfg("BLADE"), "BLADE");
}

TEST(HandlCfg, PoprawnaWartosc) {
    struct Przypadek {
        std::string tekst;
        TRodzajWartosci rodzaj;
        bool dobra;
    };
    using R = TRodzajWartosci;
    // Liczba accepts digits with an optional leading minus and inner dots or minus signs, as in
    // "1.2.3" and "5-". It rejects a dot at either end or right after the minus, an empty text,
    // letters and spaces. Naped takes R, F, 4 and FR in capitals only, Silnik takes P, D and E,
    // and Dowolna accepts even an empty text.
    const Przypadek przypadki[] = {
        {"-0.07", R::Liczba, true}, {"0", R::Liczba, true},     {"20000", R::Liczba, true},
        {"1.2.3", R::Liczba, true}, {"5-", R::Liczba, true},    {".5", R::Liczba, false},
        {"5.", R::Liczba, false},   {"-.5", R::Liczba, false},  {"-", R::Liczba, false},
        {"", R::Liczba, false},     {"4fff", R::Liczba, false}, {"1 0", R::Liczba, false},
        {"R", R::Naped, true},      {"F", R::Naped, true},      {"4", R::Naped, true},
        {"FR", R::Naped, true},     {"r", R::Naped, false},     {"P", R::Silnik, true},
        {"D", R::Silnik, true},     {"E", R::Silnik, true},     {"R", R::Silnik, false},
        {"", R::Dowolna, true},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PoprawnaWartosc(p.tekst, p.rodzaj), p.dobra) << p.tekst;
    // Column 0, the identifier, takes any value; column 31 must be a number.
    EXPECT_EQ(RodzajWartosciHandlCfg(0), R::Dowolna);
    EXPECT_EQ(RodzajWartosciHandlCfg(15), R::Naped);
    EXPECT_EQ(RodzajWartosciHandlCfg(16), R::Silnik);
    EXPECT_EQ(RodzajWartosciHandlCfg(31), R::Liczba);
}

} // namespace
} // namespace woz
