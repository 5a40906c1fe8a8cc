#include "platform/PoczatkiPlikow.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

// Every case runs both ways the files can be read: they must give the same.
class CzytajPoczatkiPlikow : public ::testing::TestWithParam<TOdczytPoczatkow> {
  protected:
    // What the pass saw: each file's name and its bytes ("<brak>" when it could not be read).
    std::map<std::string, std::string> Przeczytane(const fs::path& folder, std::size_t rozmiar) {
        std::map<std::string, std::string> w;
        woz::CzytajPoczatkiPlikow(
            folder, rozmiar, [](const fs::path& n) { return n.extension() == ".dat"; },
            [&](const fs::path& p, std::optional<std::string_view> b) {
                EXPECT_EQ(p.parent_path(), folder);
                const auto nazwa = p.filename().u8string();
                w[std::string(nazwa.begin(), nazwa.end())] = b ? std::string(*b) : "<brak>";
            },
            GetParam());
        return w;
    }
};

TEST_P(CzytajPoczatkiPlikow, CzytaPoczatkiWybranychZwyklychPlikow) {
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

// Hundreds of files are read many at a time: each must still get its own bytes, and the names the
// chooser took must come back in the order it took them.
TEST_P(CzytajPoczatkiPlikow, WieleNaRazKazdyPlikSwojeBajtyWKolejnosciWyboru) {
    TymczasowyFolder t;
    const fs::path f = t / "Pliki";
    std::map<std::string, std::string> oczekiwane;
    for (int i = 0; i < 300; ++i) {
        const std::string nazwa = std::to_string(i) + ".dat";
        // Whole, short (a second read finds the end) and empty ones mixed.
        const std::string tresc = i % 3 == 0   ? std::string(100, static_cast<char>('a' + i % 26)) + nazwa
                                  : i % 3 == 1 ? nazwa
                                               : "";
        test::ZapiszPlik(f / nazwa, tresc);
        oczekiwane[nazwa] = tresc.substr(0, 64);
        if (i % 7 == 0) test::ZapiszPlik(f / (std::to_string(i) + ".txt"), "pominięty");
    }
    std::vector<std::string> wybrane, podane;
    std::map<std::string, std::string> w;
    woz::CzytajPoczatkiPlikow(
        f, 64,
        [&](const fs::path& n) {
            if (n.extension() != ".dat") return false;
            wybrane.push_back(n.string());
            return true;
        },
        [&](const fs::path& p, std::optional<std::string_view> b) {
            podane.push_back(p.filename().string());
            w[p.filename().string()] = b ? std::string(*b) : "<brak>";
        },
        GetParam());
    EXPECT_EQ(w, oczekiwane);
    EXPECT_EQ(podane, wybrane);
}

#ifndef _WIN32
// A file swapped for a pipe between the listing and the reading (a writer holding it open, writing
// nothing) reads as nothing, and the pass does not wait on it.
TEST_P(CzytajPoczatkiPlikow, PlikPodmienionyNaPotokPoWylistowaniuNieCzeka) {
    TymczasowyFolder t;
    const fs::path f = t / "Pliki";
    test::ZapiszPlik(f / "001.dat", "0123456789");
    test::ZapiszPlik(f / "002.dat", "abc");
    int pisarz = -1;
    std::map<std::string, std::string> w;
    woz::CzytajPoczatkiPlikow(
        f, 8,
        [&](const fs::path& n) {
            if (n == "002.dat") {
                fs::remove(f / n);
                EXPECT_EQ(::mkfifo((f / n).c_str(), 0600), 0);
                pisarz = ::open((f / n).c_str(), O_RDWR | O_NONBLOCK); // a writer that never writes
                EXPECT_GE(pisarz, 0);
            }
            return true;
        },
        [&](const fs::path& p, std::optional<std::string_view> b) {
            w[p.filename().string()] = b ? std::string(*b) : "<brak>";
        },
        GetParam());
    if (pisarz >= 0) ::close(pisarz);
    EXPECT_EQ(w.at("001.dat"), "01234567");
    EXPECT_EQ(w.at("002.dat"), "<brak>");
}
#endif

TEST_P(CzytajPoczatkiPlikow, BrakFolderuAlboPlikZamiastNiegoToZadnychPlikow) {
    TymczasowyFolder t;
    EXPECT_TRUE(Przeczytane(t / "brak", 8).empty());
    test::ZapiszPlik(t / "plik", "x");
    EXPECT_TRUE(Przeczytane(t / "plik", 8).empty());
}

// The same listing tells the folders in it, each once: a folder itself, not a link to one, not a file.
TEST_P(CzytajPoczatkiPlikow, PodfolderyZTegoSamegoListowania) {
    TymczasowyFolder t;
    const fs::path f = t / "Pliki";
    test::ZapiszPlik(f / "001.dat", "abc");
    fs::create_directories(f / "001_Mod");
    fs::create_directories(f / test::U8(".dodawany_002_Żuk"));
    fs::create_directories(f / "folder.dat"); // a folder of a record's name: a folder, never read
#ifndef _WIN32
    fs::create_directory_symlink(f / "001_Mod", f / "dowiazanie");
#endif
    std::vector<fs::path> foldery;
    std::vector<fs::path> pliki;
    woz::CzytajPoczatkiPlikow(
        f, 8, [](const fs::path& n) { return n.extension() == ".dat"; },
        [&](const fs::path& p, std::optional<std::string_view>) { pliki.push_back(p.filename()); },
        GetParam(), [&](auto nazwa) { foldery.emplace_back(nazwa); });
    std::sort(foldery.begin(), foldery.end());
    EXPECT_EQ(foldery, (std::vector<fs::path>{test::U8(".dodawany_002_Żuk"), "001_Mod", "folder.dat"}));
    EXPECT_EQ(pliki, std::vector<fs::path>{"001.dat"});
}

INSTANTIATE_TEST_SUITE_P(Sposoby, CzytajPoczatkiPlikow,
                         ::testing::Values(TOdczytPoczatkow::Najszybszy, TOdczytPoczatkow::Pojedynczo),
                         [](const auto& i) {
                             return i.param == TOdczytPoczatkow::Najszybszy ? "Najszybszy" : "Pojedynczo";
                         });

} // namespace
} // namespace woz
