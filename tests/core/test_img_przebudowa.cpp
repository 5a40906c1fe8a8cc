#include "common/Blad.h"
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/Przebudowa.h"
#include "core/img/RaportArchiwum.h"
#include "platform/ProcesZPlikiem.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <exception>
#include <thread>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

// Every entry keeps its name, size and data, in directory order right after the padded directory.
void SprawdzPrzebudowane(const std::string& przed, const std::string& po) {
    ASSERT_TRUE(test::ArchiwumSpojne(po));
    const auto wp = test::WpisyArchiwum(przed), wn = test::WpisyArchiwum(po);
    ASSERT_EQ(wp.size(), wn.size());
    std::uint64_t sektor = PoczatekObszaruDanych(static_cast<std::int32_t>(wn.size())) / kSektor;
    for (std::size_t i = 0; i < wn.size(); ++i) {
        EXPECT_EQ(wn[i].nazwa, wp[i].nazwa);
        EXPECT_EQ(wn[i].rozmiar, wp[i].rozmiar);
        EXPECT_EQ(wn[i].offset, sektor) << i;
        EXPECT_EQ(po.substr(wn[i].PoczatekDanych(), wn[i].DlugoscDanych()),
                  przed.substr(wp[i].PoczatekDanych(), wp[i].DlugoscDanych()))
            << i;
        sektor += wn[i].rozmiar;
    }
    EXPECT_EQ(po.size(), sektor * kSektor);
}

// The rebuild worked out the plain way: the directory with packed offsets and each size as the game
// reads it, then every entry's data in directory order (bytes past the file's end as zeros).
std::string Wzorzec(const std::string& a) {
    const std::int32_t liczba = CzytajI32(a, 4);
    std::string wynik = a.substr(0, kNaglowekImg + 32 * static_cast<std::size_t>(liczba));
    wynik.resize(PoczatekObszaruDanych(liczba), '\0');
    for (std::int32_t i = 0; i < liczba; ++i) {
        const std::size_t poz = kNaglowekImg + 32 * static_cast<std::size_t>(i);
        const std::uint32_t pole = CzytajU32(a, poz + 4);
        const std::uint32_t rozmiar = (pole >> 16) ? (pole >> 16) : (pole & 0xFFFF);
        const std::uint64_t od = std::uint64_t{CzytajU32(a, poz)} * kSektor;
        std::string dane = od < a.size() ? a.substr(od, rozmiar * kSektor) : std::string();
        dane.resize(rozmiar * kSektor, '\0');
        ZapiszU32(wynik, poz, static_cast<std::uint32_t>(wynik.size() / kSektor));
        ZapiszU32(wynik, poz + 4, rozmiar);
        wynik += dane;
    }
    return wynik;
}

TEST(Przebudowa, TysiacWpisowZaczynaOdSektora16) {
    TymczasowyFolder t;
    const auto pliki = test::PlikiTestowe(1000);
    test::ZapiszArchiwum(t / "gta3.img", pliki, {.przetasuj = true, .martweSektory = 1});
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    std::int64_t ostatni = 0, wywolania = 0;
    auto w = PrzebudujArchiwum(t / "gta3.img", [&](const TPostep& p) {
        EXPECT_EQ(p.etap, TEtap::Przebudowa);
        EXPECT_EQ(p.razem, 1000);
        EXPECT_EQ(p.zrobione, ostatni + 1);
        ostatni = p.zrobione;
        ++wywolania;
    });
    EXPECT_EQ(wywolania, 1000);
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    EXPECT_EQ(test::WpisyArchiwum(po)[0].offset, 16u); // the directory ends at byte 32008
    SprawdzPrzebudowane(przed, po);
    EXPECT_FALSE(w.przerwano);
    EXPECT_EQ(w.rozmiarPrzed, przed.size());
    EXPECT_EQ(w.rozmiarPo, po.size());
    EXPECT_EQ(test::PlikiWFolderze(t()), std::vector<std::string>{"gta3.img"});
    const auto r = RaportArchiwum(t / "gta3.img");
    EXPECT_EQ(r.martweMiejsce, 0u);
    EXPECT_EQ(r.wpisyNieWKolejnosci, 0);
    EXPECT_FALSE(r.przebudowaZalecana);
}

// The buffer's size decides how entries are grouped and read, and the data goes through the kernel
// or through the buffer; every way must give the same file.
class PrzebudowaBufor : public ::testing::TestWithParam<std::tuple<std::size_t, TKopiaDanych>> {};

