/*
 * Tests building history rows. WierszePojazdow reads the installed-vehicles history, drops older
 * records of the same vehicle, rewrites the file when it dropped any, and gives each row an icon
 * for whether a backup exists. WierszeModow reads the other-mods history. SortujWiersze,
 * ZnajdzWiersz and ZnakPoKliknieciu sort the rows, find a row by name and cycle the sort mark.
 */
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/WierszeHistorii.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

using test::TymczasowyFolder;

TEST(WierszeHistorii, DuplikatyPojazdowUsunieteIPlikPrzepisany) {
    TymczasowyFolder t;
    // Three records name landstal and only the last, D, survives. It comes after C, so the kept
    // row stands where the last record stood.
    ZapiszInstDat(t(), {{45000.25, "A", "landstal"},
                        {45001.0, "B", "landstal"},
                        {45002.0, "C", "cheetah"},
                        {45003.5, "D", "landstal"}});
    test::ZapiszPlik(t / "wozo_backup/landstal.dff", "kopia");
    auto w = WierszePojazdow(t());
    EXPECT_TRUE(w.przepisano);
    ASSERT_EQ(w.wiersze.size(), 2u);
    EXPECT_EQ(w.wiersze[0].nazwa, "C");
    EXPECT_EQ(w.wiersze[0].ikona, 1); // cheetah has no backup: cannot be uninstalled
    EXPECT_EQ(w.wiersze[1].nazwa, "D");
    // D gets icon 0 because wozo_backup holds landstal.dff.
    EXPECT_EQ(w.wiersze[1].ikona, 0);
    EXPECT_EQ(w.wiersze[1].data, "18.03.2023 12:00:00");
    EXPECT_EQ(CzytajInstDat(SciezkaInstDat(t())).rekordy.size(), 2u);
    // A second read finds no duplicates left, so nothing is rewritten.
    EXPECT_FALSE(WierszePojazdow(t()).przepisano);
    EXPECT_EQ(ZnajdzWiersz(w.wiersze, "D"), 1);
    // Finding a row by name is case-sensitive.
    EXPECT_EQ(ZnajdzWiersz(w.wiersze, "d"), -1);
}

TEST(WierszeHistorii, NazwaPojazduSpozaFolderuNieDoOdinstalowania) {
    TymczasowyFolder t;
    // The model name climbs out of the backup folder to reach x.dff. The row still gets icon 1,
    // although that file exists.
    ZapiszInstDat(t(), {{45000.0, "A", "..\\..\\x"}});
    test::ZapiszPlik(t / "x.dff", "nie kopia");
    EXPECT_EQ(WierszePojazdow(t()).wiersze.at(0).ikona, 1);
}

TEST(WierszeHistorii, InneModyISortowanieJakoTekst) {
    TymczasowyFolder t;
    UtworzModDat(t());
    std::vector<std::string> dziesiec(10, "a.dff"), dziewiec(9, "b.dff");
    DopiszModDat(t(), "beta", {1, 0, 0, 0}, dziesiec, 45000.0);
    DopiszModDat(t(), "Alfa", {1, 0, 0, 0}, dziewiec, 45001.0);
    // A mod with all flags zero and no files gives no row, so three records make two rows.
    DopiszModDat(t(), "pusty", {0, 0, 0, 0}, {}, 45002.0);
    auto w = WierszeModow(t()).wiersze;
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].trzecia, "10");
    EXPECT_EQ(w[1].pozycja, 10u + 48 + 240);
    SortujWiersze(w, 2, true);
    EXPECT_EQ(w[0].trzecia, "10"); // "10" < "9" as text
    SortujWiersze(w, 1, true);
    EXPECT_EQ(w[0].nazwa, "Alfa");
    SortujWiersze(w, 1, false);
    EXPECT_EQ(w[0].nazwa, "beta");
    // Clicking cycles the mark between ascending and descending; Brak is only a starting state.
    EXPECT_EQ(ZnakPoKliknieciu(TZnakSortowania::Brak), TZnakSortowania::Rosnaco);
    EXPECT_EQ(ZnakPoKliknieciu(TZnakSortowania::Rosnaco), TZnakSortowania::Malejaco);
    EXPECT_EQ(ZnakPoKliknieciu(TZnakSortowania::Malejaco), TZnakSortowania::Rosnaco);
}

} // namespace
} // namespace woz
