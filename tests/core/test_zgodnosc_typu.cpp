// Which stock vehicles a vehicle mod may be installed over without a question.
#include "core/gamedata/VehIde.h"
#include "core/library/ZgodnoscTypu.h"

#include <gtest/gtest.h>

#include <string>

using namespace woz;

namespace {
// The codes by their vehicles.ide names, so the table reads like the file.
int Typ(std::string_view nazwa) {
    if (nazwa == "?") return -1;
    for (std::size_t i = 0; i < TypyPoj.size(); ++i)
        if (TypyPoj[i] == nazwa) return static_cast<int>(i);
    ADD_FAILURE() << "no type " << nazwa;
    return -1;
}
} // namespace

struct TParaTypow {
    const char *mod, *cel;
    bool niezgodne;
};

class ZgodnoscTypu : public ::testing::TestWithParam<TParaTypow> {};

TEST_P(ZgodnoscTypu, Tabela) {
    const auto& p = GetParam();
    EXPECT_EQ(TypyNiezgodne(Typ(p.mod), Typ(p.cel)), p.niezgodne) << p.mod << " -> " << p.cel;
}

INSTANTIATE_TEST_SUITE_P(
    Pary, ZgodnoscTypu,
    ::testing::Values(
        // Same kind: no question.
        TParaTypow{"car", "car", false}, TParaTypow{"car", "mtruck", false},
        TParaTypow{"mtruck", "car", false}, TParaTypow{"bike", "bike", false},
        TParaTypow{"heli", "heli", false}, TParaTypow{"boat", "boat", false},
        // A car onto a motorbike, a boat, a plane or a helicopter, and the way back.
        TParaTypow{"car", "bike", true}, TParaTypow{"car", "boat", true}, TParaTypow{"car", "plane", true},
        TParaTypow{"car", "heli", true}, TParaTypow{"bike", "car", true}, TParaTypow{"boat", "car", true},
        // Kinds that look alike still differ in how the game drives them.
        TParaTypow{"plane", "heli", true}, TParaTypow{"bike", "bmx", true}, TParaTypow{"car", "quad", true},
        TParaTypow{"car", "trailer", true}, TParaTypow{"train", "car", true},
        // Unknown on either side: nothing to warn about.
        TParaTypow{"?", "boat", false}, TParaTypow{"car", "?", false}, TParaTypow{"?", "?", false}));

TEST(ZgodnoscTypu, KodySpozaTabeliSaNieznane) {
    EXPECT_FALSE(TypyNiezgodne(10, 0));
    EXPECT_FALSE(TypyNiezgodne(0, -7));
    EXPECT_EQ(RodzajPojazdu(10), std::string_view());
    EXPECT_EQ(RodzajPojazdu(3), std::string_view("łódź"));
    // Every code of the file's vocabulary has a name to ask with.
    for (int t = 0; t < static_cast<int>(TypyPoj.size()); ++t)
        EXPECT_FALSE(RodzajPojazdu(t).empty()) << t;
}