TEST_P(PrzebudowaBufor, TaSamaZawartoscDlaKazdegoBufora) {
    TymczasowyFolder t;
    auto pliki = test::PlikiTestowe(60);
    pliki[7].dane = std::string(5 * kSektor + 3, 'D'); // larger than the smallest buffers
    pliki[8].dane = "";                                // size 0
    auto a = test::ZbudujArchiwum(pliki, {.przetasuj = true, .ziarno = 3, .martweSektory = 2, .ogon = 77});
    // Two entries sharing one block of data get two copies.
    const auto w = test::WpisyArchiwum(a);
    test::UstawWpis(a, 20, w[21].offset, w[21].rozmiar);
    a[kNaglowekImg + 32 * 5 + 8 + 20] =
        'Z'; // garbage after a name's terminator: the directory is copied as it is
    test::ZapiszPlik(t / "gta3.img", a);
    PrzebudujArchiwum(t / "gta3.img", {}, nullptr, std::get<0>(GetParam()), std::get<1>(GetParam()));
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    SprawdzPrzebudowane(a, po);
    EXPECT_EQ(po, Wzorzec(a));
    EXPECT_EQ(po[kNaglowekImg + 32 * 5 + 8 + 20], 'Z');
    EXPECT_EQ(test::DaneWpisu(po, "plik0020.dff"), test::DaneWpisu(po, "plik0021.dff"));
    EXPECT_NE(test::WpisyArchiwum(po)[20].offset, test::WpisyArchiwum(po)[21].offset);
}

INSTANTIATE_TEST_SUITE_P(Img, PrzebudowaBufor,
                         ::testing::Combine(::testing::Values(kSektor, 3 * kSektor, 64 * kSektor,
                                                              kBuforPrzebudowy),
                                            ::testing::Values(TKopiaDanych::Jadro, TKopiaDanych::Bufor)));

// Tens of thousands of entries, most of them empty, some sharing data, sizes in either half of the
// field: copied in several groups (by two threads where the kernel copies), the directory in one block
// or several, still the same file both ways, with every entry reported once, in order.
class PrzebudowaWieluWpisow : public ::testing::TestWithParam<TKopiaDanych> {};

TEST_P(PrzebudowaWieluWpisow, GrupyOgraniczoneLiczbaWpisow) {
    TymczasowyFolder t;
    std::vector<test::TPlikTestowy> pliki(20000);
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        pliki[i].nazwa = "w" + std::to_string(i) + ".dff";
        if (i % 997 == 0) pliki[i].dane = std::string(100 + i % 5000, static_cast<char>('a' + i % 26));
    }
    auto a = test::ZbudujArchiwum(pliki, {.przetasuj = true, .ziarno = 11, .ogon = 5});
    const auto w = test::WpisyArchiwum(a);
    test::UstawWpis(a, 12000, w[997].offset, w[997].rozmiar);
    ZapiszU32(a, kNaglowekImg + 32 * 1994 + 4, 9u | (w[1994].rozmiar << 16));
    // The directory goes in one block with the usual buffer, in five (the last one short) with 64 KiB.
    for (const std::size_t bufor : {kBuforPrzebudowy, std::size_t{64} << 10}) {
        SCOPED_TRACE(bufor);
        test::ZapiszPlik(t / "gta3.img", a);
        std::int64_t zgloszone = 0, pozaKolejnoscia = 0;
        PrzebudujArchiwum(
            t / "gta3.img",
            [&](const TPostep& p) {
                pozaKolejnoscia += p.zrobione != zgloszone + 1;
                zgloszone = p.zrobione;
            },
            nullptr, bufor, GetParam());
        EXPECT_EQ(zgloszone, 20000);
        EXPECT_EQ(pozaKolejnoscia, 0);
        EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), Wzorzec(a));
    }
}

INSTANTIATE_TEST_SUITE_P(Img, PrzebudowaWieluWpisow,
                         ::testing::Values(TKopiaDanych::Jadro, TKopiaDanych::Bufor));

// Shuffled archives of small entries (through a pipe where the kernel copies) and of large ones (a
// kernel copy each), with runs in order in both, a group boundary between them, and the last sector
// short: the same bytes as the plain rebuild, by either way of copying.
class PrzebudowaPotasowana
    : public ::testing::TestWithParam<std::tuple<std::size_t /*sectors an entry*/, TKopiaDanych>> {};

