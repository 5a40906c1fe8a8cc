/*
 * Tests for the routine that writes mod files into the game's IMG archives. Each chosen archive is
 * searched in a fixed order, and each waiting, checked file is matched by name regardless of
 * letter case. The first archive that holds a name gets it. Old sectors are backed up under the
 * stored name in wozo_backup, and the routine reports progress, found entries and per-archive
 * slots. The tests also cover restoring from those backups, skipped entry names, archives that are
 * not VER2, and errors that must stop the run before anything is written.
 */
#include "common/Blad.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/ZamianaPlikow.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TPlikTestowy;
using test::TymczasowyFolder;

// One flag per game archive, in the order the results use: gta3, player, gta_int, cutscene; all
// four are chosen here.
constexpr std::array<bool, 4> kWszystkie = {true, true, true, true};

// Each test gets its own temporary game folder, with archives under models/, mod sources in their
// own subfolders and backups in wozo_backup.
class ZamianaPlikow : public ::testing::Test {
  protected:
    // Writes a well-formed archive under models/ holding the given entries in the given order.
    void Archiwum(const std::string& nazwa, const std::vector<TPlikTestowy>& pliki) {
        test::ZapiszArchiwum(t / ("models/" + nazwa), pliki);
    }
    std::string Czytaj(const std::string& nazwa) { return test::CzytajCalyPlik(t / ("models/" + nazwa)); }
    // Writes the source file and returns an item under that name; the folder argument lets two
    // mods carry files of the same name.
    TPlikDoWstawienia Mod(const std::string& nazwa, const std::string& dane,
                          const std::string& folder = "mod") {
        test::ZapiszPlik(t / (folder + "/" + nazwa), dane);
        return {nazwa, t / (folder + "/" + nazwa)};
    }
    // Returns an empty list when no backup folder was ever created, so a run that backed nothing
    // up compares equal to {}.
    std::vector<std::string> Kopie() {
        return fs::exists(t / "wozo_backup") ? test::PlikiWFolderze(t / "wozo_backup")
                                             : std::vector<std::string>{};
    }
    // Archives a test did not create are skipped, so each test can build only the ones it needs.
    void WszystkieSpojne() {
        for (auto n : kArchiwaGry) {
            if (!fs::exists(t / ("models/" + std::string(n)))) continue;
            EXPECT_TRUE(test::ArchiwumSpojne(Czytaj(std::string(n)))) << n;
        }
    }

    TymczasowyFolder t;
};

