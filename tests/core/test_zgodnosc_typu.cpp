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

TEST(ZgodnoscTypu, Tabela) {
    const struct {
        const char *mod, *cel;
        bool niezgodne;
    } pary[] = {// Same kind: no question.
                {"car", "car", false},
                {"car", "mtruck", false},
                {"mtruck", "car", false},
                {"bike", "bike", false},
                {"heli", "heli", false},
                {"boat", "boat", false},
                // A car onto a motorbike, a boat, a plane or a helicopter, and the way back.
                {"car", "bike", true},
                {"car", "boat", true},
                {"car", "plane", true},
                {"car", "heli", true},
                {"bike", "car", true},
                {"boat", "car", true},
                // Kinds that look alike still differ in how the game drives them.
                {"plane", "heli", true},
                {"bike", "bmx", true},
                {"car", "quad", true},
                {"car", "trailer", true},
                {"train", "car", true},
                // Unknown on either side: nothing to warn about.
                {"?", "boat", false},
                {"car", "?", false},
                {"?", "?", false}};
    for (const auto& p : pary)
        EXPECT_EQ(TypyNiezgodne(Typ(p.mod), Typ(p.cel)), p.niezgodne) << p.mod << " -> " << p.cel;
}

TEST(ZgodnoscTypu, KodySpozaTabeliSaNieznane) {
    EXPECT_FALSE(TypyNiezgodne(10, 0));
    EXPECT_FALSE(TypyNiezgodne(0, -7));
    EXPECT_EQ(RodzajPojazdu(10), std::string_view());
    EXPECT_EQ(RodzajPojazdu(3), std::string_view("łódź"));
    // Every code of the file's vocabulary has a name to ask with.
    for (int t = 0; t < static_cast<int>(TypyPoj.size()); ++t)
        EXPECT_FALSE(RodzajPojazdu(t).empty()) << t;
}
