#include "common/Blad.h"
#include "platform/Czas.h"
#include "platform/LokalizacjaGry.h"
#include "platform/PlikWylaczny.h"
#include "platform/ProcesZPlikiem.h"
#include "platform/ZapisAtomowy.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

TEST(ZapisAtomowy, ZastepujePlikINieZostawiaTymczasowych) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "dane.cfg", "stare");
    ZapiszAtomowo(t / "dane.cfg", "nowe\r\n");
    EXPECT_EQ(test::CzytajCalyPlik(t / "dane.cfg"), "nowe\r\n");
    ZapiszAtomowo(t / "świeży.cfg", "x");
    EXPECT_EQ(test::CzytajCalyPlik(t / "świeży.cfg"), "x");
    int ile = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t()))
        ++ile;
    EXPECT_EQ(ile, 2);
}

TEST(ZapisAtomowy, PrzerwanyZapisZostawiaStaryPlik) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "a.img", "oryginal");
    {
        TZapisTymczasowy z(t / "a.img");
        z.Pisz("polowa");
        // destroyed without Zatwierdz(): as if the program stopped here
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "a.img"), "oryginal");
    int ile = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t()))
        ++ile;
    EXPECT_EQ(ile, 1);
}

TEST(ZapisAtomowy, BrakFolderuToBlad) {
    TymczasowyFolder t;
    EXPECT_THROW(ZapiszAtomowo(t / "nie/ma/plik.dat", "x"), Blad);
}

TEST(TPlikWylaczny, DrugiePrzeciecieJestOdrzucone) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "gta3.img", std::string(4096, 'a'));
    {
        TPlikWylaczny p(t / "gta3.img", TPlikWylaczny::Tryb::OdczytZapis);
        EXPECT_EQ(p.Rozmiar(), 4096u);
        p.Pisz(4096, "bb", 2);
        char c[2];
        p.Czytaj(4096, c, 2);
        EXPECT_EQ(std::string(c, 2), "bb");
        EXPECT_THROW(p.Czytaj(4097, c, 2), Blad);
        try {
            TPlikWylaczny drugi(t / "gta3.img", TPlikWylaczny::Tryb::Odczyt);
            FAIL() << "a second open must be refused";
        } catch (const Blad& b) {
            EXPECT_EQ(b.Operacja(), "Plik jest używany");
        }
    }
    TPlikWylaczny znowu(t / "gta3.img", TPlikWylaczny::Tryb::Odczyt); // released on close
    EXPECT_EQ(znowu.Rozmiar(), 4098u);
    EXPECT_THROW(TPlikWylaczny(t / "brak.img", TPlikWylaczny::Tryb::Odczyt), Blad);
}

#ifdef __linux__
// The game under Wine holds its archives open without the lock this program uses: a write must
// still be refused while it runs, a read is not, and all is allowed again once it has ended.
TEST(TPlikWylaczny, PlikOtwartyPrzezInnyProcesNieJestZapisywany) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "gta3.img", std::string(4096, 'a'));
    test::ZapiszPlik(t / "inny.dat", "x");
    test::ProcesZPlikiem gra(t / "gta3.img");
    ASSERT_TRUE(gra.Gotowy());
    EXPECT_TRUE(OtwartyPrzezInnyProces(t / "gta3.img"));
    EXPECT_FALSE(OtwartyPrzezInnyProces(t / "inny.dat"));
    EXPECT_FALSE(OtwartyPrzezInnyProces(t / "brak.dat"));
    try {
        TPlikWylaczny p(t / "gta3.img", TPlikWylaczny::Tryb::OdczytZapis);
        ADD_FAILURE() << "opened for writing a file another process holds";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    try {
        WymagajNieuzywanego(t / "gta3.img");
        ADD_FAILURE() << "no refusal";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    {
        TPlikWylaczny odczyt(t / "gta3.img", TPlikWylaczny::Tryb::Odczyt);
        EXPECT_TRUE(odczyt.OtwartyPrzezInnyProces());
    }
    EXPECT_NO_THROW(WymagajNieuzywanego(t / "inny.dat"));
    gra.Zakoncz();
    EXPECT_FALSE(OtwartyPrzezInnyProces(t / "gta3.img"));
    TPlikWylaczny p(t / "gta3.img", TPlikWylaczny::Tryb::OdczytZapis);
    EXPECT_FALSE(p.OtwartyPrzezInnyProces());
    p.Pisz(0, "b", 1);
}
#endif

// A file replaced while held: the holder keeps the old file, the path opens the new one (not a
// stale lock on the old one), and the new file carries the copied bytes, zeros past the source.
TEST(TPlikZastepczy, ZastepujeTrzymanyPlik) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "a.img", "stare dane");
    {
        TPlikWylaczny stary(t / "a.img", TPlikWylaczny::Tryb::OdczytDoZastapienia);
        TPlikZastepczy nowy(t / "a.img");
        nowy.Pisz(0, "NOWE", 4);
        if (!nowy.KopiujZ(stary, 6, 4, 8)) { // the buffered way where the system has no kernel copy
            char b[8]{};
            nowy.Pisz(4, b, 8);
            nowy.Pisz(4, b, stary.CzytajDo(6, b, 8));
        }
        const bool zastapiony = nowy.ZastapTrzymany(stary);
#ifdef _WIN32
        if (!zastapiony) GTEST_SKIP() << "this system cannot replace a file held open";
#endif
        ASSERT_TRUE(zastapiony);
        char c[5]{};
        stary.Czytaj(0, c, 5);
        EXPECT_EQ(std::string(c, 5), "stare");
#ifndef _WIN32
        TPlikWylaczny znowu(t / "a.img", TPlikWylaczny::Tryb::OdczytZapis);
        EXPECT_EQ(znowu.Rozmiar(), 12u);
#endif
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "a.img"), std::string("NOWEdane") + std::string(4, '\0'));
    int ile = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t()))
        ++ile;
    EXPECT_EQ(ile, 1);
}

