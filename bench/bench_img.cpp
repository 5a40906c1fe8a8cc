// Archive figures, each command timed as a whole process until it is reaped, as the user waits for it:
// `wozownia-cli img przebuduj` against `cat SRC > DST && sync DST` and against the in-place limit
// `cat W > D && sync D && mv D W && sync -f W` (the three in turn in each run, the median of the per-run
// ratios), for archives of growing size and for 1 GiB of growing entry counts; the rebuild's peak
// memory, the memory of a report and a rebuild of millions of empty entries, a vehicle's two-entry
// replacement, a 50-file batch, a 500-entry `img zamien` against the plainest durable batch in a
// process of its own, and a 500-name search over four archives. Prints figures only.
//
//   bench_img [--maly] [--rozmiary 128,512,1024,1900] [--wpisy 50000,100000,200000] [--proby 5] [--2g]
//             [--cli PATH] [--folder DIR]
//
// The page cache cannot be dropped without root, so every contestant is run alike: each starts after
// `sync` and one full read of its source (so it comes from the cache) and ends with its output flushed.
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/Przebudowa.h"
#include "core/img/RaportArchiwum.h"
#include "core/img/ZamianaPlikow.h"

#include "Proces.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Zegar = std::chrono::steady_clock;
using namespace woz;

double Sekundy(Zegar::time_point od) {
    return std::chrono::duration<double>(Zegar::now() - od).count();
}
double MiB(std::uint64_t b) {
    return static_cast<double>(b) / (1024.0 * 1024.0);
}

// An archive of n entries, total bytes in all, a fraction of it dead space between entries, the
// data laid out in a shuffled order. Entries are named <przedrostek>NNNNN.dff.
void Generuj(const fs::path& p, int n, std::uint64_t razem, double martwe, unsigned ziarno,
             std::uint32_t maksSektorow = 0, const char* przedrostek = "plik") {
    std::mt19937_64 los(ziarno);
    const std::uint64_t sektoryRazem = razem / kSektor;
    const std::uint64_t katalog = PoczatekObszaruDanych(n) / kSektor;
    const std::uint64_t zywe = static_cast<std::uint64_t>((sektoryRazem - katalog) * (1.0 - martwe));
    const std::uint64_t srednio = zywe / static_cast<std::uint64_t>(n);
    if (maksSektorow == 0) maksSektorow = static_cast<std::uint32_t>(2 * srednio - 1);
    std::vector<std::uint32_t> rozmiary(static_cast<std::size_t>(n));
    std::uint64_t suma = 0;
    for (auto& r : rozmiary) {
        r = 1 + static_cast<std::uint32_t>(los() % maksSektorow);
        suma += r;
    }
    const std::uint64_t dziury = sektoryRazem - katalog - suma; // spread over the gaps before entries
    std::vector<std::size_t> kolejnosc(rozmiary.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), std::size_t{0});
    std::shuffle(kolejnosc.begin(), kolejnosc.end(), los);

    std::string katalogBajty(static_cast<std::size_t>(katalog * kSektor), '\0');
    std::memcpy(katalogBajty.data(), "VER2", 4);
    ZapiszI32(katalogBajty, 4, n);
    std::vector<std::uint32_t> offsety(rozmiary.size());
    std::uint64_t poz = katalog;
    for (std::size_t k = 0; k < kolejnosc.size(); ++k) {
        poz += dziury / kolejnosc.size() + (k < dziury % kolejnosc.size() ? 1 : 0);
        offsety[kolejnosc[k]] = static_cast<std::uint32_t>(poz);
        poz += rozmiary[kolejnosc[k]];
    }
    for (std::size_t i = 0; i < rozmiary.size(); ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "%s%05zu.dff", przedrostek, i);
        katalogBajty.replace(kNaglowekImg + kRozmiarWpisuImg * i, kRozmiarWpisuImg,
                             BajtyWpisu(offsety[i], rozmiary[i], nazwa));
    }
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + p.string());
    std::fwrite(katalogBajty.data(), 1, katalogBajty.size(), f);
    // The file is written front to back: dead sectors, then the entry that lies there.
    std::vector<char> sektor(kSektor);
    std::vector<std::size_t> wgPozycji(kolejnosc);
    poz = katalog;
    std::vector<char> bufor;
    for (std::size_t k = 0; k < wgPozycji.size(); ++k) {
        const std::size_t i = wgPozycji[k];
        bufor.assign(static_cast<std::size_t>((offsety[i] - poz) * kSektor), 'X');
        bufor.resize(bufor.size() + rozmiary[i] * kSektor, static_cast<char>('a' + i % 26));
        std::fwrite(bufor.data(), 1, bufor.size(), f);
        poz = offsety[i] + rozmiary[i];
    }
    if (poz < sektoryRazem) {
        bufor.assign(static_cast<std::size_t>((sektoryRazem - poz) * kSektor), 'X');
        std::fwrite(bufor.data(), 1, bufor.size(), f);
    }
    std::fclose(f);
}

