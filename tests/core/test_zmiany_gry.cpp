// Single changes to the game outside a run (trying an entry, putting stock lines back, a rebuild)
// wait for a pending journal: its undo would later put its old lines and entry offsets back over them.
#include "common/Blad.h"
#include "core/install/Przebieg.h"
#include "core/install/SprawdzenieGry.h"
#include "core/install/ZmianyGry.h"
#include "support/GraTestowa.h"

#include <gtest/gtest.h>

#include <functional>

namespace woz {
namespace {

namespace fs = std::filesystem;

TEST(ZmianyGry, CzekajaNaNaprawePrzerwanegoPrzebiegu) {
    test::GraTestowa g;
    const TMagazynDanych& m = test::MagazynStock();
    const std::string linia = test::ModLandstala().handl;
    TDziennik d;
    d.rodzaj = "instalacja";
    d.opis = "instalacja modu „Landstal GT” na pojazd landstal";
    DodajPlikDoDziennika(d, g.Gra(), "data\\handling.cfg");
    { TPrzebieg p(g.Gra(), d); } // left behind, as by a run that was killed
    const auto przed = g.PlikiDanych();
    const std::string archiwum = test::CzytajCalyPlik(g.Gta3());
    const std::pair<const char*, std::function<void()>> zmiany[] = {
        {"test wpisu", [&] { TestujWpisWGrze(g.Gra(), "handling.cfg", "landstal", linia, m); }},
        {"oryginalne wpisy", [&] { PrzywrocWpisyStock(g.Gra(), "cheetah", {TPlikDanych::HandlCfg}, m); }},
        {"przebudowa", [&] { PrzebudujArchiwumGry(g.Gra(), g.Gta3()); }},
    };
    for (const auto& [co, zmiana] : zmiany) {
        try {
            zmiana();
            ADD_FAILURE() << co << ": written over a pending journal";
        } catch (const Blad& b) {
            EXPECT_NE(b.Powod().find("przerwana"), std::string::npos) << co << ": " << b.what();
        }
    }
    EXPECT_EQ(g.PlikiDanych(), przed);
    EXPECT_EQ(test::CzytajCalyPlik(g.Gta3()), archiwum);

    CofnijPrzerwany(g.Gra());
    EXPECT_EQ(TestujWpisWGrze(g.Gra(), "handling.cfg", "landstal", linia, m), " - handling.cfg");
    EXPECT_EQ(WpisWPliku(g.Gra() / "data" / "handling.cfg", TPlikDanych::HandlCfg, "landstal", m), linia);
    EXPECT_NO_THROW(PrzebudujArchiwumGry(g.Gra(), g.Gta3()));
}

} // namespace
} // namespace woz
