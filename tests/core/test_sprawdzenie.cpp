/*
 * Tests SprawdzGre, which reads a game folder and returns a report whose findings each carry a
 * kind, a subject, a description and flags for a problem and a rebuild. Each test builds a
 * GraTestowa game and alters its archives, data files, history files or backups. It then filters
 * the report by kind with Rodzaju and checks the counts, the order and the wording. The mixed test
 * also checks that the check writes nothing, and that PrzywrocWpisyStock puts the stock lines back
 * so a second check finds no unexplained line.
 */
#include "common/Blad.h"
#include "common/Linie.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/SprawdzenieGry.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#include "support/Historia.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::GraTestowa;
using test::MagazynStock;
using test::ZapiszPlik;

// Returns pointers into r.ustalenia, so they stay valid only while r lives. The report's order is
// kept, which the tests rely on when they index the result.
std::vector<const TUstalenie*> Rodzaju(const TRaportGry& r, TRodzajUstalenia rodzaj) {
    std::vector<const TUstalenie*> w;
    for (const auto& u : r.ustalenia)
        if (u.rodzaj == rodzaj) w.push_back(&u);
    return w;
}

// The game's line of the vehicle in a data file replaced by a changed one, written as another tool
// would.
void ZmienWpis(const GraTestowa& g, TPlikDanych plik, const std::string& pojazd) {
    const std::string nazwa(NazwaPlikuGry(plik));
    auto linie = WczytajLinie(g.Gra() / "data" / nazwa);
    const int i = ZnajdzWpis(linie, plik, KluczWpisu(MagazynStock(), plik, pojazd));
    // An ASSERT in a void helper only returns from ZmienWpis. The calling test goes on, so a
    // vehicle without a line fails here and again in the later checks.
    ASSERT_GE(i, 0) << nazwa;
    // Appends one more field in the file's own separator: a space for handling.cfg and a comma
    // elsewhere. The line then no longer matches the stock one.
    linie[static_cast<std::size_t>(i)] += plik == TPlikDanych::HandlCfg ? " 9" : ",9";
    ZapiszPlik(g.Gra() / "data" / nazwa, ZlaczLinie(linie));
}

TEST(SprawdzenieGry, CzystaGraNieMaUwag) {
    GraTestowa g;
    const TRaportGry r = SprawdzGre(g.Gra(), MagazynStock());
    EXPECT_EQ(r.Problemy(), 0);
    // A clean game gives exactly four archive findings and nothing else. Each must read as fine
    // and must not ask for a rebuild.
    ASSERT_EQ(Rodzaju(r, TRodzajUstalenia::Archiwum).size(), 4u);
    for (const auto& u : r.ustalenia) {
        EXPECT_EQ(u.rodzaj, TRodzajUstalenia::Archiwum) << u.przedmiot << ": " << u.opis;
        EXPECT_FALSE(u.przebudowa) << u.przedmiot;
        EXPECT_NE(u.opis.find("w porządku"), std::string::npos) << u.opis;
    }
}

