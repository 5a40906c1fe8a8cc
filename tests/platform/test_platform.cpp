#include "common/Blad.h"
#include "platform/Czas.h"
#include "platform/LokalizacjaGry.h"
#include "platform/PlikWylaczny.h"
#include "platform/Proces.h"
#include "platform/ProcesZPlikiem.h"
#include "platform/ZapisAtomowy.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <thread>

#ifdef __linux__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// A record written at a position takes the place of whatever followed it (a record a crash tore
// included), so the file never keeps stale bytes after the new end.
TEST(ZapisAtomowy, ZapisOdPozycjiUcinaResztePliku) {
    TymczasowyFolder t;
    struct TPrzypadek {
        const char* przed;
        std::uint64_t pozycja;
        const char* dane;
        const char* po;
    };
    for (const auto& p : {TPrzypadek{"naglowek", 8, "+zapis", "naglowek+zapis"},
                          TPrzypadek{"naglowek+urwany zap", 8, "+zapis", "naglowek+zapis"},
                          TPrzypadek{"naglowek+zapis+dluzszy", 8, "+x", "naglowek+x"}}) {
        for (bool utrwal : {false, true}) {
            test::ZapiszPlik(t / "p.dat", p.przed);
            ZapiszOdPozycji(t / "p.dat", p.pozycja, p.dane, utrwal);
            EXPECT_EQ(test::CzytajCalyPlik(t / "p.dat"), p.po);
        }
    }
    EXPECT_THROW(ZapiszOdPozycji(t / "brak.dat", 0, "x", true), Blad);
    EXPECT_FALSE(fs::exists(t / "brak.dat"));
}

// Saves in a batch are whole and in place at once; only their folders' sync waits. Each batch ends
// with Utrwal() or with its end, giving the collecting back to the one outside it, so no later save
// is left waiting for a sync nobody makes.
TEST(ZapisAtomowy, WspolneUtrwalenieKonczySieIOddajeZewnetrznemu) {
    TymczasowyFolder t;
    EXPECT_EQ(TWspolneUtrwalenie::Aktywne(), nullptr);
    {
        TWspolneUtrwalenie zewnetrzne;
        ZapiszAtomowo(t / "a.dat", "a");
        EXPECT_EQ(test::CzytajCalyPlik(t / "a.dat"), "a");
        {
            TWspolneUtrwalenie wewnetrzne;
            EXPECT_EQ(TWspolneUtrwalenie::Aktywne(), &wewnetrzne);
            ZapiszAtomowo(t / "b.dat", "b");
            wewnetrzne.Utrwal();
            EXPECT_EQ(TWspolneUtrwalenie::Aktywne(), &zewnetrzne);
        }
        {
            TWspolneUtrwalenie porzucone; // an error on its way: it ends all the same
        }
        EXPECT_EQ(TWspolneUtrwalenie::Aktywne(), &zewnetrzne);
        zewnetrzne.Utrwal();
        EXPECT_EQ(TWspolneUtrwalenie::Aktywne(), nullptr);
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "b.dat"), "b");
    int ile = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t()))
        ++ile;
    EXPECT_EQ(ile, 2); // no temporary file left
#ifndef _WIN32
    // A folder that cannot be synced is reported, not taken for done.
    TWspolneUtrwalenie razem;
    fs::create_directories(t / "znika");
    ZapiszAtomowo(t / "znika" / "c.dat", "c");
    fs::remove_all(t / "znika");
    EXPECT_THROW(razem.Utrwal(), Blad);
#endif
}