// wspolny.dff sits in both gta3 and gta_int, bron.dff is stored as Bron.dff, brak.dff is nowhere,
// and skora.txd's only match is in player.img.
TEST_F(ZamianaPlikow, KazdyPlikTrafiaDoPierwszegoArchiwumWKolejnosciSzukania) {
    Archiwum("gta3.img", {{"wspolny.dff", "G3"}, {"tylkog3.txd", "G3T"}, {"Bron.dff", "B"}});
    Archiwum("gta_int.img", {{"int.dff", "I"}, {"Wspolny.DFF", "GI"}});
    Archiwum("player.img", {{"skora.txd", "P"}});
    Archiwum("cutscene.img", {{"cut.dff", "C"}});
    const std::string gta3 = Czytaj("gta3.img"), gtaInt = Czytaj("gta_int.img"),
                      player = Czytaj("player.img");
    std::vector<TPlikDoWstawienia> pliki = {Mod("bron.dff", "nowa bron"), Mod("cut.dff", "nowy cut"),
                                            Mod("wspolny.dff", std::string(3000, 'w')), Mod("brak.dff", "?"),
                                            Mod("skora.txd", "nie")};
    // Unticked, this file must keep its Czeka state and leave its match in player.img untouched.
    pliki[4].zaznaczony = false;
    std::vector<std::string> postep;
    auto w = ZamienPliki(t(), pliki, kWszystkie, false, [&](const TPostep& p) {
        postep.push_back((p.etap == TEtap::Szukanie ? "s " : "w ") + std::string(p.archiwum) + " " +
                         std::to_string(p.zrobione) + "/" + std::to_string(p.razem));
    });

    // Traced: cutscene is searched first (cut.dff), then gta_int (Wspolny.DFF beats gta3's copy),
    // then gta3 (Bron.dff); each name is reported as the archive spells it.
    EXPECT_EQ(w.zamienione,
              (std::vector<std::string>{"cut.dff", "Wspolny.DFF", "Bron.dff"})); // in the order found
    // player.img is the only archive not written, because its one match belonged to the unticked
    // file.
    EXPECT_EQ(w.flagi, (std::array<bool, 4>{true, false, true, true}));
    ASSERT_EQ(w.znalezione.size(), 3u);
    EXPECT_EQ(w.znalezione[1].Archiwum, "gta_int.img");
    // IndeksListy points back into pliki: the matched source was pliki[2], the 3000-byte
    // wspolny.dff.
    EXPECT_EQ(w.znalezione[1].IndeksListy, 2);
    EXPECT_EQ(w.znalezione[1].PozycjaWpisu, 40);
    // Slots are indexed like the flags, and start/stop index znalezione: cutscene owns entry 0,
    // gta_int entry 1 and gta3 entry 2, while player.img has none, which gives -1.
    EXPECT_EQ(w.sloty[3].archiwum, "cutscene.img");
    EXPECT_EQ(w.sloty[3].start, 0);
    EXPECT_EQ(w.sloty[2].start, 1);
    EXPECT_EQ(w.sloty[0].stop, 2);
    EXPECT_EQ(w.sloty[1].start, -1);
    // One backup for each replaced entry: three replaced, three backups.
    EXPECT_EQ(w.kopie, 3);
    std::vector<TStanPliku> stany;
    for (const auto& p : pliki)
        stany.push_back(p.stan);
    EXPECT_EQ(stany,
              (std::vector<TStanPliku>{TStanPliku::Zamieniony, TStanPliku::Zamieniony, TStanPliku::Zamieniony,
                                       TStanPliku::NieZnaleziony, TStanPliku::Czeka}));

    // The new 3000 bytes replace the two-byte "GI" and are zero-padded to a whole sector.
    EXPECT_EQ(test::DaneWpisu(Czytaj("gta_int.img"), "Wspolny.DFF"),
              test::ZeraDoSektora(std::string(3000, 'w')));
    // The gta3 copy of the shared name stays byte for byte, because only the first archive found
    // gets a file.
    EXPECT_EQ(test::DaneWpisu(Czytaj("gta3.img"), "wspolny.dff"), test::DaneWpisu(gta3, "wspolny.dff"));
    EXPECT_EQ(test::DaneWpisu(Czytaj("gta3.img"), "Bron.dff"), test::ZeraDoSektora("nowa bron"));
    EXPECT_EQ(Czytaj("player.img"), player);
    WszystkieSpojne();
    // Backups under the stored names, holding the old sectors.
    EXPECT_EQ(Kopie(), (std::vector<std::string>{"Bron.dff", "Wspolny.DFF", "cut.dff"}));
    // The backup holds the entry's old sectors as they were read before the write.
    EXPECT_EQ(test::CzytajCalyPlik(t / "wozo_backup/Wspolny.DFF"), test::DaneWpisu(gtaInt, "Wspolny.DFF"));

    // The search starts with cutscene.img and the write phase ends with it; each report gives
    // done/total for that archive.
    EXPECT_EQ(postep.front(), "s cutscene.img 1/1");
    EXPECT_EQ(postep.back(), "w cutscene.img 1/1");
    // Search progress counts entries: gta3.img holds three, so it reaches 3/3.
    EXPECT_NE(std::find(postep.begin(), postep.end(), "s gta3.img 3/3"), postep.end());

    // Only checked items that are still waiting take part: a second run finds nothing.
    auto drugi = ZamienPliki(t(), pliki, kWszystkie, false);
    EXPECT_TRUE(drugi.znalezione.empty());
    EXPECT_EQ(pliki[4].stan, TStanPliku::Czeka);
}