// The game after a bit of everything: an installed mod, a handling line changed by another tool, a
// history row whose backups were deleted, a stray backup, an other mod with one backup gone, and an
// archive whose data was shuffled by another tool.
TEST(SprawdzenieGry, ZnajdujeCoOdbiegaOdOryginaluIHistorii) {
    GraTestowa g;
    const auto przed = g.PlikiDanych();
    // handling.cfg and carcols.dat are changed for admiral with no history row, so they must come
    // back together as one unexplained finding. The vehicles.ide change for landstal is covered by
    // the history row added below.
    ZmienWpis(g, TPlikDanych::HandlCfg, "admiral");
    ZmienWpis(g, TPlikDanych::Carcols, "admiral");
    ZmienWpis(g, TPlikDanych::VehIde, "landstal");
    test::DopiszHistorie(g.Gra(), "Landstal GT", "landstal", 45000.5);
    // landstal keeps a backup while sultan's row gets none, which gives the missing-backup finding
    // whose subject names sultan.
    ZapiszPlik(g.Kopie() / "landstal.dff", "kopia");
    test::DopiszHistorie(g.Gra(), "Sultan RS", "sultan", 45001.5);
    // A backup that no history row names becomes the single ownerless-backup finding.
    ZapiszPlik(g.Kopie() / "sierota.txd", "nikt");
    UtworzModDat(g.Gra());
    // The mod lists two files, but only torso.dff gets a backup. So its missing-backup finding
    // must name ak47.dff alone.
    DopiszModDat(g.Gra(), "Bronie", {1, 1, 0, 0}, {"torso.dff", "ak47.dff"}, 45002.5);
    ZapiszPlik(g.Kopie() / "torso.dff", "kopia");
    test::TOpcjeArchiwum tasuj;
    tasuj.przetasuj = true;
    tasuj.martweSektory = 1;
    // gta_int.img is rewritten shuffled and with one dead sector. It is the only archive expected
    // to be a problem and to need a rebuild.
    test::ZapiszArchiwum(g.Gra() / "models" / "gta_int.img", test::PlikiTestowe(12), tasuj);
    const auto przedSprawdzeniem = g.PlikiDanych();

    const TRaportGry r = SprawdzGre(g.Gra(), MagazynStock());
    EXPECT_EQ(g.PlikiDanych(), przedSprawdzeniem); // reading only

    auto archiwa = Rodzaju(r, TRodzajUstalenia::Archiwum);
    ASSERT_EQ(archiwa.size(), 4u);
    for (const auto* u : archiwa) {
        const bool zly = u->przedmiot == "gta_int.img";
        EXPECT_EQ(u->problem, zly) << u->przedmiot;
        EXPECT_EQ(u->przebudowa, zly) << u->przedmiot;
    }
    // The third archive finding is gta_int.img, and its description must say that its entries are
    // out of order.
    EXPECT_NE(archiwa[2]->opis.find("poza kolejnością"), std::string::npos) << archiwa[2]->opis;

    auto niewyjasnione = Rodzaju(r, TRodzajUstalenia::WpisNiewyjasniony);
    ASSERT_EQ(niewyjasnione.size(), 1u);
    EXPECT_EQ(niewyjasnione[0]->pojazd, "admiral");
    EXPECT_EQ(niewyjasnione[0]->pliki,
              (std::vector<TPlikDanych>{TPlikDanych::HandlCfg, TPlikDanych::Carcols}));
    EXPECT_TRUE(niewyjasnione[0]->problem);
    auto wyjasnione = Rodzaju(r, TRodzajUstalenia::WpisWyjasniony);
    ASSERT_EQ(wyjasnione.size(), 1u);
    EXPECT_EQ(wyjasnione[0]->pojazd, "landstal");
    EXPECT_NE(wyjasnione[0]->opis.find("„Landstal GT”"), std::string::npos);
    EXPECT_FALSE(wyjasnione[0]->problem);

    auto brak = Rodzaju(r, TRodzajUstalenia::BrakKopii);
    ASSERT_EQ(brak.size(), 2u);
    EXPECT_NE(brak[0]->przedmiot.find("sultan"), std::string::npos);
    EXPECT_NE(brak[1]->opis.find("ak47.dff"), std::string::npos);
    EXPECT_EQ(brak[1]->opis.find("torso.dff"), std::string::npos);
    auto sieroty = Rodzaju(r, TRodzajUstalenia::KopiaBezWlasciciela);
    ASSERT_EQ(sieroty.size(), 1u);
    EXPECT_EQ(sieroty[0]->przedmiot, "wozo_backup\\sierota.txd");
    auto mody = Rodzaju(r, TRodzajUstalenia::WpisModu);
    ASSERT_EQ(mody.size(), 1u);
    // The mod's flags {1, 1, 0, 0} must come out as the two archive names, joined by a comma and a
    // space.
    EXPECT_NE(mody[0]->opis.find("gta3.img, player.img"), std::string::npos) << mody[0]->opis;
    // The total counts only findings flagged as problems. The explained landstal line and the
    // three sound archives are not among them.
    EXPECT_EQ(r.Problemy(), 5);
    // One sentence each.
    for (const auto& u : r.ustalenia) {
        EXPECT_EQ(u.opis.back(), '.') << u.opis;
        // A ". " inside a description must not be followed by a capital letter. Reading i + 2
        // stays in range, because the description ends with "." and not with ". ".
        for (std::size_t i = u.opis.find(". "); i != std::string::npos; i = u.opis.find(". ", i + 1))
            EXPECT_FALSE(u.opis[i + 2] >= 'A' && u.opis[i + 2] <= 'Z') << u.opis;
    }

    // Putting the stock lines back leaves the two files as the stock game has them.
    const auto zmienione =
        PrzywrocWpisyStock(g.Gra(), niewyjasnione[0]->pojazd, niewyjasnione[0]->pliki, MagazynStock());
    // Both changed files are reported as rewritten, and each must equal, byte for byte, its
    // content from before any change.
    EXPECT_EQ(zmienione.size(), 2u);
    EXPECT_EQ(g.Dane("handling.cfg"), przed.at("handling.cfg"));
    EXPECT_EQ(g.Dane("carcols.dat"), przed.at("carcols.dat"));
    EXPECT_TRUE(Rodzaju(SprawdzGre(g.Gra(), MagazynStock()), TRodzajUstalenia::WpisNiewyjasniony).empty());
}

TEST(SprawdzenieGry, BrakujacePlikiIZlaGra) {
    GraTestowa g;
    // One archive is removed, one is overwritten with text that is not an IMG archive, and one
    // data file is removed.
    fs::remove(g.Gra() / "models" / "cutscene.img");
    ZapiszPlik(g.Gra() / "models" / "player.img", "VER1 to nie to");
    fs::remove(g.Gra() / "data" / "carmods.dat");
    const TRaportGry r = SprawdzGre(g.Gra(), MagazynStock());
    auto archiwa = Rodzaju(r, TRodzajUstalenia::Archiwum);
    ASSERT_EQ(archiwa.size(), 4u);
    // The second and fourth archive findings carry these two faults, so the report lists the
    // archives in a fixed order.
    EXPECT_TRUE(archiwa[1]->problem);
    EXPECT_NE(archiwa[1]->opis.find("nie jest archiwum IMG"), std::string::npos);
    EXPECT_TRUE(archiwa[3]->problem);
    EXPECT_NE(archiwa[3]->opis.find("Brak archiwum"), std::string::npos);
    auto dane = Rodzaju(r, TRodzajUstalenia::PlikDanych);
    ASSERT_EQ(dane.size(), 1u);
    EXPECT_EQ(dane[0]->przedmiot, "data\\carmods.dat");
    // A file it cannot read is not taken for vehicles whose lines are gone.
    EXPECT_TRUE(Rodzaju(r, TRodzajUstalenia::WpisNiewyjasniony).empty());
    // A folder that does not exist makes SprawdzGre throw Blad instead of returning a report.
    EXPECT_THROW(SprawdzGre(g.Gra() / "nie ma", MagazynStock()), Blad);
}

} // namespace
} // namespace woz
