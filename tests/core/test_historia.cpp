/*
 * Tests for the two history files in the game folder's wozo_backup. inst.dat is a flat run of
 * 56-byte records, each holding a date, a mod name and a vehicle name. mod.dat has a 10-byte
 * header of signature and record count, followed by records of 48 fixed bytes plus 24 bytes per
 * backed-up file name. The tests write records, read them back and pin the bytes at fixed offsets.
 * They also cover missing, empty, cut and foreign files, the rule for duplicate vehicles, the
 * installed-vehicle table built from backups, and rewriting mod.dat after backups are removed.
 */
#include "common/Blad.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

TEST(HistoriaInst, ZapisIOdczyt) {
    TymczasowyFolder t;
    ZapiszInstDat(
        t(), {{45000.123456789, std::string(35, 'm'), "abcdefghijklmnop"}, {45001.5, "Mod B", "landstal"}});
    const std::string dane = CzytajCalyPlik(t / "wozo_backup/inst.dat");
    // Two records of 56 bytes each.
    ASSERT_EQ(dane.size(), 112u);
    EXPECT_EQ(dane.substr(0, 8),
              std::string("\xe7\xa6\x5b\xf3\x03\xf9\xe5\x40", 8)); // the date, little-endian
    EXPECT_EQ(dane.substr(8, 30), std::string(30, 'm'));           // a full field has no terminator
    // Only 14 of the 16 letters are kept, and bytes 52 to 55 of the record are zero.
    EXPECT_EQ(dane.substr(38, 14), "abcdefghijklmn");
    EXPECT_EQ(dane.substr(52, 4), std::string(4, '\0'));
    auto o = CzytajInstDat(SciezkaInstDat(t()));
    ASSERT_EQ(o.rekordy.size(), 2u);
    // The size is a whole number of records, so nothing is flagged as cut.
    EXPECT_FALSE(o.niepelny);
    EXPECT_EQ(o.rekordy[0].czas, 45000.123456789); // kept to the bit
    EXPECT_EQ(o.rekordy[1].NazwaGTA, "landstal");
    // A missing or empty file gives no records and no exception.
    EXPECT_TRUE(CzytajInstDat(t / "brak.dat").rekordy.empty());
    ZapiszPlik(t / "zero.dat", "");
    EXPECT_TRUE(CzytajInstDat(t / "zero.dat").rekordy.empty());
}

// ZasadaDuplikatow keeps only the last record of each vehicle name and leaves the survivors in
// their input order: cheetah's B, then landstal's D.
TEST(HistoriaInst, ZasadaDuplikatowIZapisDokladny) {
    TymczasowyFolder t;
    const std::vector<TRekordInst> r = {{45000.1, "A", "landstal"},
                                        {45000.2, "B", "cheetah"},
                                        {45000.3, "C", "landstal"},
                                        {45000.4, "D", "landstal"}};
    auto z = ZasadaDuplikatow(r);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].NazwaModu, "B");
    EXPECT_EQ(z[1].NazwaModu, "D");
    ZapiszInstDat(t(), z);
    EXPECT_EQ(CzytajInstDat(SciezkaInstDat(t())).rekordy, z);
    // Writing an empty list leaves a zero-length file rather than no file.
    ZapiszInstDat(t(), {});
    EXPECT_EQ(fs::file_size(t / "wozo_backup/inst.dat"), 0u);
}

// The vehicle list's table: a row's state is 1 when the backup folder holds the vehicle's model or
// texture (names in any case), else 2; a row whose vehicle is no plain file name never has one.
TEST(HistoriaInst, TabelaZainstalowanychWedlugKopii) {
    TymczasowyFolder t;
    ZapiszInstDat(t(), {{1, "A", "sultan"},
                        {2, "B", "infernus"},
                        {3, "C", "bullet"},
                        {4, "D", "turismo"},
                        {5, "E", "../sultan"},
                        {6, "F", "dff"},
                        {7, "G", "elegy"}});
    for (const char* plik :
         {"sultan.dff", "INFERNUS.TXD", "Bullet.Dff", "turismo.ifp", ".dff", "elegy.dff.old"})
        ZapiszPlik(t / "wozo_backup" / plik, "k");
    // A subfolder inside the backup folder must not disturb the scan.
    fs::create_directories(t / "wozo_backup/sub");
    std::string dane = CzytajCalyPlik(t / "wozo_backup/inst.dat");
    ZapiszPlik(t / "wozo_backup/inst.dat", dane + "niepelny"); // cut inside an eighth record
    const auto o = WczytajZainstPoj(t());
    EXPECT_TRUE(o.niepelny);
    ASSERT_EQ(o.tabela.size(), 7u);
    const int stany[] = {1, 1, 1, 2, 2, 2, 2};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(o.tabela[i].Stan, stany[i]) << o.tabela[i].NazwaGTA;
        // Rows keep the record order, mods A to G.
        EXPECT_EQ(o.tabela[i].NazwaModu, std::string(1, static_cast<char>('A' + i)));
    }
    // A game folder without history gives an empty table.
    EXPECT_TRUE(WczytajZainstPoj(t / "brak").tabela.empty());
}

// UtworzModDat creates wozo_backup and a header of signature plus a zero count, and only when no
// mod.dat exists yet.
TEST(HistoriaMod, PierwszyStartTworzyNaglowek) {
    TymczasowyFolder t;
    UtworzModDat(t / "gra");
    EXPECT_EQ(CzytajCalyPlik(t / "gra/wozo_backup/mod.dat"), std::string("wozo_bm\0\0\0", 10));
    ZapiszPlik(t / "gra/wozo_backup/mod.dat", "inny");
    UtworzModDat(t / "gra"); // an existing file is left alone
    EXPECT_EQ(CzytajCalyPlik(t / "gra/wozo_backup/mod.dat"), "inny");
    EXPECT_TRUE(CzytajModDat(t / "gra").rekordy.empty()); // wrong signature: no records
}

