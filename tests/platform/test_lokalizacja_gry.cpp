// Finding the game: the default path first, then the installer's registry value, quoted or not.
// On Windows (under Wine in the test run) the real registry and the real C: drive are used; on Linux
// the same steps inside a Wine prefix made for the test. Steam's libraries are searched from a home
// folder passed in, so fake Steam layouts stand in for a real one.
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

// Steam's list of libraries, as Steam writes it and as a damaged or foreign file may look: every
// malformed text gives what could be read, never more.
TEST(SciezkiZLibraryFolders, TekstSteamaIUszkodzony) {
    const std::string nowy =
        "\"libraryfolders\"\n{\n"
        "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/gracz/.local/share/Steam\"\n"
        "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"123456\"\n\t\t}\n\t}\n"
        "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Gry Łódź/SteamLibrary\"\n"
        "\t\t\"apps\"\n\t\t{\n\t\t\t\"12120\"\t\t\"4700000000\"\n\t\t}\n\t}\n}\n";
    const std::vector<std::string> zNowego = {"/home/gracz/.local/share/Steam", "/mnt/Gry Łódź/SteamLibrary"};
    const struct {
        std::string tresc;
        std::vector<std::string> sciezki;
    } przypadki[] = {
        {nowy, zNowego},
        // The older layout: numbered values straight in the root.
        {"\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1700000000\"\n\t\"1\"\t\"/mnt/gry\"\n}\n",
         {"/mnt/gry"}},
        {"\"libraryfolders\" { \"0\" { \"PATH\" \"C:\\\\Gry\\\\Steam \\\"x\\\"\" } }",
         {"C:\\Gry\\Steam \"x\""}},
        {"libraryfolders { 0 { path /bez/cudzyslowow } }", {"/bez/cudzyslowow"}},
        {"// \"path\" \"/komentarz\"\n\"a\" { \"path\" \"/b\" // \"path\" \"/c\"\n }", {"/b"}},
        {"", {}},
        {"{{{{{{", {}},
        {"}}}} \"path\" \"/a\" }}", {"/a"}},
        {"\"a\" { \"path\" \"/niezamkniety", {"/niezamkniety"}},
        {"\"a\" { \"path\"", {}},
        {"\"a\" { \"path\" { \"path\" \"/w\" } }", {"/w"}},
        {"\"a\" { \"path\" \"\" }", {}},
        {"\"a\" { \"path\" \"/a\\", {"/a\\"}},
        // Bytes that are no text become words of their own, never a path.
        {std::string("\"a\" {\0\"path\"\0\"/z\"\xff}", 19), {}},
        {"\"a\" { \"apps\" { \"12120\" \"77\" } }", {}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(SciezkiZLibraryFolders(p.tresc), p.sciezki) << p.tresc;
    // Cut anywhere, the file gives the paths before the cut, the last one perhaps shortened.
    for (std::size_t n = 0; n <= nowy.size(); ++n) {
        const auto s = SciezkiZLibraryFolders(nowy.substr(0, n));
        ASSERT_LE(s.size(), zNowego.size()) << n;
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_EQ(zNowego[i].rfind(s[i], 0), 0u) << n;
    }
}

// The remastered edition keeps its data in other formats: refused with a reason; the classic game,
// whichever executable and whatever else lies beside it, is not.
TEST(PowodOdrzuceniaGry, RemasterOdrzuconyKlasycznaPrzyjeta) {
    const struct {
        std::vector<std::string> pliki;
        bool odrzucony;
        std::string exe; // PlikGryWKatalogu's answer, by name
    } przypadki[] = {
        {{"Gameface/Binaries/Win64/SanAndreas.exe", "Gameface/Content/Paks/x.pak"}, true, ""},
        {{"SanAndreas.exe", "gta_sa.exe"}, true, "gta_sa.exe"},
        {{"gta_sa.exe", "models/gta3.img"}, false, "gta_sa.exe"},
        {{"gta-sa.exe", "models/gta3.img"}, false, "gta-sa.exe"},
        {{"GTA_SA.EXE"}, false, "GTA_SA.EXE"},
        {{"Gameface/x", "gta-sa.exe", "MODELS/GTA3.IMG"}, false, "gta-sa.exe"},
        {{"gta_sa.exe/x"}, false, ""},
    };
    for (const auto& p : przypadki) {
        test::TymczasowyFolder t;
        for (const auto& plik : p.pliki)
            test::ZapiszPlik(t / plik, "");
        const auto powod = PowodOdrzuceniaGry(t());
        EXPECT_EQ(powod.has_value(), p.odrzucony) << p.pliki.front();
        if (powod) {
            EXPECT_NE(powod->find("Definitive Edition"), std::string::npos);
        }
#ifndef _WIN32 // Windows answers with the name as asked for, whatever its letter case on disk
        EXPECT_EQ(PlikGryWKatalogu(t()).filename().string(), p.exe) << p.pliki.front();
#else
        EXPECT_EQ(PlikGryWKatalogu(t()).empty(), p.exe.empty()) << p.pliki.front();
#endif
    }
}

std::string Vdf(const fs::path& p) {
    std::string s;
    for (char c : p.string()) {
        if (c == '\\' || c == '"') s += '\\';
        s += c;
    }
    return s;
}

// Steam as players have it, built under a fake home: native, through ~/.steam, Flatpak, a second
// library named in libraryfolders.vdf, the Proton prefix of app 12120 (default folder or registry).
TEST(SzukajGryWSteam, UkladySteama) {
#ifdef _WIN32
    GTEST_SKIP() << "Steam is searched on Linux only (its Windows install is found through the registry)";
#endif
    const std::string gra = "steamapps/common/Grand Theft Auto San Andreas/";
    const std::string pfx = "steamapps/compatdata/12120/pfx/";
    const struct {
        const char* opis;
        std::vector<std::string> pliki; // under the home folder; "@lib" names the second library
        std::string katalog;            // the game folder expected, under home; empty: none found
        bool odrzucony = false;
    } przypadki[] = {
        {"natywny", {".local/share/Steam/" + gra + "gta-sa.exe"}, ".local/share/Steam/" + gra},
        {"~/.steam/steam", {".steam/steam/" + gra + "gta_sa.exe"}, ".steam/steam/" + gra},
        {"~/.steam/root", {".steam/root/" + gra + "GTA-SA.exe"}, ".steam/root/" + gra},
        {"Flatpak",
         {".var/app/com.valvesoftware.Steam/.local/share/Steam/" + gra + "gta_sa.exe"},
         ".var/app/com.valvesoftware.Steam/.local/share/Steam/" + gra},
        {"Flatpak data",
         {".var/app/com.valvesoftware.Steam/data/Steam/" + gra + "gta-sa.exe"},
         ".var/app/com.valvesoftware.Steam/data/Steam/" + gra},
        {"druga biblioteka", {".local/share/Steam/steamapps/x", "@lib" + gra + "gta-sa.exe"}, "@lib" + gra},
        {"prefiks Protona",
         {".local/share/Steam/steamapps/x",
          "@lib" + pfx + "drive_c/Program Files (x86)/Rockstar Games/GTA San Andreas/gta_sa.exe"},
         "@lib" + pfx + "drive_c/Program Files (x86)/Rockstar Games/GTA San Andreas/"},
        {"rejestr Protona",
         {".local/share/Steam/steamapps/x", "@lib" + pfx + "drive_c/Gry/SA/gta_sa.exe",
          "@lib" + pfx +
              "system.reg\n[Software\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation] 1\n"
              "\"ExePath\"=\"\\\"C:\\\\Gry\\\\SA\\\\gta_sa.exe\\\"\"\n"},
         "@lib" + pfx + "drive_c/Gry/SA/"},
        {"remaster", {".local/share/Steam/" + gra + "Gameface/Binaries/Win64/SanAndreas.exe"}, "", true},
        {"remaster, potem klasyczna",
         {".local/share/Steam/" + gra + "Gameface/Binaries/Win64/SanAndreas.exe",
          "@lib" + gra + "gta_sa.exe"},
         "@lib" + gra},
        {"nic", {".local/share/Steam/steamapps/common/Inna gra/gta_sa.exe"}, ""},
    };
    for (const auto& p : przypadki) {
        test::TymczasowyFolder t;
        const fs::path dom = t / "dom", lib = t / "Druga biblioteka";
        auto rozwin = [&](const std::string& s) {
            return s.rfind("@lib", 0) == 0 ? lib / s.substr(4) : dom / s;
        };
        for (const auto& plik : p.pliki) {
            const auto nl = plik.find('\n');
            test::ZapiszPlik(rozwin(plik.substr(0, nl)), nl == std::string::npos ? "" : plik.substr(nl + 1));
        }
        // The native Steam lists itself and the second library; a missing third is passed over.
        test::ZapiszPlik(dom / ".local/share/Steam/steamapps/libraryfolders.vdf",
                         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                             Vdf(dom / ".local/share/Steam") + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                             Vdf(t / "brak") + "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" + Vdf(lib) +
                             "\"\n\t}\n}\n");
        const auto w = SzukajGryWSteam(dom);
        EXPECT_EQ(w.znaleziono, !p.katalog.empty()) << p.opis;
        EXPECT_EQ(!w.odrzucony.empty(), p.odrzucony) << p.opis;
        if (!p.katalog.empty()) {
            EXPECT_TRUE(fs::equivalent(KatalogZKandydata(w.kandydat), rozwin(p.katalog))) << p.opis;
        }
    }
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

// ~/.steam/steam is usually a link to ~/.local/share/Steam: one Steam, searched once.
TEST(KatalogiSteam, DowiazanieRazem) {
    test::TymczasowyFolder t;
    fs::create_directories(t / "dom/.local/share/Steam");
    fs::create_directories(t / "dom/.steam");
    fs::create_directory_symlink(t / "dom/.local/share/Steam", t / "dom/.steam/steam");
    fs::create_directory_symlink(t / "dom/.local/share/Steam", t / "dom/.steam/root");
    EXPECT_EQ(KatalogiSteam(t / "dom"), std::vector<fs::path>{t / "dom/.local/share/Steam"});
    EXPECT_TRUE(KatalogiSteam(t / "brak").empty());
}

// Nothing in the Wine prefix: the game is found in Steam under HOME.
TEST(LokalizacjaGryWine, PotemSteam) {
    test::TymczasowyFolder t;
    const std::string dom = std::getenv("HOME") ? std::getenv("HOME") : "";
    test::ZapiszPlik(t / "dom/.local/share/Steam/steamapps/common/Grand Theft Auto San Andreas/gta-sa.exe",
                     "");
    setenv("WINEPREFIX", (t / "pusty").c_str(), 1);
    setenv("HOME", (t / "dom").c_str(), 1);
    const auto w = SzukajGry();
    setenv("HOME", dom.c_str(), 1);
    unsetenv("WINEPREFIX");
    EXPECT_TRUE(w.znaleziono);
    EXPECT_EQ(w.kandydat,
              t / "dom/.local/share/Steam/steamapps/common/Grand Theft Auto San Andreas/gta-sa.exe");
}
#endif

} // namespace
} // namespace woz