TEST_F(ZamianaPlikow, WyszukiwanieKonczySieGdyWszystkoZnalezione) {
    Archiwum("gta3.img", {{"a.dff", "G"}});
    Archiwum("player.img", {{"tatuaz.txd", "P"}, {"a.dff", "P"}});
    Archiwum("gta_int.img", {{"x", "I"}});
    Archiwum("cutscene.img", {{"y", "C"}});
    const std::string gta3 = Czytaj("gta3.img");
    std::vector<TPlikDoWstawienia> pliki = {Mod("a.dff", "A"), Mod("TATUAZ.txd", "T")};
    // gta3.img is held by someone else: it must not even be opened.
    TWynikZamiany w;
    {
        // The archive is held open for reading while the run goes on; the run still succeeds
        // because the search stops once every file is found in player.img.
        TArchiwumImg zajete(t / "models/gta3.img", TArchiwumImg::Tryb::Odczyt);
        w = ZamienPliki(t(), pliki, kWszystkie, false);
    }
    // The order follows player.img's entries, and TATUAZ.txd matches tatuaz.txd regardless of
    // letter case.
    EXPECT_EQ(w.zamienione, (std::vector<std::string>{"tatuaz.txd", "a.dff"}));
    EXPECT_EQ(w.flagi, (std::array<bool, 4>{false, true, false, false}));
    // gta3 gets no slot because it was never searched.
    EXPECT_EQ(w.sloty[0].start, -1);
    EXPECT_EQ(test::DaneWpisu(Czytaj("player.img"), "tatuaz.txd"), test::ZeraDoSektora("T"));
    EXPECT_EQ(test::CzytajCalyPlik(t / "models/gta3.img"), gta3);
}

TEST_F(ZamianaPlikow, PierwszaKopiaZostajeAPrzywrocenieJaOddajeIUsuwa) {
    Archiwum("gta3.img", {{"bron.dff", std::string(2500, 'o')}, {"Bron.txd", "oryginal txd"}});
    const std::string oryginal = Czytaj("gta3.img");
    const std::array<bool, 4> tylkoGta3 = {true, false, false, false};
    std::vector<TPlikDoWstawienia> mod1 = {Mod("bron.dff", "mod 1", "m1"),
                                           Mod("bron.txd", "mod 1 txd", "m1")};
    std::vector<TPlikDoWstawienia> mod2 = {Mod("bron.dff", "mod 2", "m2")};
    // The first run backs up both originals.
    ZamienPliki(t(), mod1, tylkoGta3, false);
    auto w2 = ZamienPliki(t(), mod2, tylkoGta3, false);
    // A backup already exists for bron.dff, so the second run makes none and the original survives
    // in wozo_backup.
    EXPECT_EQ(w2.kopie, 0);
    EXPECT_EQ(test::DaneWpisu(Czytaj("gta3.img"), "bron.dff"), test::ZeraDoSektora("mod 2"));
    EXPECT_EQ(test::CzytajCalyPlik(t / "wozo_backup/bron.dff"), test::DaneWpisu(oryginal, "bron.dff"));

    // Restoring: the backups go back into the archive and are deleted; names without a backup drop out.
    auto doPrzywrocenia = PlikiDoPrzywrocenia(t(), {"bron.dff", "Bron.txd", "zniknal.dff", "../x.dff"});
    // zniknal.dff has no backup and ../x.dff is not a plain name; only the two backed-up names
    // remain.
    ASSERT_EQ(doPrzywrocenia.size(), 2u);
    EXPECT_EQ(doPrzywrocenia[1].zrodlo, t / "wozo_backup/Bron.txd");
    // The last argument selects restore mode: backups are consumed and deleted instead of new ones
    // being made.
    auto w = ZamienPliki(t(), doPrzywrocenia, tylkoGta3, true);
    EXPECT_EQ(w.zamienione, (std::vector<std::string>{"bron.dff", "Bron.txd"}));
    EXPECT_EQ(w.kopie, 0);
    EXPECT_TRUE(w.problemy.empty());
    const std::string po = Czytaj("gta3.img");
    EXPECT_EQ(test::DaneWpisu(po, "bron.dff"), test::DaneWpisu(oryginal, "bron.dff"));
    EXPECT_EQ(test::DaneWpisu(po, "Bron.txd"), test::DaneWpisu(oryginal, "Bron.txd"));
    EXPECT_TRUE(Kopie().empty());
    WszystkieSpojne();
}

