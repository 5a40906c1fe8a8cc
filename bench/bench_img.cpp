// Archive figures: rebuild against cp, the rebuild's peak memory, a vehicle's two-entry
// replacement, a 50-file batch, and a 500-name search over four archives. Prints figures only.
//
//   bench_img [--maly] [--folder DIR]
//
// The page cache cannot be dropped without root, so cp and the rebuild are run alike: each reads
// its source once just before (so it comes from the cache) and each ends with its output flushed
// to disk (the rebuild's atomic save flushes; cp is followed by an fsync of the copy).
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/Przebudowa.h"
#include "core/img/ZamianaPlikow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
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

void Fsync(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

double CzasCp(const fs::path& z, const fs::path& c) {
    Przeczytaj(z);
    const auto t = Zegar::now();
    const std::string polecenie = "cp '" + z.string() + "' '" + c.string() + "'";
    if (std::system(polecenie.c_str()) != 0) throw std::runtime_error("cp failed");
    Fsync(c);
    const double s = Sekundy(t);
    fs::remove(c);
    return s;
}

// The plainest copy there is: 32 MiB reads and writes front to back, then fsync. How fast this
// disk copies a file with one buffer, as a second yardstick beside cp.
double CzasKopiiSekwencyjnej(const fs::path& z, const fs::path& c) {
    Przeczytaj(z);
    const auto t = Zegar::now();
    int we = ::open(z.c_str(), O_RDONLY), wy = ::open(c.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> b(kBuforPrzebudowy);
    for (ssize_t n; (n = ::read(we, b.data(), b.size())) > 0;)
        if (::write(wy, b.data(), static_cast<std::size_t>(n)) != n) throw std::runtime_error("write failed");
    ::fsync(wy);
    ::close(wy);
    ::close(we);
    const double s = Sekundy(t);
    fs::remove(c);
    return s;
}

struct TPomiar {
    double sekundy = 0;
    long maksRssKiB = 0; // VmHWM
};

// The rebuild in a child process of its own, which reports the high-water mark of its resident
// memory (VmHWM: that of its own address space after exec, nothing inherited from this process).
TPomiar PrzebudujWPodprocesie(const fs::path& archiwum) {
    Przeczytaj(archiwum);
    const std::string polecenie =
        "'" + fs::read_symlink("/proc/self/exe").string() + "' --przebuduj '" + archiwum.string() + "'";
    const auto t = Zegar::now();
    std::FILE* p = ::popen(polecenie.c_str(), "r");
    if (!p) throw std::runtime_error("popen");
    long hwm = 0;
    if (std::fscanf(p, "%ld", &hwm) != 1) hwm = -1;
    const int status = ::pclose(p);
    TPomiar m{Sekundy(t), hwm};
    if (status != 0 || hwm < 0) throw std::runtime_error("rebuild failed");
    return m;
}

long SzczytPamieciKiB() {
    std::ifstream f("/proc/self/status");
    std::string klucz;
    for (std::string linia; std::getline(f, linia);)
        if (linia.rfind("VmHWM:", 0) == 0) return std::stol(linia.substr(6));
    return -1;
}

std::uint64_t ZapisaneBajty() {
    std::ifstream f("/proc/self/io");
    std::string klucz;
    std::uint64_t v = 0;
    while (f >> klucz >> v)
        if (klucz == "wchar:") return v;
    return 0;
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

int Bench(bool maly, const fs::path& folder) {
    const std::uint64_t gb1 = maly ? (64ull << 20) : (1ull << 30);
    const std::uint64_t gb2 = maly ? (128ull << 20) : (kGranicaArchiwum - (1ull << 20));
    const int wpisy = maly ? 2000 : 16000;
    const fs::path gra = folder / "gra";
    const fs::path a1 = folder / "zrodlo.img", gta3 = gra / "models" / "gta3.img";
    fs::create_directories(gta3.parent_path());

    std::cout << "Generating " << F(MiB(gb1), "%.0f") << " MiB archive (" << wpisy
              << " entries, shuffled, 20% dead space)...\n";
    Generuj(a1, wpisy, gb1, 0.20, 1);
    // Rounds of cp and rebuild, alternating, each rebuild on a fresh copy of the same shuffled archive.
    std::vector<double> cp, kopia, przebudowa;
    long maksRss1 = 0;
    for (int runda = 0; runda < 3; ++runda) {
        fs::remove(gta3);
        if (std::system(("cp '" + a1.string() + "' '" + gta3.string() + "'").c_str()) != 0) return 1;
        cp.push_back(CzasCp(a1, folder / "kopia.img"));
        kopia.push_back(CzasKopiiSekwencyjnej(a1, folder / "kopia.img"));
        const TPomiar p = PrzebudujWPodprocesie(gta3);
        przebudowa.push_back(p.sekundy);
        maksRss1 = std::max(maksRss1, p.maksRssKiB);
    }
    std::sort(cp.begin(), cp.end());
    std::sort(kopia.begin(), kopia.end());
    std::sort(przebudowa.begin(), przebudowa.end());
    const std::uint64_t po1 = fs::file_size(gta3);

    std::cout << "Generating " << F(MiB(gb2), "%.0f") << " MiB archive...\n";
    const fs::path a2 = folder / "duze.img";
    Generuj(a2, wpisy * 2, gb2, 0.20, 2);
    const double cp3 = CzasCp(a2, folder / "kopia.img");
    const TPomiar p2 = PrzebudujWPodprocesie(a2);
    fs::remove(a2);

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

    std::cout << "\n| Measurement | Result | Notes |\n|---|---|---|\n";
    Wiersz("Rebuild of " + F(MiB(gb1), "%.0f") + " MiB, " + std::to_string(wpisy) +
               " entries, shuffled, 20% dead",
           F(przebudowa[1]) + " s (median of 3; " + F(przebudowa[0]) + "–" + F(przebudowa[2]) + ")",
           "result " + F(MiB(po1), "%.0f") + " MiB, flushed to disk");
    Wiersz("cp + fsync of the same file", F(cp[1]) + " s (median of 3; " + F(cp[0]) + "–" + F(cp[2]) + ")",
           "rebuild / cp = " + F(przebudowa[1] / cp[1]) + "× (medians)");
    Wiersz("Sequential copy (32 MiB read/write) + fsync of the same file",
           F(kopia[1]) + " s (median of 3; " + F(kopia[0]) + "–" + F(kopia[2]) + ")",
           "rebuild / copy = " + F(przebudowa[1] / kopia[1]) + "× (medians)");
    Wiersz("Rebuild peak memory, " + F(MiB(gb1), "%.0f") + " MiB archive",
           F(maksRss1 / 1024.0, "%.1f") + " MiB", "peak resident memory (VmHWM) of the rebuilding process");
    Wiersz("Rebuild of " + F(MiB(gb2), "%.0f") + " MiB, " + std::to_string(wpisy * 2) + " entries",
           F(p2.sekundy) + " s, peak " + F(p2.maksRssKiB / 1024.0, "%.1f") + " MiB",
           "cp + fsync " + F(cp3) + " s (" + F(p2.sekundy / cp3) + "×)");
    Wiersz("Vehicle: back up and replace 2 entries (1.5 MiB .dff, 3 MiB .txd)",
           F(pojazd * 1000, "%.0f") + " ms",
           F(MiB(pojazdZapis), "%.1f") + " MiB written (backups + data), archive +" +
               F(MiB(pojazdWzrost), "%.1f") + " MiB");
    Wiersz("Other mod: 50 files (" + F(MiB(bajtyModu), "%.1f") + " MiB) with backups, one batch",
           F(paczka * 1000, "%.0f") + " ms",
           F(MiB(paczkaZapis), "%.1f") + " MiB written, archive +" + F(MiB(paczkaWzrost), "%.1f") + " MiB");
    Wiersz("Search: 500 names over 4 archives of " + std::to_string(wpisy) + " entries",
           F(szukanie * 1000, "%.1f") + " ms",
           std::to_string(znalezione.size()) + " found, every directory walked to its end");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--przebuduj") {
        try {
            woz::PrzebudujArchiwum(args[1]);
            std::cout << SzczytPamieciKiB() << '\n';
            return 0;
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    }
    bool maly = false;
    fs::path baza = fs::temp_directory_path();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--maly")
            maly = true;
        else if (args[i] == "--folder" && i + 1 < args.size())
            baza = args[++i];
    }
    const fs::path folder = baza / ("woz_bench_img_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    int kod = 1;
    try {
        kod = Bench(maly, folder);
    } catch (const std::exception& e) {
        std::cerr << "bench_img: " << e.what() << '\n';
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return kod;
}
