/*
 * Checks that PrzejrzyjFolder reports each entry of a folder exactly once with its kind, without
 * following links, and that NazwaZaczynaSieOd compares name beginnings exactly. Wpisy gathers one
 * pass into a map keyed by the UTF-8 name and checks each entry's name along the way.
 */
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "platform/WpisyFolderu.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

// Each entry's name (UTF-8, through the Windows-1250 form the program works with) and kind.
std::map<std::string, TRodzajWpisu> Wpisy(const fs::path& folder) {
    std::map<std::string, TRodzajWpisu> w;
    PrzejrzyjFolder(folder, [&](const TWpisFolderu& wpis) {
        // The name taken straight from the listing must convert to Windows-1250 exactly as the
        // same name does once made into a path.
        EXPECT_EQ(NazwaSystemowaW1250(wpis.nazwa), NazwaW1250(fs::path(wpis.nazwa)));
        // emplace fails on a key already present, so an entry reported twice fails the test.
        EXPECT_TRUE(w.emplace(Utf8Z1250(NazwaSystemowaW1250(wpis.nazwa)), wpis.rodzaj).second);
    });
    return w;
}

TEST(PrzejrzyjFolder, NazwyIRodzajeBezPodazaniaZaDowiazaniami) {
    TymczasowyFolder t;
    const fs::path f = t / "folder";
    test::ZapiszPlik(f / "plik.dat", "x");
    test::ZapiszPlik(f / test::U8("żółw.txt"), "x");
    fs::create_directories(f / "podfolder");
    std::map<std::string, TRodzajWpisu> oczekiwane{{"plik.dat", TRodzajWpisu::Plik},
                                                   {"żółw.txt", TRodzajWpisu::Plik},
                                                   {"podfolder", TRodzajWpisu::Folder}};
#ifndef _WIN32
    // Both links are expected as links, whatever they point to, and the pipe as another kind.
    fs::create_symlink(f / "plik.dat", f / "do_pliku");
    fs::create_directory_symlink(f / "podfolder", f / "do_folderu");
    ASSERT_EQ(::mkfifo((f / "potok").c_str(), 0600), 0);
    oczekiwane["do_pliku"] = TRodzajWpisu::Dowiazanie;
    oczekiwane["do_folderu"] = TRodzajWpisu::Dowiazanie;
    oczekiwane["potok"] = TRodzajWpisu::Inny;
#endif
    EXPECT_EQ(Wpisy(f), oczekiwane);
    // A missing folder and a path to a file both give no entries rather than an error.
    EXPECT_TRUE(Wpisy(t / "brak").empty());
    EXPECT_TRUE(Wpisy(f / "plik.dat").empty());
}

TEST(PrzejrzyjFolder, PoczatekNazwy) {
    const auto nazwa = fs::path(".dodawany_x").native();
    EXPECT_TRUE(NazwaZaczynaSieOd(nazwa, ".dodawany_"));
    // An empty beginning matches any name, case counts, and a name shorter than the beginning
    // never matches.
    EXPECT_TRUE(NazwaZaczynaSieOd(nazwa, ""));
    EXPECT_FALSE(NazwaZaczynaSieOd(nazwa, ".Dodawany_"));
    EXPECT_FALSE(NazwaZaczynaSieOd(fs::path(".dod").native(), ".dodawany_"));
}

} // namespace
} // namespace woz