TEST_F(ZamianaPlikow, NazwaWpisuNiebedacaNazwaPlikuJestPomijana) {
    // Two entry names carry a parent step or a path separator; as file names they could point
    // outside the backup folder.
    Archiwum("gta3.img", {{"..\\gta_sa.exe", "exe"}, {"a.dff", "A"}, {"b/c.dff", "C"}});
    const std::string przed = Czytaj("gta3.img");
    std::vector<TPlikDoWstawienia> pliki = {
        Mod("a.dff", "nowe a"), {"..\\gta_sa.exe", t / "mod/a.dff"}, {"b/c.dff", t / "mod/a.dff"}};
    auto w = ZamienPliki(t(), pliki, {true, false, false, false}, false);
    EXPECT_EQ(w.zamienione, (std::vector<std::string>{"a.dff"}));
    ASSERT_EQ(w.pominiete.size(), 2u);
    EXPECT_EQ(w.pominiete[0].nazwa, "..\\gta_sa.exe");
    // Skipped items get their own state and list, neither replaced nor reported missing.
    EXPECT_EQ(pliki[1].stan, TStanPliku::Pominiety);
    const std::string po = Czytaj("gta3.img");
    EXPECT_EQ(test::DaneWpisu(po, "..\\gta_sa.exe"), test::DaneWpisu(przed, "..\\gta_sa.exe"));
    EXPECT_EQ(test::DaneWpisu(po, "b/c.dff"), test::DaneWpisu(przed, "b/c.dff"));
    EXPECT_EQ(test::DaneWpisu(po, "a.dff"), test::ZeraDoSektora("nowe a"));
    EXPECT_EQ(Kopie(), (std::vector<std::string>{"a.dff"}));
    // No stray file appears beside the game folders, so nothing was written under the odd names.
    EXPECT_EQ(test::PlikiWFolderze(t()), (std::vector<std::string>{"mod", "models", "wozo_backup"}));
}

TEST_F(ZamianaPlikow, ArchiwumBezVer2PomijaneBezBledu) {
    // Plain text, not a VER2 archive: it is reported and left alone, and the run continues with
    // gta3.img.
    test::ZapiszPlik(t / "models/gta_int.img", "to nie jest archiwum");
    Archiwum("gta3.img", {{"a.dff", "A"}});
    std::vector<TPlikDoWstawienia> pliki = {Mod("a.dff", "nowe")};
    auto w = ZamienPliki(t(), pliki, {true, false, true, false}, false);
    EXPECT_EQ(w.bezVer2, (std::vector<std::string>{"gta_int.img"}));
    EXPECT_EQ(w.zamienione, (std::vector<std::string>{"a.dff"}));
    EXPECT_EQ(test::CzytajCalyPlik(t / "models/gta_int.img"), "to nie jest archiwum");
}

TEST_F(ZamianaPlikow, BladWyszukiwaniaZatrzymujeZanimCokolwiekZapisano) {
    Archiwum("gta3.img", {{"a.dff", "A"}});
    auto uszkodzone = test::ZbudujArchiwum({{"p.txd", "P"}});
    // Damages entry 0 of player.img so that reading it fails during the search.
    test::UstawWpis(uszkodzone, 0, 1, 9);
    test::ZapiszPlik(t / "models/player.img", uszkodzone);
    const std::string gta3 = Czytaj("gta3.img");
    std::vector<TPlikDoWstawienia> pliki = {Mod("a.dff", "nowe")};
    try {
        ZamienPliki(t(), pliki, {true, true, false, false}, false);
        FAIL() << "a damaged archive must stop the run";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Archiwum jest uszkodzone");
    }
    // The search over every chosen archive ends before any write, so gta3.img is untouched and no
    // backup exists.
    EXPECT_EQ(Czytaj("gta3.img"), gta3);
    EXPECT_EQ(Czytaj("player.img"), uszkodzone);
    EXPECT_TRUE(Kopie().empty());
    // A missing chosen archive stops the run the same way.
    fs::remove(t / "models/player.img");
    EXPECT_THROW(ZamienPliki(t(), pliki, {true, true, false, false}, false), Blad);
    EXPECT_EQ(Czytaj("gta3.img"), gta3);
}

// Time is shown as minutes and seconds with the seconds truncated; hours are dropped, so 3,675,000
// ms = 61:15 shows as "01:15".
TEST(CzasOperacji, MinutyISekundyBezGodzin) {
    using std::chrono::milliseconds;
    EXPECT_EQ(CzasOperacjiTekst(milliseconds(75'000)), "01:15");
    EXPECT_EQ(CzasOperacjiTekst(milliseconds(5'999)), "00:05");
    EXPECT_EQ(CzasOperacjiTekst(milliseconds(0)), "00:00");
    EXPECT_EQ(CzasOperacjiTekst(milliseconds(3'675'000)), "01:15");
}

} // namespace
} // namespace woz
