// Finding the game: the default path first, then the installer's registry value, quoted or not.
// On Windows (under Wine in the test run) the real registry and the real C: drive are used; on Linux
// the same steps inside a Wine prefix made for the test.
#include "platform/LokalizacjaGry.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "platform/win32/BladWin.h"

#include <windows.h>
#else
#include <cstdlib>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;

TEST(BezCudzyslowow, ZdejmujeTylkoCudzyslowy) {
    const struct {
        std::string wartosc, wynik;
    } przypadki[] = {
        {"\"C:\\Gry\\gta_sa.exe\"", "C:\\Gry\\gta_sa.exe"},
        {"C:\\Gry\\gta_sa.exe", "C:\\Gry\\gta_sa.exe"},
        {"\"", "\""},
        {"\"\"", ""},
        {"", ""},
        {"\"C:\\a.exe", "\"C:\\a.exe"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(BezCudzyslowow(p.wartosc), p.wynik) << p.wartosc;
}

#ifdef _WIN32
const wchar_t* const kKlucz = L"SOFTWARE\\Rockstar Games\\GTA San Andreas\\Installation";
const fs::path kDomyslna = L"C:\\Program Files\\Rockstar Games\\GTA San Andreas\\gta_sa.exe";

void UstawExePath(const std::wstring& wartosc) {
    HKEY h{};
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKlucz, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr,
                              &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(h, L"ExePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(wartosc.c_str()),
                   static_cast<DWORD>((wartosc.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}

void UsunKlucz() {
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kKlucz, KEY_WOW64_32KEY, 0);
}

// The whole Windows search: a game at the default path, then one found only through the registry,
// with the value in quotes (as the installer writes it) and without.
TEST(LokalizacjaGryWindows, DomyslnaSciezkaPotemRejestr) {
    std::error_code ec;
    if (fs::exists(kDomyslna, ec)) GTEST_SKIP() << "a real game is installed at the default path";
    fs::create_directories(kDomyslna.parent_path(), ec);
    if (ec) GTEST_SKIP() << "the default folder cannot be created here";
    test::ZapiszPlik(kDomyslna, "");
    auto w = SzukajGry();
    EXPECT_TRUE(w.znaleziono);
    EXPECT_TRUE(fs::equivalent(w.kandydat, kDomyslna, ec));
    fs::remove(kDomyslna, ec);

    test::TymczasowyFolder t;
    const fs::path exe = t / "Gry Łódź/gta_sa.exe";
    test::ZapiszPlik(exe, "");
    for (const std::wstring& wartosc : {L"\"" + exe.wstring() + L"\"", exe.wstring()}) {
        UstawExePath(wartosc);
        w = SzukajGry();
        EXPECT_TRUE(w.znaleziono) << Utf8ZWide(wartosc);
        EXPECT_TRUE(fs::equivalent(w.kandydat, exe, ec)) << Utf8ZWide(wartosc);
        EXPECT_TRUE(fs::equivalent(KatalogZKandydata(w.kandydat), exe.parent_path(), ec));
    }
    UstawExePath(L"\"C:\\Nie ma\\gta_sa.exe\"");
    EXPECT_FALSE(SzukajGry().znaleziono);
    UsunKlucz();
    EXPECT_FALSE(SzukajGry().znaleziono);
}
#else
// The same steps inside a Wine prefix: drive_c, then the prefix's system.reg.
TEST(LokalizacjaGryWine, RejestrZCudzyslowamiIBez) {
    test::TymczasowyFolder t;
    test::ZapiszPlik(t / "drive_c/Gry/gta_sa.exe", "");
    setenv("WINEPREFIX", t().c_str(), 1);
    for (const std::string& wartosc :
         {std::string("\\\"C:\\\\Gry\\\\gta_sa.exe\\\""), std::string("C:\\\\Gry\\\\gta_sa.exe")}) {
        test::ZapiszPlik(t / "system.reg",
                         "[Software\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation] 1\n"
                         "\"ExePath\"=\"" +
                             wartosc + "\"\n");
        auto w = SzukajGry();
        EXPECT_TRUE(w.znaleziono) << wartosc;
        EXPECT_EQ(KatalogZKandydata(w.kandydat), t / "drive_c/Gry") << wartosc;
    }
    unsetenv("WINEPREFIX");
}
#endif

} // namespace
} // namespace woz