// Every temporary file carries the id of the process that made it, so another copy of the program
// tells a save in progress from a leftover; the names of older builds tell no owner.
TEST(ZapisAtomowy, PlikiTymczasoweNiosaIdWlasciciela) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "gta3.img", "x");
    TZapisTymczasowy z(t / "dane.cfg");
    TZapisTymczasowy drugi(t / "dane.cfg");
    TPlikZastepczy p(t / "gta3.img");
    for (const fs::path& n : {z.Tymczasowy(), drugi.Tymczasowy(), p.Tymczasowy()}) {
        EXPECT_EQ(n.parent_path(), t());
        EXPECT_TRUE(fs::exists(n)) << n;
        EXPECT_EQ(WlascicielPlikuTymczasowego(n.filename().string()), IdProcesu()) << n;
    }
    EXPECT_NE(z.Tymczasowy(), drugi.Tymczasowy());
    const std::pair<const char*, std::optional<std::uint32_t>> nazwy[] = {
        {".handling.cfg.tmp4242_7", 4242u},
        {".x.tmp.tmp1_0", 1u},
        {".gta3.img.tmpAb12Z9", std::nullopt}, // an older build's: recognised, no owner
        {".a.tmp99999999999_1", std::nullopt}, // no process has such an id
        {"handling.cfg.tmp4242_7", std::nullopt},
        {".a.tmp12_x", std::nullopt},
        {".a.tmp_1", std::nullopt},
    };
    for (const auto& [n, pid] : nazwy)
        EXPECT_EQ(WlascicielPlikuTymczasowego(n), pid) << n;
    EXPECT_TRUE(NazwaPlikuTymczasowego(".a.tmp99999999999_1"));
}

TEST(Proces, ZyjacyIZakonczony) {
    EXPECT_TRUE(ProcesIstnieje(IdProcesu()));
    EXPECT_FALSE(ProcesIstnieje(0));
    EXPECT_FALSE(ProcesIstnieje(test::IdZakonczonegoProcesu()));
#ifdef __linux__
    test::ProcesZPlikiem dziecko{fs::path()};
    ASSERT_TRUE(dziecko.Gotowy());
    EXPECT_TRUE(ProcesIstnieje(dziecko.Id()));
    dziecko.Zakoncz();
    EXPECT_FALSE(ProcesIstnieje(dziecko.Id()));
#endif
}

#ifdef __linux__
namespace {
// What a process's descriptors point at (readlink of /proc/PID/fd/N).
std::map<int, std::string> Deskryptory(std::uint32_t pid) {
    std::map<int, std::string> w;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const auto cel = fs::read_symlink(e.path(), ec);
        if (!ec) w[std::stoi(e.path().filename().string())] = cel.string();
    }
    return w;
}
// False once the process has ended, also when it waits, a zombie, for a parent that does not reap.
bool Dziala(std::uint32_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linia;
    if (!std::getline(stat, linia)) return false;
    const auto nawias = linia.rfind(')');
    return nawias != std::string::npos && nawias + 2 < linia.size() && linia[nawias + 2] != 'Z';
}
} // namespace

