// Which mod an installation over a stock vehicle would replace, by the vehicle history.
#include "core/install/ModNaPojezdzie.h"
#include "support/Historia.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

TEST(ModNaPojezdzie, OstatniWpisPojazduRozstrzyga) {
    const std::vector<TRekordInst> h = {{45000.1, "Stary", "elegy"},
                                        {45000.2, "Sultan RS", "sultan"},
                                        {45000.3, "Elegy GT", "elegy"},
                                        {45000.4, "Inny", "cheetah"}};
    struct P {
        const char *pojazd, *mod, *oczekiwany; // nullptr: no warning
    };
    for (auto p : {P{"elegy", "Sultan RS", "Elegy GT"}, // the newest record over elegy, not the older one
                   P{"ELEGY", "Sultan RS", "Elegy GT"}, // vehicle names in any case
                   P{"elegy", "Elegy GT", nullptr},     // the mod itself: a reinstallation
                   P{"elegy", "elegy gt", "Elegy GT"},  // mod names compare exactly
                   P{"infernus", "Sultan RS", nullptr}, // nothing installed there
                   P{"sultan", "Elegy GT", "Sultan RS"}}) {
        const auto r = InnyModNaPojezdzie(h, p.pojazd, p.mod);
        if (!p.oczekiwany) {
            EXPECT_FALSE(r) << p.pojazd << " " << p.mod;
        } else {
            ASSERT_TRUE(r) << p.pojazd << " " << p.mod;
            EXPECT_EQ(r->NazwaModu, p.oczekiwany);
        }
    }
}

TEST(ModNaPojezdzie, ZPlikuHistoriiGry) {
    test::TymczasowyFolder t;
    EXPECT_FALSE(InnyModNaPojezdzie(t(), "elegy", "Mod")); // no history yet
    test::DopiszHistorie(t(), "Elegy GT", "elegy", 45000.5);
    const auto r = InnyModNaPojezdzie(t(), "elegy", "Sultan RS");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->NazwaModu, "Elegy GT");
    EXPECT_EQ(r->czas, 45000.5);
}

} // namespace
} // namespace woz