TEST(HistoriaMod, TrzyDopisaneWKolejnosci) {
    TymczasowyFolder t;
    UtworzModDat(t());
    DopiszModDat(t(), "Bron", {1, 0, 0, 0}, {"m4.dff", "m4.txd"}, 45000.0);
    DopiszModDat(t(), std::string(31, 'x'), {0, 1, 0, 1}, {"torso.dff"}, 45001.0);
    DopiszModDat(t(), "Pusty", {0, 0, 0, 0}, {}, 45002.0);
    const std::string dane = CzytajCalyPlik(t / "wozo_backup/mod.dat");
    // Three fixed parts and three names in all: two, one and none.
    EXPECT_EQ(dane.size(), 10u + 48 + 48 + 48 + 24 * 3);
    // Each append updates the record count kept in the header.
    EXPECT_EQ(dane[8], 3);
    auto o = CzytajModDat(t());
    ASSERT_EQ(o.rekordy.size(), 3u);
    EXPECT_EQ(o.rekordy[0].pliki, (std::vector<std::string>{"m4.dff", "m4.txd"}));
    // A 31-character mod name is cut to 30.
    EXPECT_EQ(o.rekordy[1].NazwaModu, std::string(30, 'x'));
    EXPECT_EQ(o.rekordy[1].wArchiwum[3], 1);
    // pozycja is the record's byte offset: the 10-byte header, then the first record's 48 fixed
    // bytes and its two 24-byte names.
    EXPECT_EQ(o.rekordy[1].pozycja, 10u + 48 + 48);
    EXPECT_EQ(o.rekordy[2].czas, 45002.0);

    // The bytes of the second record, pinned where the file format puts them (not where the reader
    // happens to look): name 0-29, date 32, archive flags 40-43, name count 44, names from 48.
    EXPECT_EQ(dane.substr(0, 10), std::string("wozo_bm\0\x03\0", 10));
    // The second record is its 48 fixed bytes plus one 24-byte name.
    const std::string r = dane.substr(10 + 48 + 48, 48 + 24);
    EXPECT_EQ(r.substr(0, 30), std::string(30, 'x'));
    EXPECT_EQ(r.substr(32, 8), std::string("\0\0\0\0\x20\xf9\xe5\x40", 8)); // 45001.0
    // One byte per archive flag, in the order given.
    EXPECT_EQ(r.substr(40, 4), std::string("\0\x01\0\x01", 4));
    // The name count is a 32-bit little-endian number.
    EXPECT_EQ(r.substr(44, 4), std::string("\x01\0\0\0", 4));
    // Each file name is padded with zeros to 24 bytes.
    EXPECT_EQ(r.substr(48, 24), std::string("torso.dff") + std::string(15, '\0'));
}

// ZapiszModDat rewrites the records found at the given positions. It keeps only names whose backup
// file still exists in wozo_backup, drops records left with no names, and shortens the file to
// what remains.
TEST(HistoriaMod, PrzepisanieUsuwaNazwyBezKopii) {
    TymczasowyFolder t;
    UtworzModDat(t());
    DopiszModDat(t(), "A", {1, 0, 0, 0}, {"m4.dff", "m4.txd"}, 1);
    DopiszModDat(t(), "B", {1, 0, 0, 0}, {"m4.dff"}, 2);
    DopiszModDat(t(), "C", {1, 0, 0, 0}, {"ak47.dff"}, 3);
    ZapiszPlik(t / "wozo_backup/m4.txd", "kopia");
    ZapiszPlik(t / "wozo_backup/ak47.dff", "kopia");
    auto o = CzytajModDat(t());
    // m4.dff's backup was put back and deleted: A keeps m4.txd, B (only m4.dff) is dropped.
    ZapiszModDat(t(), {o.rekordy[0].pozycja, o.rekordy[1].pozycja, o.rekordy[2].pozycja});
    auto n = CzytajModDat(t());
    ASSERT_EQ(n.rekordy.size(), 2u);
    EXPECT_EQ(n.rekordy[0].pliki, std::vector<std::string>{"m4.txd"});
    EXPECT_EQ(n.rekordy[1].NazwaModu, "C");
    EXPECT_EQ(CzytajCalyPlik(t / "wozo_backup/mod.dat").size(), 10u + 2 * (48 + 24)); // nothing left behind
}

TEST(HistoriaMod, UcietyPlikDajeCaleRekordy) {
    TymczasowyFolder t;
    UtworzModDat(t());
    DopiszModDat(t(), "A", {1, 0, 0, 0}, {"a.dff"}, 1);
    DopiszModDat(t(), "B", {1, 0, 0, 0}, {"b.dff"}, 2);
    std::string dane = CzytajCalyPlik(t / "wozo_backup/mod.dat");
    // Losing 10 bytes cuts into the last record. The reader returns only the whole records and
    // flags the file as cut.
    ZapiszPlik(t / "wozo_backup/mod.dat", dane.substr(0, dane.size() - 10));
    auto o = CzytajModDat(t());
    EXPECT_TRUE(o.niepelny);
    EXPECT_EQ(o.rekordy.size(), 1u);
    fs::remove(t / "wozo_backup/mod.dat");
    // DopiszModDat only appends to an existing file; with mod.dat gone it throws Blad.
    EXPECT_THROW(DopiszModDat(t(), "X", {}, {"x"}, 3), Blad);
}

} // namespace
} // namespace woz