void Przeczytaj(const fs::path& p) {
    ::sync(); // no writeback of earlier files may fall into the measured time
    std::ifstream f(p, std::ios::binary);
    std::vector<char> b(8 << 20);
    while (f.read(b.data(), static_cast<std::streamsize>(b.size())) || f.gcount() > 0) {
    }
}

struct TPomiar {
    double sekundy = 0;
    long maksRssKiB = 0; // the child's peak resident memory
    double cpu = 0;      // the child's user + system seconds: steadier than wall time on a busy machine
};

// ZmierzProces, a failed command ending the benchmark.
TPomiar Proces(const std::vector<std::string>& polecenie) {
    const auto w = woz::bench::ZmierzProces(polecenie);
    if (!w.udany)
        throw std::runtime_error("failed: " + polecenie[0] + " " +
                                 (polecenie.size() > 1 ? polecenie[1] : ""));
    return {w.sekundy, w.maksRssKiB, w.cpu};
}

TPomiar Powloka(const std::string& polecenie) {
    return Proces({"/bin/sh", "-c", polecenie});
}

std::string Q(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The simplest durable copy: `cat SRC > DST` (which copies inside the kernel), then `sync DST`.
double CzasCat(const fs::path& z, const fs::path& c) {
    Przeczytaj(z);
    const double s = Powloka("cat " + Q(z) + " > " + Q(c) + " && sync " + Q(c)).sekundy;
    fs::remove(c);
    return s;
}

// The least an in-place rewrite needs: the copy, its flush, the rename over the archive (which frees
// the old one's blocks) and the flush of the folder.
double CzasWMiejscu(const fs::path& w) {
    Przeczytaj(w);
    const fs::path d = w.string() + ".nowy";
    return Powloka("cat " + Q(w) + " > " + Q(d) + " && sync " + Q(d) + " && mv " + Q(d) + " " + Q(w) +
                   " && sync -f " + Q(w))
        .sekundy;
}

// A counter of /proc/self/io: "wchar:" bytes written, "syscr:" read calls.
std::uint64_t Licznik(const char* nazwa) {
    std::ifstream f("/proc/self/io");
    std::string klucz;
    std::uint64_t v = 0;
    while (f >> klucz >> v)
        if (klucz == nazwa) return v;
    return 0;
}

std::uint64_t ZapisaneBajty() {
    return Licznik("wchar:");
}

void ZapiszPlik(const fs::path& p, std::size_t n, char c) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(n, c);
}

void Wiersz(const std::string& a, const std::string& b, const std::string& c = "") {
    std::cout << "| " << a << " | " << b << " | " << c << " |\n";
}

std::string F(double v, const char* fmt = "%.2f") {
    char b[64];
    std::snprintf(b, sizeof b, fmt, v);
    return b;
}