TEST_P(PrzebudowaPotasowana, TakaSamaJakWzorzec) {
    TymczasowyFolder t;
    const auto [sektory, rodzaj] = GetParam();
    std::vector<test::TPlikTestowy> pliki(sektory > 8 ? 300 : 8300);
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        pliki[i].nazwa = "p" + std::to_string(i) + ".dff";
        pliki[i].dane = std::string((1 + i % sektory) * kSektor - i % 7, static_cast<char>('a' + i % 26));
    }
    auto a = test::ZbudujArchiwum(pliki, {.przetasuj = true, .ziarno = 5, .ogon = 3});
    // Entries 40-49 moved to lie one after another in the same order as in the directory.
    const auto w = test::WpisyArchiwum(a);
    std::uint32_t koniec = static_cast<std::uint32_t>(a.size() / kSektor) + 1;
    a.resize(std::uint64_t{koniec} * kSektor, 'X');
    for (int i = 40; i < 50; ++i) {
        a += a.substr(w[static_cast<std::size_t>(i)].PoczatekDanych(),
                      w[static_cast<std::size_t>(i)].DlugoscDanych());
        test::UstawWpis(a, i, koniec, w[static_cast<std::size_t>(i)].rozmiar);
        koniec += w[static_cast<std::size_t>(i)].rozmiar;
    }
    a.resize(a.size() - 1000); // the last sector without its padding
    test::ZapiszPlik(t / "gta3.img", a);
    PrzebudujArchiwum(t / "gta3.img", {}, nullptr, kBuforPrzebudowy, rodzaj);
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), Wzorzec(a));
}

INSTANTIATE_TEST_SUITE_P(Img, PrzebudowaPotasowana,
                         ::testing::Combine(::testing::Values(std::size_t{1}, std::size_t{70}),
                                            ::testing::Values(TKopiaDanych::Jadro, TKopiaDanych::Bufor)));

TEST(Przebudowa, UlozoneArchiwumZostajeTakieSamo) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", test::PlikiTestowe(30));
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    PrzebudujArchiwum(t / "gta3.img");
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
}

TEST(Przebudowa, ArchiwumPoZamianachKurczySie) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}, {"b.dff", std::string(5000, 'b')}, {"c.txd", "C"}});
    test::ZapiszPlik(t / "b.dff", std::string(3000, 'B'));
    {
        TArchiwumImg a(t / "gta3.img", TArchiwumImg::Tryb::OdczytZapis);
        a.Zamien(*a.Znajdz("b.dff"), t / "b.dff");
        a.Zamien(*a.Znajdz("a.dff"), t / "b.dff");
    }
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    PrzebudujArchiwum(t / "gta3.img");
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    EXPECT_EQ(po.size(), kSektor * (1 + 2 + 2 + 1)); // padded directory + the sizes
    SprawdzPrzebudowane(przed, po);
}

struct TNieprzebudowane {
    const char* opis;
    std::string bajty;
    const char* blad;
};

class PrzebudowaOdmowa : public ::testing::TestWithParam<TNieprzebudowane> {};

TEST_P(PrzebudowaOdmowa, PlikZostajeBajtWBajtINieZostajeNicTymczasowego) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "gta3.img", GetParam().bajty);
    try {
        PrzebudujArchiwum(t / "gta3.img");
        ADD_FAILURE() << GetParam().opis;
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), GetParam().blad) << b.what();
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), GetParam().bajty);
    EXPECT_EQ(test::PlikiWFolderze(t()), std::vector<std::string>{"gta3.img"});
}

std::string ZWpisem(std::uint32_t offset, std::uint32_t rozmiar) {
    auto a = test::ZbudujArchiwum({{"a.dff", "a"}, {"b.dff", "b"}});
    test::UstawWpis(a, 1, offset, rozmiar);
    return a;
}

std::string ZLiczba(std::int32_t liczba) {
    auto a = test::ZbudujArchiwum({{"a.dff", "a"}});
    ZapiszI32(a, 4, liczba);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Img, PrzebudowaOdmowa,
    ::testing::Values(TNieprzebudowane{"foreign", "GTA3 w wersji 1\r\n", "To nie jest archiwum IMG"},
                      TNieprzebudowane{"empty", "", "To nie jest archiwum IMG"},
                      TNieprzebudowane{"negative count", ZLiczba(-5), "Archiwum jest uszkodzone"},
                      TNieprzebudowane{"directory past the end", ZLiczba(200), "Archiwum jest uszkodzone"},
                      TNieprzebudowane{"entry past the end", ZWpisem(2, 2), "Archiwum jest uszkodzone"},
                      TNieprzebudowane{"entry far past the end", ZWpisem(0xFFFFFFF0u, 0xFFFFu),
                                       "Archiwum jest uszkodzone"}),
    [](const auto& info) {
        std::string n = info.param.opis;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Przebudowa, PrzerwanaZostawiaArchiwumBezZmian) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", test::PlikiTestowe(50), {.przetasuj = true});
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    std::atomic<bool> przerwij{false};
    auto w = PrzebudujArchiwum(
        t / "gta3.img", [&](const TPostep& p) { przerwij = p.zrobione >= 10; }, &przerwij, 4 * kSektor);
    EXPECT_TRUE(w.przerwano);
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
    EXPECT_EQ(test::PlikiWFolderze(t()), std::vector<std::string>{"gta3.img"});
}