TEST(Proces, UsunietePlikiZwalniaPomocnikPoZakonczeniu) {
    TymczasowyFolder t;
    const fs::path usuniety = t / "usuniety.img", blokada = t / "blokada";
    int doTestu[2], odTestu[2];
    ASSERT_EQ(::pipe(doTestu), 0);
    ASSERT_EQ(::pipe(odTestu), 0);
    const pid_t polecenie = ::fork();
    ASSERT_GE(polecenie, 0);
    if (polecenie == 0) {
        // The command: holds a replaced (nameless) file and a lock, hands the file over, ends when told.
        ::close(doTestu[0]);
        ::close(odTestu[1]);
        const int a = ::open(usuniety.c_str(), O_RDWR | O_CREAT, 0644);
        const int b = ::open(blokada.c_str(), O_RDWR | O_CREAT, 0644);
        const bool ok = a >= 0 && b >= 0 && ::write(a, "VER2", 4) == 4 && ::unlink(usuniety.c_str()) == 0 &&
                        ::flock(b, LOCK_EX) == 0;
        const std::uint32_t pomocnik = ok ? ZwolnijUsunietePoZakonczeniu() : 0;
        (void)!::write(doTestu[1], &pomocnik, sizeof pomocnik);
        char c;
        (void)!::read(odTestu[0], &c, 1);
        ::_exit(0);
    }
    ::close(doTestu[1]);
    ::close(odTestu[0]);
    std::uint32_t pomocnik = 0;
    ASSERT_EQ(::read(doTestu[0], &pomocnik, sizeof pomocnik), static_cast<ssize_t>(sizeof pomocnik));
    ASSERT_NE(pomocnik, 0u);

    // Once it has let go of the rest, the helper holds the nameless file, its own pipe and /dev/null:
    // not the lock, and none of the test's pipes (a shell reading the output would wait for them).
    struct stat nasza {};
    ASSERT_EQ(::fstat(doTestu[0], &nasza), 0);
    const std::string naszaRura = "pipe:[" + std::to_string(nasza.st_ino) + "]";
    // The listing of /proc/PID/fd is not taken at one instant: one made while the helper closes its
    // descriptors can show the old standard ones beside the kept ones. Its standard descriptors turn to
    // /dev/null last, so a listing that shows them so is of the state it stays in.
    std::map<int, std::string> fd;
    auto gotowy = [&] {
        if (fd.size() != 5) return false;
        for (int n = 0; n <= 2; ++n)
            if (!fd.count(n) || fd[n] != "/dev/null") return false;
        return true;
    };
    for (auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < koniec;
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        fd = Deskryptory(pomocnik);
        if (gotowy()) break;
    }
    ASSERT_EQ(fd.size(), 5u);
    int usuniete = 0, rury = 0;
    for (const auto& [n, cel] : fd) {
        if (n <= 2) {
            EXPECT_EQ(cel, "/dev/null") << n;
        }
        if (cel.find("usuniety.img") != std::string::npos && cel.find("(deleted)") != std::string::npos)
            ++usuniete;
        if (cel.rfind("pipe:", 0) == 0) ++rury;
        EXPECT_EQ(cel.find("blokada"), std::string::npos);
        EXPECT_NE(cel, naszaRura);
    }
    EXPECT_EQ(usuniete, 1);
    EXPECT_EQ(rury, 1);
    EXPECT_TRUE(Dziala(pomocnik)); // still there while the command runs

    ::close(odTestu[1]); // the command ends...
    ASSERT_EQ(::waitpid(polecenie, nullptr, 0), polecenie);
    ::close(doTestu[0]);
    bool skonczyl = false; // ...and the helper after it
    for (auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !skonczyl && std::chrono::steady_clock::now() < koniec;
         std::this_thread::sleep_for(std::chrono::milliseconds(5)))
        skonczyl = !Dziala(pomocnik);
    EXPECT_TRUE(skonczyl);
}

TEST(Proces, BezUsunietychPlikowNicNieOddaje) {
    EXPECT_EQ(ZwolnijUsunietePoZakonczeniu(), 0u);
}
#endif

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

// A data file the game (under Wine) holds open is not replaced: the save refuses, writing nothing,
// and goes through once the game has let go. A free file and a new one are saved as always.
TEST(ZapisAtomowy, PlikTrzymanyPrzezInnyProcesNieJestZastepowany) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "handling.cfg", "stare\r\n");
    test::ZapiszPlik(t / "vehicles.ide", "wolny\r\n");
    test::ProcesZPlikiem gra(t / "handling.cfg");
    ASSERT_TRUE(gra.Gotowy());
    try {
        ZapiszAtomowo(t / "handling.cfg", "nowe\r\n");
        ADD_FAILURE() << "replaced a file another process holds";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    {
        TZapisTymczasowy z(t / "handling.cfg");
        z.Pisz("nowe");
        EXPECT_THROW(z.Zatwierdz(), Blad);
    }
    EXPECT_EQ(test::CzytajCalyPlik(t / "handling.cfg"), "stare\r\n");
    ZapiszAtomowo(t / "vehicles.ide", "zmieniony\r\n");
    ZapiszAtomowo(t / "carcols.dat", "nowy\r\n");
    EXPECT_EQ(test::CzytajCalyPlik(t / "vehicles.ide"), "zmieniony\r\n");
    EXPECT_EQ(test::CzytajCalyPlik(t / "carcols.dat"), "nowy\r\n");
    int ile = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t()))
        ++ile;
    EXPECT_EQ(ile, 3); // no temporary file left behind
    gra.Zakoncz();
    ZapiszAtomowo(t / "handling.cfg", "nowe\r\n");
    EXPECT_EQ(test::CzytajCalyPlik(t / "handling.cfg"), "nowe\r\n");
}
#endif

