#include "platform/PoczatkiPlikow.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

// What the pass saw: each file's name and its bytes ("<brak>" when it could not be read).
std::map<std::string, std::string> Przeczytane(const fs::path& folder, std::size_t rozmiar) {
    std::map<std::string, std::string> w;
    CzytajPoczatkiPlikow(
        folder, rozmiar, [](const fs::path& n) { return n.extension() == ".dat"; },
        [&](const fs::path& p, std::optional<std::string_view> b) {
            EXPECT_EQ(p.parent_path(), folder);
            const auto nazwa = p.filename().u8string();
            w[std::string(nazwa.begin(), nazwa.end())] = b ? std::string(*b) : "<brak>";
        });
    return w;
}

TEST(CzytajPoczatkiPlikow, CzytaPoczatkiWybranychZwyklychPlikow) {
    TymczasowyFolder t;
    const fs::path f = t / "Pliki";
    test::ZapiszPlik(f / "001.dat", "0123456789");
    test::ZapiszPlik(f / "002.dat", "abc");            // shorter than asked: what there is
    test::ZapiszPlik(f / "pusty.dat", "");             // empty, still listed
    test::ZapiszPlik(f / test::U8("żółw.dat"), "ŻÓŁ"); // a Polish name
    test::ZapiszPlik(f / "opis.txt", "pominięty");     // not taken by the chooser
    fs::create_directories(f / "folder.dat");          // a folder is no file
#ifndef _WIN32
    fs::create_symlink(f / "001.dat", f / "dowiazanie.dat"); // a link counts as what it points to
    fs::create_symlink(f / "brak", f / "zerwane.dat");       // a broken one is nothing
    ASSERT_EQ(::mkfifo((f / "potok.dat").c_str(), 0600), 0); // a pipe is no file (and never waited on)
#endif
    const auto w = Przeczytane(f, 4);
    std::map<std::string, std::string> oczekiwane{
        {"001.dat", "0123"}, {"002.dat", "abc"}, {"pusty.dat", ""}, {"żółw.dat", "ŻÓ"}};
#ifndef _WIN32
    oczekiwane["dowiazanie.dat"] = "0123";
#endif
    EXPECT_EQ(w, oczekiwane);
}

TEST(CzytajPoczatkiPlikow, BrakFolderuAlboPlikZamiastNiegoToZadnychPlikow) {
    TymczasowyFolder t;
    EXPECT_TRUE(Przeczytane(t / "brak", 8).empty());
    test::ZapiszPlik(t / "plik", "x");
    EXPECT_TRUE(Przeczytane(t / "plik", 8).empty());
}

} // namespace
} // namespace woz