struct TOpcje {
    std::vector<std::uint64_t> rozmiaryMiB{128, 512, 1024};
    int proby = 5;
    bool duze2g = false; // also the peak memory of a rebuild just below 2 GiB
    std::int32_t pusteWpisy = 4000000;
    std::vector<std::int32_t> wpisyGiB{50000, 100000, 200000}; // 1 GiB rebuilds of this many entries
    bool maly = false;
    fs::path cli; // wozownia-cli
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// An archive of only empty entries (its directory alone is the file): the memory of a rebuild and
// of a report must not follow the entry count.
void GenerujPuste(const fs::path& p, std::int32_t n) {
    std::string naglowek("VER2", 4);
    ZapiszI32(naglowek, 4, n);
    std::ofstream f(p, std::ios::binary);
    f << naglowek;
    std::string blok(kRozmiarWpisuImg * 65536, '\0');
    for (std::int32_t i = 0; i < n; i += 65536)
        f.write(blok.data(), static_cast<std::streamsize>(kRozmiarWpisuImg * std::min(65536, n - i)));
    f << std::string(static_cast<std::size_t>(PoczatekObszaruDanych(n) - kNaglowekImg - kRozmiarWpisuImg * n),
                     '\0');
}

// The reference for `img zamien`: every file's data appended in whole sectors, fsync, the whole
// directory written back, fsync. No name is looked up: the least a durable batch can do.
int ZamienWzorzec(const std::vector<std::string>& args) {
    const int fd = ::open(args[1].c_str(), O_RDWR);
    if (fd < 0) return 1;
    std::uint64_t koniec = ZaokraglijDoSektora(fs::file_size(args[1]));
    std::string dane;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::ifstream f(args[i], std::ios::binary);
        dane.assign(std::istreambuf_iterator<char>(f), {});
        dane.resize(ZaokraglijDoSektora(dane.size()), '\0');
        if (::pwrite(fd, dane.data(), dane.size(), static_cast<off_t>(koniec)) < 0) return 1;
        koniec += dane.size();
    }
    if (::fsync(fd) != 0) return 1;
    char naglowek[8];
    if (::pread(fd, naglowek, 8, 0) != 8) return 1;
    std::int32_t liczba = 0;
    std::memcpy(&liczba, naglowek + 4, 4);
    std::string katalog(kRozmiarWpisuImg * static_cast<std::size_t>(liczba), '\0');
    if (::pread(fd, katalog.data(), katalog.size(), kNaglowekImg) < 0 ||
        ::pwrite(fd, katalog.data(), katalog.size(), kNaglowekImg) < 0 || ::fsync(fd) != 0)
        return 1;
    ::close(fd);
    return 0;
}