#ifdef _WIN32
// A Windows program holding a file open with every sharing (as one may) does not stop a rename over
// it; the save and the look for holders refuse it all the same.
TEST(ZapisAtomowy, PlikOtwartyZeWspoldzieleniemNieJestZastepowany) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "handling.cfg", "stare");
    HANDLE h = CreateFileW((t / "handling.cfg").c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(OtwartyPrzezInnyProces(t / "handling.cfg"));
    try {
        ZapiszAtomowo(t / "handling.cfg", "nowe");
        ADD_FAILURE() << "replaced a file held open";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Operacja(), "Plik jest używany");
    }
    CloseHandle(h);
    EXPECT_FALSE(OtwartyPrzezInnyProces(t / "handling.cfg"));
    EXPECT_FALSE(OtwartyPrzezInnyProces(t / "brak.cfg"));
    ZapiszAtomowo(t / "handling.cfg", "nowe");
    EXPECT_EQ(test::CzytajCalyPlik(t / "handling.cfg"), "nowe");
}
#endif

// A source file of `rozmiar` bytes that no two nearby pieces share (a byte's value depends on its
// place and on the block it is in); returns its bytes.
std::string ZrodloKawalkow(const fs::path& p, std::size_t rozmiar, std::size_t mnoznik, std::size_t blok) {
    std::string dane(rozmiar, '\0');
    for (std::size_t i = 0; i < dane.size(); ++i)
        dane[i] = static_cast<char>(i * mnoznik + i / blok);
    test::ZapiszPlik(p, dane);
    return dane;
}

// Pieces copied one after another through the pipe, over two calls: thousands of small ones (more
// than the pipe holds at once), one larger than the whole pipe and one running past the source's end.
TEST(TPlikZastepczy, KopiujeKawalkiPoKolei) {
    TymczasowyFolder t;
    const std::string dane = ZrodloKawalkow(t / "a.img", std::size_t{3} << 20, 7, 4099);
    std::vector<TKawalekKopii> kawalki;
    std::mt19937 los(7);
    for (int i = 0; i < 3000; ++i)
        kawalki.push_back({los() % (dane.size() - 5000), 1 + los() % 5000});
    kawalki.push_back({100, std::uint64_t{2} << 20});
    kawalki.push_back({dane.size() - 10, 3000});
    std::string wzorzec = "NAGL";
    for (const auto& k : kawalki) {
        std::string d = dane.substr(static_cast<std::size_t>(k.zrodlo), static_cast<std::size_t>(k.dlugosc));
        d.resize(static_cast<std::size_t>(k.dlugosc), '\0');
        wzorzec += d;
    }
    {
        TPlikWylaczny stary(t / "a.img", TPlikWylaczny::Tryb::OdczytDoZastapienia);
        TPlikZastepczy nowy(t / "a.img");
        nowy.Pisz(0, "NAGL", 4);
        const std::span<const TKawalekKopii> wszystkie(kawalki);
        if (!nowy.KopiujKawalkiZ(stary, wszystkie.first(1500), 4)) {
#ifdef __linux__
            FAIL() << "no pipe copy on Linux";
#endif
            GTEST_SKIP() << "this system has no pipe copy";
        }
        std::uint64_t dalej = 4;
        for (const auto& k : wszystkie.first(1500))
            dalej += k.dlugosc;
        ASSERT_TRUE(nowy.KopiujKawalkiZ(stary, wszystkie.subspan(1500), dalej));
        ASSERT_TRUE(nowy.ZastapTrzymany(stary));
    }
    EXPECT_TRUE(test::CzytajCalyPlik(t / "a.img") == wzorzec);
}