TEST(Przebudowa, ZajeteArchiwumIPozostalosciPoPrzerwanejPrzebudowie) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", test::PlikiTestowe(5), {.przetasuj = true});
    test::ZapiszPlik(t / ".gta3.img.tmpAbC123", std::string(5000, 'x')); // a crashed rebuild's copy
    test::ZapiszPlik(t / (".gta3.img.tmp" + std::to_string(test::IdZakonczonegoProcesu()) + "_0"), "x");
    test::ZapiszPlik(t / "gta3.img.temp", "not ours");
    std::vector<std::string> zostaja = {"gta3.img", "gta3.img.temp"};
#ifdef __linux__
    // A file of a copy of the program still running is that copy's.
    test::ProcesZPlikiem drugaKopia{std::filesystem::path()};
    ASSERT_TRUE(drugaKopia.Gotowy());
    zostaja.insert(zostaja.begin(), ".gta3.img.tmp" + std::to_string(drugaKopia.Id()) + "_4");
    test::ZapiszPlik(t / zostaja.front(), "w toku");
#endif
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    {
        TArchiwumImg gra(t / "gta3.img", TArchiwumImg::Tryb::Odczyt); // the game holds it
        try {
            PrzebudujArchiwum(t / "gta3.img");
            FAIL() << "rebuilt an archive in use";
        } catch (const Blad& b) {
            EXPECT_EQ(b.Operacja(), "Plik jest używany");
        }
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
    PrzebudujArchiwum(t / "gta3.img");
    SprawdzPrzebudowane(przed, test::CzytajCalyPlik(t / "gta3.img"));
    EXPECT_EQ(test::PlikiWFolderze(t()), zostaja);
}

// A replacement tried again and again while a rebuild finishes (as a second copy of the program
// would) gets the archive only once the rebuilt copy is in its place, so it is never undone.
TEST(Przebudowa, ZamianaWTrakcieKoncaPrzebudowyNieGinie) {
    for (int proba = 0; proba < 8; ++proba) {
        TymczasowyFolder t;
        test::ZapiszArchiwum(t / "gta3.img", test::PlikiTestowe(3000),
                             {.przetasuj = true, .martweSektory = 1});
        const std::string nowe = "nowe dane " + std::to_string(proba);
        test::ZapiszPlik(t / "nowy.dff", nowe);
        std::atomic<bool> ruszyla{false}, skonczona{false};
        std::string blad;
        std::thread przebudowa([&] {
            try {
                PrzebudujArchiwum(t / "gta3.img", [&](const TPostep&) { ruszyla = true; });
            } catch (const Blad& b) {
                blad = b.Operacja();
            }
            skonczona = true;
        });
        while (!ruszyla && !skonczona)
            std::this_thread::yield();
        bool zamieniona = false;
        std::string inny;
        while (!zamieniona && inny.empty()) {
            try {
                TArchiwumImg a(t / "gta3.img", TArchiwumImg::Tryb::OdczytZapis);
                a.Zamien(*a.Znajdz("plik0100.dff"), t / "nowy.dff");
                zamieniona = true;
            } catch (const Blad& b) {
                if (b.Operacja() != "Plik jest używany") inny = b.what();
            }
        }
        przebudowa.join();
        EXPECT_EQ(inny, "");
#ifdef _WIN32
        // Where the system cannot replace a file held open, a change made in the moment the archive
        // was let go, or its being held at the moment of the swap, makes the rebuild give up instead.
        if (blad != "Archiwum zmieniło się w trakcie przebudowy" && blad != "Plik jest używany") {
            EXPECT_EQ(blad, "") << proba;
        }
#else
        EXPECT_EQ(blad, "") << proba;
#endif
        const std::string po = test::CzytajCalyPlik(t / "gta3.img");
        EXPECT_TRUE(test::ArchiwumSpojne(po));
        ASSERT_EQ(test::DaneWpisu(po, "plik0100.dff"), test::ZeraDoSektora(nowe))
            << "lost in trial " << proba;
    }
}

#ifdef __linux__
// The game under Wine holds the archive open without a lock: the rebuild refuses to replace it.
TEST(Przebudowa, ArchiwumOtwartePrzezInnyProcesNieJestPrzebudowane) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", test::PlikiTestowe(5), {.przetasuj = true});
    const std::string przed = test::CzytajCalyPlik(t / "gta3.img");
    test::ProcesZPlikiem gra(t / "gta3.img");
    ASSERT_TRUE(gra.Gotowy());
    try {
        PrzebudujArchiwum(t / "gta3.img");
        FAIL() << "rebuilt an archive the game holds";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    try {
        TArchiwumImg a(t / "gta3.img", TArchiwumImg::Tryb::OdczytZapis);
        FAIL() << "opened for writing an archive the game holds";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    gra.Zakoncz();
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
    PrzebudujArchiwum(t / "gta3.img");
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), Wzorzec(przed));
}
#endif

} // namespace
} // namespace woz