TEST(Czas, TerazJestPoRoku2020) {
    EXPECT_GT(TerazDataCzas(), 43831.0);
}

TEST(LokalizacjaGry, WartoscZSystemRegWidok32BitowPierwszy) {
    const std::string reg =
        "WINE REGISTRY Version 2\n"
        "[Software\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation] 1700000000\n"
        "\"ExePath\"=\"\\\"C:\\\\Native\\\\gta_sa.exe\\\"\"\n"
        "\n"
        "[Software\\\\Wow6432Node\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation] 1700000000\n"
        "#time=1d9\n"
        "\"ExePath\"=\"\\\"C:\\\\Gry\\\\Gra \\x017c\\\\gta_sa.exe\\\"\"\n";
    auto w = ExePathZSystemReg(reg);
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, "\"C:\\Gry\\Gra ż\\gta_sa.exe\"");
}

TEST(LokalizacjaGry, KluczBezWartosciIBrakKlucza) {
    EXPECT_EQ(ExePathZSystemReg(
                  "[software\\\\rockstar games\\\\gta san andreas\\\\installation] 1\n\"Inne\"=\"x\"\n"),
              std::optional<std::string>(""));
    EXPECT_EQ(ExePathZSystemReg("[Software\\\\Other] 1\n\"ExePath\"=\"x\"\n"), std::nullopt);
}

TEST(LokalizacjaGry, SciezkaWindowsWPrefiksieWine) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "drive_c/Program Files/Rockstar Games/GTA San Andreas/gta_sa.exe", "");
    EXPECT_TRUE(fs::equivalent(
        SciezkaWPrefiksie(t(), "C:\\program files\\ROCKSTAR GAMES\\GTA San Andreas\\GTA_SA.EXE"),
        t / "drive_c/Program Files/Rockstar Games/GTA San Andreas/gta_sa.exe"));
    EXPECT_EQ(KatalogZKandydata(t / "x/gta_sa.exe"), t / "x");
    EXPECT_EQ(KatalogZKandydata({}), fs::path());
}

#ifdef _WIN32
TEST(LokalizacjaGry, RejestrWidok32Bitowy) {
    HKEY h{};
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Rockstar Games\\GTA San Andreas\\Installation",
                              0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    const wchar_t wartosc[] = L"\"C:\\Gry\\GTA\\gta_sa.exe\"";
    RegSetValueExW(h, L"ExePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(wartosc), sizeof wartosc);
    RegCloseKey(h);
    auto w = CzytajExePathZRejestru();
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, "\"C:\\Gry\\GTA\\gta_sa.exe\"");
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Rockstar Games\\GTA San Andreas\\Installation",
                    KEY_WOW64_32KEY, 0);
}
#else
TEST(LokalizacjaGry, GraWDomyslnejSciezcePrefiksu) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "drive_c/Program Files/Rockstar Games/GTA San Andreas/gta_sa.exe", "");
    setenv("WINEPREFIX", t().c_str(), 1);
    auto w = SzukajGry();
    EXPECT_TRUE(w.znaleziono);
    EXPECT_EQ(KatalogZKandydata(w.kandydat), t / "drive_c/Program Files/Rockstar Games/GTA San Andreas");
    unsetenv("WINEPREFIX");
}
#endif

} // namespace
} // namespace woz