int Bench(const TOpcje& o, const fs::path& folder) {
    const fs::path gra = folder / "gra";
    const fs::path gta3 = gra / "models" / "gta3.img";
    fs::create_directories(gta3.parent_path());
    const std::string cli = o.cli.string();

    std::cout
        << "\n| Archive | `img przebuduj` until exit (median) | cat + sync (median) | in place: cat + sync + "
           "mv + sync (median) | Rebuild / (cat + sync), median of "
        << o.proby
        << " per-run ratios | Rebuild / in place | Rebuild CPU, user + system (median) | Rebuild peak "
           "memory |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    // `img przebuduj` of a copy of zrodlo against cat + sync of zrodlo and the in-place rewrite of another
    // copy, o.proby runs, the three in turn (each run starting with a different one); leaves the rebuilt
    // copy at gta3.
    auto porownaj = [&](const fs::path& zrodlo, const std::string& opis) {
        std::vector<double> cat, wMiejscu, przebudowa, stosunki, stosunkiWMiejscu, cpu;
        long rss = 0;
        const fs::path wzorzec = folder / "w_miejscu.img";
        fs::remove(wzorzec);
        fs::copy_file(zrodlo, wzorzec); // the in-place rewrite leaves it as it was
        for (int runda = 0; runda < o.proby; ++runda) {
            fs::remove(gta3);
            fs::copy_file(zrodlo, gta3);
            double tc = 0, tm = 0, tp = 0;
            for (int krok = 0; krok < 3; ++krok) {
                switch ((krok + runda) % 3) {
                case 0:
                    tc = CzasCat(zrodlo, folder / "kopia.img");
                    break;
                case 1:
                    tm = CzasWMiejscu(wzorzec);
                    break;
                default: {
                    Przeczytaj(gta3);
                    const TPomiar p = Proces({cli, "img", "przebuduj", gta3.string()});
                    tp = p.sekundy;
                    cpu.push_back(p.cpu);
                    rss = std::max(rss, p.maksRssKiB);
                }
                }
            }
            cat.push_back(tc);
            wMiejscu.push_back(tm);
            przebudowa.push_back(tp);
            stosunki.push_back(tp / tc);
            stosunkiWMiejscu.push_back(tp / tm);
        }
        fs::remove(wzorzec);
        auto zakres = [](const std::vector<double>& v) {
            return F(Mediana(v)) + "× (" + F(*std::min_element(v.begin(), v.end())) + "–" +
                   F(*std::max_element(v.begin(), v.end())) + ")";
        };
        std::cout << "| " << opis << " → " << F(MiB(fs::file_size(gta3)), "%.0f") << " MiB | "
                  << F(Mediana(przebudowa)) << " s | " << F(Mediana(cat)) << " s | " << F(Mediana(wMiejscu))
                  << " s | " << zakres(stosunki) << " | " << zakres(stosunkiWMiejscu) << " | "
                  << F(Mediana(cpu)) << " s | " << F(rss / 1024.0, "%.1f") << " MiB |" << std::endl;
    };
    for (std::size_t k = 0; k < o.rozmiaryMiB.size(); ++k) {
        const std::uint64_t rozmiar = o.rozmiaryMiB[k] << 20;
        const int wpisy = static_cast<int>(std::max<std::uint64_t>(rozmiar >> 16, 64)); // 64 KiB a entry
        const fs::path zrodlo = folder / "zrodlo.img";
        Generuj(zrodlo, wpisy, rozmiar, 0.20, 1 + static_cast<unsigned>(k));
        porownaj(zrodlo, std::to_string(o.rozmiaryMiB[k]) + " MiB, " + std::to_string(wpisy) +
                             " entries, shuffled, 20% dead");
        fs::remove(zrodlo);
    }
    // The same 1 GiB with more, smaller entries: the cost of the entry count itself.
    for (std::size_t k = 0; k < o.wpisyGiB.size(); ++k) {
        const std::uint64_t rozmiar = o.maly ? (64ull << 20) : (1024ull << 20);
        const fs::path zrodlo = folder / "zrodlo.img";
        Generuj(zrodlo, o.wpisyGiB[k], rozmiar, 0.20, 50 + static_cast<unsigned>(k));
        porownaj(zrodlo, F(MiB(rozmiar), "%.0f") + " MiB, " + std::to_string(o.wpisyGiB[k]) +
                             " entries, shuffled, 20% dead");
        fs::remove(zrodlo);
    }
    // The replacement rows work on a fresh archive of the 1 GiB row's shape (64 MiB with --maly).
    const std::uint64_t rozmiarZamian = o.maly ? (64ull << 20) : (1024ull << 20);
    const int wpisy = static_cast<int>(rozmiarZamian >> 16);
    fs::remove(gta3);
    Generuj(gta3, wpisy, rozmiarZamian, 0.20, 3);

    if (o.duze2g) {
        const fs::path duze = folder / "duze.img";
        const std::uint64_t rozmiar = kGranicaArchiwum - (1ull << 20);
        Generuj(duze, 32000, rozmiar, 0.20, 99);
        const TPomiar p = Proces({cli, "img", "przebuduj", duze.string()});
        std::cout << "| " << F(MiB(rozmiar), "%.0f") << " MiB, 32000 entries (one run) | " << F(p.sekundy)
                  << " s | | | | | " << F(p.cpu) << " s | " << F(p.maksRssKiB / 1024.0, "%.1f") << " MiB |"
                  << std::endl;
        fs::remove(duze);
    }

    std::cout << "\n| Measurement | Result | Notes |\n|---|---|---|\n";
    if (o.pusteWpisy > 0) {
        const fs::path puste = folder / "puste.img";
        GenerujPuste(puste, o.pusteWpisy);
        Przeczytaj(puste);
        const TPomiar s = Proces({cli, "img", "sprawdz", puste.string()});
        Przeczytaj(puste);
        const TPomiar p = Proces({cli, "img", "przebuduj", puste.string()});
        Wiersz(std::to_string(o.pusteWpisy) + " empty entries (" + F(MiB(fs::file_size(puste)), "%.0f") +
                   " MiB of directory): `img sprawdz`, `img przebuduj`",
               "peak " + F(s.maksRssKiB / 1024.0, "%.1f") + " MiB, " + F(p.maksRssKiB / 1024.0, "%.1f") +
                   " MiB",
               F(s.sekundy) + " s, " + F(p.sekundy) + " s");
        fs::remove(puste);
    }

    // A vehicle: backup and replacement of its model and textures, one entry at a time.
    ZapiszPlik(folder / "pojazd/pojazd.dff", 1536 * 1024, 'd');
    ZapiszPlik(folder / "pojazd/pojazd.txd", 3 * 1024 * 1024 + 100, 't');
    fs::create_directories(gra / "wozo_backup");
    std::uint64_t rozmiarPrzed = fs::file_size(gta3), zapisPrzed = ZapisaneBajty();
    auto t = Zegar::now();
    for (auto [wpis, zrodlo] :
         {std::pair{"plik00100.dff", "pojazd.dff"}, std::pair{"plik00101.dff", "pojazd.txd"}}) {
        TArchiwumImg a(gta3, TArchiwumImg::Tryb::OdczytZapis);
        auto w = a.Znajdz(wpis);
        if (!w) throw std::runtime_error("no vehicle entry");
        a.ZapiszKopie(*w, *SciezkaKopii(gra, w->Nazwa));
        a.Zamien(*w, folder / "pojazd" / zrodlo);
    }
    const double pojazd = Sekundy(t);
    const std::uint64_t pojazdZapis = ZapisaneBajty() - zapisPrzed,
                        pojazdWzrost = fs::file_size(gta3) - rozmiarPrzed;

    // A 50-file other mod through the whole replacement run (search, backups, one batch).
    std::vector<TPlikDoWstawienia> pliki;
    std::uint64_t bajtyModu = 0;
    for (int i = 0; i < 50; ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "plik%05d.dff", (i * 37 + 500) % wpisy);
        const std::size_t n = 20000 + static_cast<std::size_t>(i) * 9000;
        ZapiszPlik(folder / "mod" / nazwa, n, 'm');
        bajtyModu += n;
        pliki.emplace_back(nazwa, folder / "mod" / nazwa);
    }
    rozmiarPrzed = fs::file_size(gta3);
    zapisPrzed = ZapisaneBajty();
    t = Zegar::now();
    auto wynik = ZamienPliki(gra, pliki, {true, false, false, false}, false);
    const double paczka = Sekundy(t);
    const std::uint64_t paczkaZapis = ZapisaneBajty() - zapisPrzed,
                        paczkaWzrost = fs::file_size(gta3) - rozmiarPrzed;
    if (wynik.zamienione.size() != 50)
        std::cerr << "batch replaced " << wynik.zamienione.size() << " files\n";

    // `img zamien` of 500 entries as a whole process against the least any durable batch needs, in a
    // process of its own: the data appended, fsync, the directory written, fsync.
    std::vector<std::string> zamien = {cli, "img", "zamien", gta3.string()};
    std::vector<std::string> wzorzec = {fs::read_symlink("/proc/self/exe").string(), "--zamien-wzorzec",
                                        gta3.string()};
    for (int i = 0; i < 500; ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "plik%05d.dff", (i * 37 + 1000) % wpisy);
        const fs::path z = folder / "zamien" / nazwa;
        ZapiszPlik(z, 4096 + static_cast<std::size_t>(i % 29) * 2000, 'z');
        zamien.push_back(z.string());
        wzorzec.push_back(z.string());
    }
    std::vector<double> czasyZamien, czasyWzorca, stosunkiZamien;
    for (int runda = 0; runda < o.proby; ++runda) {
        double tz = 0, tw = 0;
        for (int krok = 0; krok < 2; ++krok) {
            Przeczytaj(gta3);
            if ((krok == 0) == (runda % 2 == 0))
                tz = Proces(zamien).sekundy;
            else
                tw = Proces(wzorzec).sekundy;
        }
        czasyZamien.push_back(tz);
        czasyWzorca.push_back(tw);
        stosunkiZamien.push_back(tz / tw);
    }

    // 500 names over four archives of `wpisy` one-sector entries each, every archive with names of
    // its own: 100 found in each archive and 100 found nowhere, so every directory is walked to its end.
    const fs::path gra2 = folder / "gra2";
    fs::create_directories(gra2 / "models");
    const char* przedrostki[] = {"g3_", "pl_", "in_", "cs_"};
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        Generuj(gra2 / "models" / std::string(kArchiwaGry[static_cast<std::size_t>(i)]), wpisy,
                (PoczatekObszaruDanych(wpisy) / kSektor + static_cast<std::uint64_t>(wpisy)) * kSektor, 0.0,
                10 + i, 1, przedrostki[i]);
    std::vector<TPlikDoWstawienia> szukane;
    for (int i = 0; i < 500; ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "%s%05d.DFF", i < 400 ? przedrostki[i % 4] : "brak",
                      (i * 31) % wpisy);
        szukane.emplace_back(nazwa, fs::path());
    }
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        Przeczytaj(gra2 / "models" / std::string(kArchiwaGry[static_cast<std::size_t>(i)]));
    t = Zegar::now();
    auto sloty = SlotyArchiwow({true, true, true, true});
    std::vector<TPlikWImg> znalezione;
    int pozostalo = 500;
    for (int s : kKolejnoscSzukania)
        SzukajWArchiwum(gra2, sloty[static_cast<std::size_t>(s)], szukane, znalezione, pozostalo);
    const double szukanie = Sekundy(t);

    Wiersz("Vehicle: back up and replace 2 entries (1.5 MiB .dff, 3 MiB .txd)",
           F(pojazd * 1000, "%.0f") + " ms",
           F(MiB(pojazdZapis), "%.1f") + " MiB written (backups + data), archive +" +
               F(MiB(pojazdWzrost), "%.1f") + " MiB");
    Wiersz("Other mod: 50 files (" + F(MiB(bajtyModu), "%.1f") + " MiB) with backups, one batch",
           F(paczka * 1000, "%.0f") + " ms",
           F(MiB(paczkaZapis), "%.1f") + " MiB written, archive +" + F(MiB(paczkaWzrost), "%.1f") + " MiB");
    Wiersz("`img zamien`: 500 entries into " + F(MiB(fs::file_size(gta3)), "%.0f") + " MiB, " +
               std::to_string(wpisy) + " entries, until exit",
           F(Mediana(czasyZamien) * 1000, "%.0f") + " ms; append + fsync + directory + fsync " +
               F(Mediana(czasyWzorca) * 1000, "%.0f") + " ms",
           F(Mediana(stosunkiZamien)) + "× (" +
               F(*std::min_element(stosunkiZamien.begin(), stosunkiZamien.end())) + "–" +
               F(*std::max_element(stosunkiZamien.begin(), stosunkiZamien.end())) + "), median of " +
               std::to_string(o.proby) + " per-run ratios");
    Wiersz("Search: 500 names over 4 archives of " + std::to_string(wpisy) + " entries",
           F(szukanie * 1000, "%.1f") + " ms",
           std::to_string(znalezione.size()) + " found, every directory walked to its end");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--zamien-wzorzec") return ZamienWzorzec(args);
    TOpcje o;
    o.cli = fs::canonical("/proc/self/exe").parent_path() / "wozownia-cli";
    fs::path baza = fs::temp_directory_path();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--maly") {
            o.rozmiaryMiB = {32, 64};
            o.proby = 3;
            o.pusteWpisy = 500000;
            o.wpisyGiB = {20000};
            o.maly = true;
        } else if (args[i] == "--rozmiary" && i + 1 < args.size()) {
            o.rozmiaryMiB.clear();
            std::string r = args[++i];
            for (std::size_t poz = 0; poz < r.size();) {
                const std::size_t k = r.find(',', poz);
                o.rozmiaryMiB.push_back(std::stoull(r.substr(poz, k - poz)));
                poz = k == std::string::npos ? r.size() : k + 1;
            }
        } else if (args[i] == "--proby" && i + 1 < args.size()) {
            o.proby = std::max(1, std::stoi(args[++i]));
        } else if (args[i] == "--wpisy" && i + 1 < args.size()) {
            o.wpisyGiB.clear();
            std::string r = args[++i];
            for (std::size_t poz = 0; poz < r.size();) {
                const std::size_t k = r.find(',', poz);
                if (const int n = std::stoi(r.substr(poz, k - poz)); n > 0) o.wpisyGiB.push_back(n);
                poz = k == std::string::npos ? r.size() : k + 1;
            }
        } else if (args[i] == "--2g") {
            o.duze2g = true;
        } else if (args[i] == "--cli" && i + 1 < args.size()) {
            o.cli = args[++i];
        } else if (args[i] == "--folder" && i + 1 < args.size()) {
            baza = args[++i];
        }
    }
    const fs::path folder = baza / ("woz_bench_img_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    int kod = 1;
    try {
        kod = Bench(o, folder);
    } catch (const std::exception& e) {
        std::cerr << "bench_img: " << e.what() << '\n';
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return kod;
}
