/*
 * Tests for opening, reading and changing version-2 IMG archives. Such an archive has an 8-byte
 * header of "VER2" and a 32-bit entry count, then 32-byte entries, each a sector offset, a size
 * field and a 24-byte name, and data in 2048-byte sectors. Archives are built in memory with the
 * support helpers, written to a temporary folder and opened through TArchiwumImg for reading or
 * for reading and writing. The bytes afterwards are compared with what was expected, and
 * ArchiwumSpojne checks that entries and data still agree. The tests cover refusals that leave the
 * file unchanged, the size field as the game reads it, lookups regardless of letter case, backups,
 * replacements appended at the end, exclusive opening, and the space report.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/RaportArchiwum.h"
#include "platform/PlikWylaczny.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <cctype>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;
using Tryb = TArchiwumImg::Tryb;

// Only the 8-byte header with the given count, and no entries.
std::string Naglowek(std::int32_t liczba) {
    std::string a("VER2", 4);
    ZapiszI32(a, 4, liczba);
    return a;
}

// GoogleTest allows only letters, digits and underscores in parameter names, so every other
// character becomes '_'.
std::string NazwaTestu(std::string opis) {
    for (char& c : opis)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return opis;
}

// ---- opening and checking ----

struct TZleArchiwum {
    const char* opis;
    std::string bajty;
    const char* blad; // the refusal's operation text; nullptr: opens as a foreign file (Ver2() false)
};

class OtwarcieArchiwum : public ::testing::TestWithParam<TZleArchiwum> {};

// Each file is tried in both modes. Either it opens as a non-VER2 file whose lookups throw, or the
// constructor throws Blad with the expected operation text and a reason containing "bez zmian".
// The file's bytes must stay the same afterwards.
TEST_P(OtwarcieArchiwum, ObceIUszkodzoneNicNieZmieniaja) {
    TymczasowyFolder t;
    const auto& c = GetParam();
    test::ZapiszPlik(t / "gta3.img", c.bajty);
    for (auto tryb : {Tryb::Odczyt, Tryb::OdczytZapis}) {
        if (!c.blad) {
            TArchiwumImg a(t / "gta3.img", tryb);
            EXPECT_FALSE(a.Ver2());
            EXPECT_THROW(a.Znajdz("a.dff"), Blad);
        } else {
            try {
                TArchiwumImg a(t / "gta3.img", tryb);
                ADD_FAILURE() << c.opis << ": opened";
            } catch (const Blad& b) {
                EXPECT_EQ(b.Operacja(), c.blad) << c.opis;
                EXPECT_NE(b.Powod().find("bez zmian"), std::string::npos) << b.what();
            }
        }
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), c.bajty);
}

std::string WpisPozaKoncem() {
    auto a = test::ZbudujArchiwum({{"a.dff", "x"}, {"b.dff", "y"}});
    // Header with directory, a and b fill sectors 0 to 2, so sector 3 lies past the end.
    test::UstawWpis(a, 1, 3, 1); // sector 3 of a 3-sector file
    return a;
}

// Short or non-VER2 bytes open as foreign files. A negative count is refused as damage. So is a
// count of 100, whose directory needs 8 + 3200 bytes in a 2048-byte file, and so is an entry past
// the end.
INSTANTIATE_TEST_SUITE_P(
    Img, OtwarcieArchiwum,
    ::testing::Values(TZleArchiwum{"empty", "", nullptr}, TZleArchiwum{"short", "VER", nullptr},
                      TZleArchiwum{"lower-case magic", "ver2" + std::string(2044, '\0'), nullptr},
                      TZleArchiwum{"version 1 (no header)", std::string(4096, 'd'), nullptr},
                      TZleArchiwum{"negative count", Naglowek(-1) + std::string(2040, '\0'),
                                   "Archiwum jest uszkodzone"},
                      TZleArchiwum{"directory past the end", Naglowek(100) + std::string(2040, '\0'),
                                   "Archiwum jest uszkodzone"},
                      TZleArchiwum{"entry past the end", WpisPozaKoncem(), "Archiwum jest uszkodzone"}),
    [](const auto& info) { return NazwaTestu(info.param.opis); });

TEST(ArchiwumImg, OstatniSektorBezDopelnieniaCzytaSieJakZera) {
    TymczasowyFolder t;
    auto a = test::ZbudujArchiwum({{"a.dff", "abc"}});
    // The remaining 2096 bytes leave only 48 bytes of the data sector.
    a.resize(a.size() - 2000); // some tools leave the last sector's padding out
    test::ZapiszPlik(t / "gta3.img", a);
    test::ZapiszPlik(t / "nowy.dff", "n");
    {
        TArchiwumImg arch(t / "gta3.img", Tryb::OdczytZapis);
        auto p = arch.Znajdz("a.dff");
        ASSERT_TRUE(p);
        arch.Wyciagnij(*p, t / "a.dff");
        arch.Zamien(*p, t / "nowy.dff"); // pads the archive to whole sectors first
    }                                    // held exclusively until closed
    // Extraction gives the whole sector, with the missing bytes as zeros.
    EXPECT_EQ(test::CzytajCalyPlik(t / "a.dff"), test::ZeraDoSektora("abc"));
    EXPECT_TRUE(test::ArchiwumSpojne(t / "gta3.img"));
}

TEST(ArchiwumImg, Od2GBOdmawiaBezZmian) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "abc"}});
    // kGranicaArchiwum is the 2 GiB limit named in the comment.
    fs::resize_file(t / "gta3.img", kGranicaArchiwum); // sparse: dead space up to 2 GiB
    try {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        FAIL() << "opened";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Archiwum ma 2 GB lub więcej");
    }
    // The refusal leaves the size unchanged.
    EXPECT_EQ(fs::file_size(t / "gta3.img"), kGranicaArchiwum);
    // Just below the limit it opens, but nothing may take it to 2 GiB.
    fs::resize_file(t / "gta3.img", kGranicaArchiwum - 4096);
    test::ZapiszPlik(t / "a.dff", std::string(4097, 'n'));
    TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
    // The 4097-byte file needs three sectors, 6144 bytes, but only 4096 bytes remain below the
    // limit, so the replacement throws.
    EXPECT_THROW(a.Zamien(*a.Znajdz("a.dff"), t / "a.dff"), Blad);
    EXPECT_EQ(a.Rozmiar(), kGranicaArchiwum - 4096);
    // The size and entry 0's offset, sector 1, are unchanged.
    EXPECT_EQ(a.Wpis(0).offset, 1u);
}

// ---- the size field as the game reads it ----

// Some archive tools fill the size field's second half (the size in the archive), which the game
// reads instead of the first whenever it is not zero. rowne.dff: both halves 2; rozne.dff: first
// half 7 (past the file's end), second half 1.
std::string ZDwiemaPolowkami() {
    auto a = test::ZbudujArchiwum(
        {{"rowne.dff", std::string(3000, 'r')}, {"rozne.dff", "d"}, {"zwykly.dff", "z"}});
    // The low 16 bits are the first half and the high 16 bits the second half. rowne.dff's 3000
    // bytes take 2 sectors.
    ZapiszU32(a, kNaglowekImg + 4, 2u | (2u << 16));
    ZapiszU32(a, kNaglowekImg + 32 + 4, 7u | (1u << 16));
    return a;
}

// The whole 32-bit size field of the entry at indeks.
std::uint32_t PoleRozmiaru(const std::string& a, int indeks) {
    return CzytajU32(a, kNaglowekImg + 32 * static_cast<std::size_t>(indeks) + 4);
}

TEST(ArchiwumImg, RozmiarWpisuCzytanyJakGraWKazdymOdczycie) {
    TymczasowyFolder t;
    const std::string przed = ZDwiemaPolowkami();
    test::ZapiszPlik(t / "gta3.img", przed);
    {
        TArchiwumImg a(t / "gta3.img", Tryb::Odczyt);
        std::vector<std::uint32_t> rozmiary;
        a.Przejdz([&](const TWpisImg& w) {
            rozmiary.push_back(w.rozmiar);
            return true;
        });
        // Przejdz reports the size the game would use: rowne 2, rozne 1 from its non-zero second
        // half, and zwykly 1.
        EXPECT_EQ(rozmiary, (std::vector<std::uint32_t>{2, 1, 1}));
        const auto rozne = a.Znajdz("rozne.dff");
        ASSERT_TRUE(rozne);
        // One sector, so backup and extraction read only rozne.dff's real data.
        EXPECT_EQ(rozne->RozmiarDanych, 2048);
        EXPECT_TRUE(a.ZapiszKopie(*rozne, t / "rozne.dff"));
        a.Wyciagnij(*a.Znajdz("rowne.dff"), t / "rowne.dff");
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "rozne.dff"), test::ZeraDoSektora("d"));
    EXPECT_EQ(test::CzytajCalyPlik(t / "rowne.dff"), test::ZeraDoSektora(std::string(3000, 'r')));

    const auto r = RaportArchiwum(t / "gta3.img");
    EXPECT_TRUE(r.usterka.empty()) << r.usterka;
    EXPECT_EQ(r.martweMiejsce, 0u);
    EXPECT_EQ(r.wpisyNieWKolejnosci, 0);
    // The report reads sizes the same way, so it finds no fault and no dead space.
    EXPECT_EQ(r.rozmiarPoPrzebudowie, przed.size());

    // A replacement writes the size in the first half and zero in the second, one entry or a batch.
    test::ZapiszPlik(t / "n.dff", std::string(5000, 'n'));
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        a.Zamien(*a.Znajdz("rozne.dff"), t / "n.dff");
        a.ZamienWiele({{*a.Znajdz("rowne.dff"), t / "n.dff"}});
    }
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    // 5000 bytes take 3 sectors; the second half is now zero, so the field is just 3.
    EXPECT_EQ(PoleRozmiaru(po, 0), 3u);
    EXPECT_EQ(PoleRozmiaru(po, 1), 3u);
    EXPECT_EQ(test::DaneWpisu(po, "rozne.dff"), test::ZeraDoSektora(std::string(5000, 'n')));
    EXPECT_TRUE(test::ArchiwumSpojne(po));
}

// A batch rewrites only its own entries, however far apart, and leaves those between untouched.
TEST(ArchiwumImg, ZamianaWieluZmieniaTylkoSwojeWpisy) {
    TymczasowyFolder t;
    auto pliki = test::PlikiTestowe(50);
    auto przed = test::ZbudujArchiwum(pliki);
    // Entry 20's non-zero second half must survive the batch; the loop below checks it with the
    // other untouched entries.
    ZapiszU32(przed, kNaglowekImg + 32 * 20 + 4, 1u | (1u << 16)); // a second half kept as it is
    test::ZapiszPlik(t / "gta3.img", przed);
    test::ZapiszPlik(t / "n.dff", "n");
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        a.ZamienWiele({{*a.Znajdz("plik0040.dff"), t / "n.dff"}, {*a.Znajdz("plik0003.dff"), t / "n.dff"}});
    }
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    // kat is the end of the 50-entry directory. Everything from there to the old end must be byte
    // for byte the same, because new data is only appended.
    const std::size_t kat = kNaglowekImg + 32 * 50;
    for (int i = 0; i < 50; ++i) {
        if (i == 3 || i == 40) continue;
        EXPECT_EQ(po.substr(kNaglowekImg + 32 * static_cast<std::size_t>(i), 32),
                  przed.substr(kNaglowekImg + 32 * static_cast<std::size_t>(i), 32))
            << i;
    }
    EXPECT_EQ(po.substr(kat, przed.size() - kat), przed.substr(kat));
    EXPECT_EQ(test::DaneWpisu(po, "plik0003.dff"), test::ZeraDoSektora("n"));
    EXPECT_EQ(test::DaneWpisu(po, "plik0040.dff"), test::ZeraDoSektora("n"));
}

// ---- walking and finding ----

TEST(ArchiwumImg, ZnajdujeBezWzgleduNaWielkoscLiterPierwszyWpis) {
    TymczasowyFolder t;
    // The 24-character name fills its field exactly.
    const std::string nazwa24 = "abcdefghijklmnopqrstuvwx"; // fills its field: no terminating zero
    test::ZapiszArchiwum(t / "gta3.img", {{"Landstal.dff", "L1"},
                                          {nazwa24, "24"},
                                          {"landstal.DFF", "L2"},
                                          {"\xA3\xD3\x44\xAF.txd", "pl"}}); // ŁÓDŻ.txd in Windows-1250
    TArchiwumImg a(t / "gta3.img", Tryb::Odczyt);
    ASSERT_TRUE(a.Ver2());
    EXPECT_EQ(a.LiczbaWpisow(), 4);

    auto p = a.Znajdz("landstal.dff");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Nazwa, "Landstal.dff"); // stored case kept, and the first of two
    EXPECT_EQ(p->Archiwum, "gta3.img");
    // The first entry sits right after the 8-byte header, and its data starts at sector 1.
    EXPECT_EQ(p->PozycjaWpisu, 8);
    EXPECT_EQ(p->PozycjaDanych, 2048);
    EXPECT_EQ(p->RozmiarDanych, 2048);
    auto q = a.Znajdz(nazwa24);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Nazwa, nazwa24);
    // The second entry sits 32 bytes further on.
    EXPECT_EQ(q->PozycjaWpisu, 40);
    auto pl = a.Znajdz("\xB3\xF3\x64\xBF.TXD"); // łódż.TXD
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->PozycjaWpisu, 8 + 3 * 32);
    // The name must match whole: no extension is filled in, and an empty name finds nothing.
    EXPECT_FALSE(a.Znajdz("landstal"));
    EXPECT_FALSE(a.Znajdz(""));

    std::vector<std::string> odwiedzone;
    a.Przejdz([&](const TWpisImg& w) {
        odwiedzone.push_back(w.nazwa);
        // Przejdz stops as soon as the callback returns false, and indeks counts from 0.
        return w.indeks < 1; // stop after the second
    });
    EXPECT_EQ(odwiedzone, (std::vector<std::string>{"Landstal.dff", nazwa24}));
}

// Many names in one walk find exactly what a walk per name finds: the first entry of a name in any
// letter case, a name asked for twice, names found nowhere.
TEST(ArchiwumImg, ZnajdzWieleJakZnajdzDlaKazdejNazwy) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"Landstal.dff", "L1"},
                                          {"b.txd", "B"},
                                          {"landstal.DFF", "L2"},
                                          {"\xA3\xD3\x44\xAF.txd", "pl"},
                                          {"", "pusta"}});
    TArchiwumImg a(t / "gta3.img", Tryb::Odczyt);
    const std::vector<std::string> nazwy = {
        "LANDSTAL.dff", "\xB3\xF3\x64\xBF.TXD", "brak.dff", "B.TXD", "landstal.dff", "landstal", ""};
    const auto wiele = a.ZnajdzWiele(nazwy);
    ASSERT_EQ(wiele.size(), nazwy.size());
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        SCOPED_TRACE(nazwy[i]);
        const auto jeden = a.Znajdz(nazwy[i]);
        ASSERT_EQ(wiele[i].has_value(), jeden.has_value());
        if (!jeden) continue;
        EXPECT_EQ(wiele[i]->Nazwa, jeden->Nazwa);
        EXPECT_EQ(wiele[i]->Archiwum, jeden->Archiwum);
        EXPECT_EQ(wiele[i]->PozycjaWpisu, jeden->PozycjaWpisu);
        EXPECT_EQ(wiele[i]->PozycjaDanych, jeden->PozycjaDanych);
        EXPECT_EQ(wiele[i]->RozmiarDanych, jeden->RozmiarDanych);
    }
    EXPECT_EQ(wiele[0]->PozycjaWpisu, 8);
    EXPECT_EQ(wiele[4]->PozycjaWpisu, 8);
    EXPECT_FALSE(wiele[2]);
    // No names give an empty result.
    EXPECT_TRUE(a.ZnajdzWiele({}).empty());
}

// A batch found in one walk and written at once leaves the same bytes as the files found and
// replaced one at a time, in the same order.
TEST(ArchiwumImg, ZamianaPaczkaTakaSamaJakPoJednym) {
    TymczasowyFolder t;
    auto pliki = test::PlikiTestowe(40);
    // Shuffled data with one dead sector per entry and 5 tail bytes, so the appended offsets
    // depend on rounding up the end.
    test::ZapiszArchiwum(t / "paczka.img", pliki, {.przetasuj = true, .martweSektory = 1, .ogon = 5});
    fs::copy_file(t / "paczka.img", t / "po_jednym.img");
    std::vector<std::string> nazwy;
    std::vector<fs::path> zrodla;
    // Odd indices use the stored name and even ones upper-case it, so both paths must ignore case.
    for (int i : {30, 2, 17, 39, 0, 21}) {
        nazwy.push_back(i % 2 ? pliki[static_cast<std::size_t>(i)].nazwa
                              : WielkieLitery1250(pliki[static_cast<std::size_t>(i)].nazwa));
        zrodla.push_back(t / ("nowy" + std::to_string(i) + ".dff"));
        test::ZapiszPlik(zrodla.back(),
                         std::string(static_cast<std::size_t>(i) * 300 + 1, static_cast<char>('a' + i % 26)));
    }
    {
        TArchiwumImg a(t / "paczka.img", Tryb::OdczytZapis);
        const auto wpisy = a.ZnajdzWiele(nazwy);
        std::vector<TZamiana> zamiany;
        for (std::size_t i = 0; i < nazwy.size(); ++i)
            zamiany.push_back({*wpisy[i], zrodla[i]});
        a.ZamienWiele(zamiany);
    }
    {
        TArchiwumImg a(t / "po_jednym.img", Tryb::OdczytZapis);
        for (std::size_t i = 0; i < nazwy.size(); ++i)
            a.Zamien(*a.Znajdz(nazwy[i]), zrodla[i]);
    }
    const std::string paczka = test::CzytajCalyPlik(t / "paczka.img");
    EXPECT_EQ(paczka, test::CzytajCalyPlik(t / "po_jednym.img"));
    EXPECT_TRUE(test::ArchiwumSpojne(paczka));
    // Trace: 17*300+1 = 5101 bytes of 'a'+17, which is 'r'.
    EXPECT_EQ(test::DaneWpisu(paczka, pliki[17].nazwa), test::ZeraDoSektora(std::string(17 * 300 + 1, 'r')));
}

// ---- backups ----

TEST(ArchiwumImg, KopiaToDokladneSektoryITylkoPierwsza) {
    TymczasowyFolder t;
    const std::string dane(3000, 'm');
    test::ZapiszArchiwum(t / "gta3.img", {{"Landstal.dff", dane}, {"pusty.txd", ""}});
    fs::create_directories(t / "wozo_backup");
    TArchiwumImg a(t / "gta3.img", Tryb::Odczyt);

    auto kopia = SciezkaKopii(t(), "Landstal.dff");
    ASSERT_TRUE(kopia);
    EXPECT_TRUE(a.ZapiszKopie(*a.Znajdz("landstal.dff"), *kopia));
    EXPECT_EQ(test::CzytajCalyPlik(t / "wozo_backup/Landstal.dff"), test::ZeraDoSektora(dane));
    EXPECT_TRUE(a.ZapiszKopie(*a.Znajdz("pusty.txd"), t / "wozo_backup/pusty.txd"));
    EXPECT_EQ(fs::file_size(t / "wozo_backup/pusty.txd"), 0u);

    // An existing backup, in any letter case, is never overwritten.
    test::ZapiszPlik(t / "wozo_backup/Landstal.dff", "pierwsza");
    // An existing backup under any letter case makes ZapiszKopie return false and write nothing,
    // so no second file appears.
    EXPECT_FALSE(a.ZapiszKopie(*a.Znajdz("landstal.dff"), t / "wozo_backup/LANDSTAL.DFF"));
    EXPECT_EQ(test::CzytajCalyPlik(t / "wozo_backup/Landstal.dff"), "pierwsza");
    EXPECT_EQ(test::PlikiWFolderze(t / "wozo_backup"),
              (std::vector<std::string>{"Landstal.dff", "pusty.txd"}));

    // A name that is not a plain file name never becomes a path.
    for (const char* zla : {"..\\gta_sa.exe", "../x.dff", "a/b.dff", "c:x.dff", "", "..", "a\x01.dff"})
        EXPECT_FALSE(SciezkaKopii(t(), zla)) << zla;
}

// ---- replacement ----

struct TPrzypadekZamiany {
    std::size_t ogon;      // bytes after the last whole sector of the archive
    std::size_t dlugosc;   // of the replacement file
    std::uint32_t sektory; // its size in the entry
};

class ZamianaJednego : public ::testing::TestWithParam<TPrzypadekZamiany> {};

// One replacement rounds the archive up to whole sectors with zeros and appends the new data, also
// rounded up to whole sectors. It changes only that entry's offset and size and keeps the name
// field, garbage included. It returns the bytes added. Trace with a 5-byte tail: 6149 bytes,
// rounded to 8192, plus two sectors gives 12288.
TEST_P(ZamianaJednego, DopisujeNaKoncuIZmieniaTylkoOffsetIRozmiar) {
    TymczasowyFolder t;
    const auto& c = GetParam();
    auto przed = test::ZbudujArchiwum({{"a.dff", "stare a"}, {"b.txd", "stare b"}}, {.ogon = c.ogon});
    przed[kNaglowekImg + 32 + 8 + 6] =
        'Z'; // garbage after b.txd's terminating zero: kept by a single replacement
    test::ZapiszPlik(t / "gta3.img", przed);
    std::string nowe(c.dlugosc, 'n');
    if (!nowe.empty()) nowe.back() = 'k';
    test::ZapiszPlik(t / "nowe.txd", nowe);

    std::uint64_t dopisane = 0;
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        dopisane = a.Zamien(*a.Znajdz("B.TXD"), t / "nowe.txd");
    }
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");

    // koniec is where the new data starts: the old size rounded up to a whole sector.
    const std::uint64_t koniec = ZaokraglijDoSektora(przed.size());
    EXPECT_EQ(po.size(), koniec + std::uint64_t{c.sektory} * kSektor);
    EXPECT_EQ(dopisane, po.size() - przed.size());
    // The header and entry a, bytes 0 to 39, are unchanged.
    EXPECT_EQ(po.substr(0, przed.size() - c.ogon).substr(0, 40), przed.substr(0, 40)); // header, entry a
    EXPECT_EQ(po.substr(48, 24), przed.substr(48, 24)); // name field untouched, garbage and all
    EXPECT_EQ(po.substr(2048, przed.size() - c.ogon - 2048),
              przed.substr(2048, przed.size() - c.ogon - 2048));
    // The rounding gap is filled with zeros.
    EXPECT_EQ(po.substr(przed.size(), koniec - przed.size()), std::string(koniec - przed.size(), '\0'));
    const auto b = test::WpisyArchiwum(po)[1];
    EXPECT_EQ(b.offset, koniec / kSektor);
    EXPECT_EQ(b.rozmiar, c.sektory);
    EXPECT_EQ(po.substr(b.PoczatekDanych(), b.DlugoscDanych()), test::ZeraDoSektora(nowe));
    EXPECT_TRUE(test::ArchiwumSpojne(po));
}

// Cases: exactly 2 sectors, one byte over at 3 sectors, an empty file taking no sectors but still
// pointing at koniec, a 5-byte tail, and a tail one byte short of a sector.
INSTANTIATE_TEST_SUITE_P(Img, ZamianaJednego,
                         ::testing::Values(TPrzypadekZamiany{0, 4096, 2}, TPrzypadekZamiany{0, 4097, 3},
                                           TPrzypadekZamiany{0, 0, 0}, TPrzypadekZamiany{5, 4096, 2},
                                           TPrzypadekZamiany{2047, 1, 1}),
                         [](const auto& info) {
                             return "ogon" + std::to_string(info.param.ogon) + "_plik" +
                                    std::to_string(info.param.dlugosc);
                         });

// A batch appends its files in the order given, c's 5000 bytes in 3 sectors and then a's 2048
// bytes in 1, and writes each entry whole, so a's name field is rewritten without the garbage.
TEST(ArchiwumImg, ZamianaWieluDopisujePoKoleiIPrzepisujeCaleWpisy) {
    TymczasowyFolder t;
    auto przed = test::ZbudujArchiwum({{"a.dff", "A"}, {"b.dff", "B"}, {"c.dff", "C"}}, {.ogon = 100});
    przed[kNaglowekImg + 8 + 6] = 'Z'; // garbage after a.dff's terminator: a batch writes the name field anew
    test::ZapiszPlik(t / "gta3.img", przed);
    test::ZapiszPlik(t / "m/c.dff", std::string(5000, 'c'));
    test::ZapiszPlik(t / "m/a.dff", std::string(2048, 'a'));
    std::vector<std::int64_t> postep;
    std::uint64_t dopisane = 0;
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        dopisane = a.ZamienWiele({{*a.Znajdz("c.dff"), t / "m/c.dff"}, {*a.Znajdz("a.dff"), t / "m/a.dff"}},
                                 [&](const TPostep& p) { postep.push_back(p.zrobione * 10 + p.razem); });
    }
    EXPECT_EQ(postep, (std::vector<std::int64_t>{12, 22}));
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    EXPECT_TRUE(test::ArchiwumSpojne(po));
    const auto w = test::WpisyArchiwum(po);
    const std::uint32_t koniec = static_cast<std::uint32_t>(ZaokraglijDoSektora(przed.size()) / kSektor);
    EXPECT_EQ(w[2].offset, koniec); // in the order given
    EXPECT_EQ(w[2].rozmiar, 3u);
    EXPECT_EQ(w[0].offset, koniec + 3);
    EXPECT_EQ(w[0].rozmiar, 1u);
    EXPECT_EQ(po.substr(8 + 8, 24), std::string("a.dff") + std::string(19, '\0'));
    EXPECT_EQ(test::DaneWpisu(po, "b.dff"), test::DaneWpisu(przed, "b.dff"));
    EXPECT_EQ(test::DaneWpisu(po, "c.dff"), test::ZeraDoSektora(std::string(5000, 'c')));
    EXPECT_EQ(test::DaneWpisu(po, "a.dff"), std::string(2048, 'a'));
    EXPECT_EQ(dopisane, po.size() - przed.size());
    // 4 sectors plus 100 tail bytes round to 5 sectors; then 3 + 1 new sectors follow.
    EXPECT_EQ(po.size(), (koniec + 4) * kSektor);
}

// Every refusal must leave the archive byte for byte as it was.
TEST(ArchiwumImg, OdmowyZamianyNicNieZapisuja) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}, {"b.dff", "B"}});
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    test::ZapiszPlik(t / "b.dff", "b");
    // 65,536 sectors: the game would read the size as 0.
    test::ZapiszPlik(t / "duzy.dff", "");
    fs::resize_file(t / "duzy.dff", 65536 * kSektor);
    test::ZapiszPlik(t / "prawie.dff", "");
    // 65535 sectors plus one byte rounds up to 65536 sectors as well.
    fs::resize_file(t / "prawie.dff", 65535 * kSektor + 1);
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        const auto pa = *a.Znajdz("a.dff");
        const auto pb = *a.Znajdz("b.dff");
        for (const char* duzy : {"duzy.dff", "prawie.dff"}) {
            try {
                // The first pair is fine, but the oversized second one stops the whole batch
                // before anything is written.
                a.ZamienWiele({{pb, t / "b.dff"}, {pa, t / duzy}});
                ADD_FAILURE() << duzy;
            } catch (const Blad& b) {
                EXPECT_EQ(b.Operacja(), "Plik jest za duży, by wstawić go do archiwum");
                EXPECT_NE(b.Powod().find("16-bitow"), std::string::npos);
            }
        }
        EXPECT_THROW(a.Zamien(pa, t / "brak.dff"), Blad);
        // A record that no longer names the entry at its position (the archive changed meanwhile).
        TPlikWImg obcy = pa;
        obcy.Nazwa = "inny.dff";
        EXPECT_THROW(a.Zamien(obcy, t / "b.dff"), Blad);
        obcy = pa;
        // There are only two entries, so this position lies past the directory.
        obcy.PozycjaWpisu = 8 + 32 * 2;
        EXPECT_THROW(a.Zamien(obcy, t / "b.dff"), Blad);
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
}

TEST(ArchiwumImg, DaneSaNaDyskuZanimWpisNaNieWskaze) {
    // The second source cannot be opened midway: the first file's data is already appended, but no
    // entry may point at anything new, so the archive is as sound as before.
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}, {"b.dff", "B"}});
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    test::ZapiszPlik(t / "a.dff", std::string(3000, 'a'));
    test::ZapiszPlik(t / "b.dff", "b");
    {
        TArchiwumImg a(t / "gta3.img", Tryb::OdczytZapis);
        // b.dff is held exclusively, so the batch cannot open it after appending a.dff's data.
        TPlikWylaczny zajety(t / "b.dff", TPlikWylaczny::Tryb::Odczyt);
        EXPECT_THROW(a.ZamienWiele({{*a.Znajdz("a.dff"), t / "a.dff"}, {*a.Znajdz("b.dff"), t / "b.dff"}}),
                     Blad);
    }
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    EXPECT_TRUE(test::ArchiwumSpojne(po));
    EXPECT_EQ(po.substr(0, przed.size()), przed); // every entry unchanged
    EXPECT_GT(po.size(), przed.size());           // the orphaned data is dead space
}

// An open archive is held exclusively. A second open in either mode is refused with "Plik jest
// używany", and so is the report, until the first handle closes. A missing file throws.
TEST(ArchiwumImg, DrugieOtwarcieJestOdrzucone) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}});
    {
        TArchiwumImg a(t / "gta3.img", Tryb::Odczyt);
        for (auto tryb : {Tryb::Odczyt, Tryb::OdczytZapis}) {
            try {
                TArchiwumImg b(t / "gta3.img", tryb);
                ADD_FAILURE() << "a second open must be refused";
            } catch (const Blad& b) {
                EXPECT_EQ(b.Operacja(), "Plik jest używany");
            }
        }
        EXPECT_THROW(RaportArchiwum(t / "gta3.img"), Blad);
    }
    TArchiwumImg znowu(t / "gta3.img", Tryb::OdczytZapis); // released when closed
    EXPECT_TRUE(znowu.Ver2());
    EXPECT_THROW(TArchiwumImg(t / "brak.img", Tryb::Odczyt), Blad);
}

// ---- report ----

TEST(RaportArchiwum, MartweMiejsceKolejnoscIWpisyPozaPlikiem) {
    TymczasowyFolder t;
    const auto pliki = test::PlikiTestowe(40);
    test::ZapiszArchiwum(t / "ulozone.img", pliki);
    auto r = RaportArchiwum(t / "ulozone.img");
    EXPECT_TRUE(r.ver2);
    EXPECT_EQ(r.liczbaWpisow, 40);
    EXPECT_EQ(r.martweMiejsce, 0u);
    EXPECT_EQ(r.wpisyNieWKolejnosci, 0);
    EXPECT_FALSE(r.przebudowaZalecana);
    EXPECT_EQ(r.rozmiarPoPrzebudowie, r.rozmiarPliku);
    EXPECT_TRUE(r.usterka.empty());

    // One dead sector before each entry's data: every entry leaves a gap before the next.
    test::ZapiszArchiwum(t / "dziury.img", pliki, {.martweSektory = 1});
    r = RaportArchiwum(t / "dziury.img");
    EXPECT_EQ(r.martweMiejsce, 40 * kSektor);
    EXPECT_EQ(r.wpisyNieWKolejnosci, 39);
    EXPECT_TRUE(r.przebudowaZalecana);
    // A rebuild would drop exactly the 40 dead sectors.
    EXPECT_EQ(r.rozmiarPoPrzebudowie, r.rozmiarPliku - 40 * kSektor);

    // A replaced entry: its old data is dead, it and its predecessor are out of order.
    auto a = test::ZbudujArchiwum({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    a += test::ZeraDoSektora("nowe b");
    // b's new data is sector 4, after a, b and c in sectors 1 to 3, so old sector 2 is dead.
    test::UstawWpis(a, 1, 4, 1);
    test::ZapiszPlik(t / "zamienione.img", a);
    r = RaportArchiwum(t / "zamienione.img");
    EXPECT_EQ(r.martweMiejsce, kSektor);
    EXPECT_EQ(r.wpisyNieWKolejnosci, 2);
    EXPECT_EQ(r.wpisyPozaPlikiem, 0);

    // c now claims sectors 5 and 6 of a 5-sector file, so it counts as outside the file. The
    // report names a fault and recommends no rebuild.
    test::UstawWpis(a, 2, 5, 2);
    test::ZapiszPlik(t / "uszkodzone.img", a);
    r = RaportArchiwum(t / "uszkodzone.img");
    EXPECT_EQ(r.wpisyPozaPlikiem, 1);
    EXPECT_FALSE(r.usterka.empty());
    EXPECT_FALSE(r.przebudowaZalecana);

    test::ZapiszPlik(t / "obcy.img", "to nie archiwum");
    // Bytes that are no archive give ver2 false rather than an exception.
    EXPECT_FALSE(RaportArchiwum(t / "obcy.img").ver2);
}

} // namespace
} // namespace woz