// Both lanes at once, from two threads, each through its own pipe into its own half of the copy,
// many rounds each: every byte lands where its lane put it.
TEST(TPlikZastepczy, DwaToryNaRaz) {
    TymczasowyFolder t;
    const std::string dane = ZrodloKawalkow(t / "a.img", std::size_t{2} << 20, 13, 2053);
    std::mt19937 los(3);
    std::vector<TKawalekKopii> tory[2];
    std::uint64_t polowa = 0;
    for (auto& kawalki : tory) {
        for (int i = 0; i < 2000; ++i)
            kawalki.push_back({los() % (dane.size() - 3000), 1 + los() % 3000});
        if (polowa == 0)
            for (const auto& k : kawalki)
                polowa += k.dlugosc;
    }
    std::string wzorzec;
    for (const auto& kawalki : tory)
        for (const auto& k : kawalki)
            wzorzec += dane.substr(static_cast<std::size_t>(k.zrodlo), static_cast<std::size_t>(k.dlugosc));
    {
        TPlikWylaczny stary(t / "a.img", TPlikWylaczny::Tryb::OdczytDoZastapienia);
        TPlikZastepczy nowy(t / "a.img");
        // The first call tells whether this system copies through a pipe at all.
        if (!nowy.KopiujKawalkiZ(stary, std::span(tory[0]).first(1), 0)) {
#ifdef __linux__
            FAIL() << "no pipe copy on Linux";
#endif
            GTEST_SKIP() << "this system has no pipe copy";
        }
        // Each lane's pieces in rounds of 50, the second lane's from the middle of the copy on.
        auto kopiuj = [&](std::size_t tor, std::uint64_t od) {
            const std::span<const TKawalekKopii> wszystkie(tory[tor]);
            for (std::size_t i = 0; i < wszystkie.size(); i += 50) {
                const auto runda = wszystkie.subspan(i, std::min<std::size_t>(50, wszystkie.size() - i));
                if (!nowy.KopiujKawalkiZ(stary, runda, od, tor)) return false;
                for (const auto& k : runda)
                    od += k.dlugosc;
            }
            return true;
        };
        bool drugi = false;
        std::thread w([&] { drugi = kopiuj(1, polowa); });
        const bool pierwszy = kopiuj(0, 0);
        w.join();
        ASSERT_TRUE(pierwszy && drugi);
        ASSERT_TRUE(nowy.ZastapTrzymany(stary));
    }
    EXPECT_TRUE(test::CzytajCalyPlik(t / "a.img") == wzorzec);
}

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

// The line walk: Windows line endings, a longer key that only starts like the one looked for, a value
// typed str(2), the value on a last line with no line end, and the next key's header ending the search.
TEST(LokalizacjaGry, WartoscZSystemRegPrzypadki) {
    const std::string klucz = "[Software\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation] 1";
    const struct {
        std::string reg;
        std::optional<std::string> wynik;
    } przypadki[] = {
        {klucz + "\r\n#time=1\r\n\"ExePath\"=\"C:\\\\a.exe\"\r\n", "C:\\a.exe"},
        {"[Software\\\\Rockstar Games\\\\GTA San Andreas\\\\Installation2] 1\n\"ExePath\"=\"x\"\n",
         std::nullopt},
        {klucz + "\n\"ExePath\"=str(2):\"C:\\\\b.exe\"", "C:\\b.exe"},
        {klucz + "\n\n[Software\\\\Inne] 1\n\"ExePath\"=\"x\"\n", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.reg);
        EXPECT_EQ(ExePathZSystemReg(p.reg), p.wynik);
    }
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
