// Installing a vehicle mod: `wozownia-cli instaluj 001` as a user waits for it (a whole process, until
// it exits), a model of 1.5 MiB and textures of 3 MiB going into a 1 GiB gta3.img, against the same
// bytes written plainly with one flush per file (the two backups, the journal, the changed data
// files, the appended data and the two directory entries of gta3.img, the history record), also in
// a process of its own. Both contestants alternate in one run, each on a fresh copy of the game and
// after a sync; the median of the per-run ratios is printed, and the flush calls (fsync, fdatasync,
// syncfs) each side makes, counted by strace when it is there.
//
//   bench_instalacja [--proby N] [--cli PATH] [--folder DIR]
//   bench_instalacja --odniesienie GRA PLIK_DANYCH...   (the reference, run by the benchmark itself)
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"

#include "Proces.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace woz;

namespace {

constexpr std::uint64_t kRozmiarArchiwum = 1ull << 30;
constexpr std::size_t kModel = 3u << 19, kTekstury = 3u << 20; // 1.5 MiB, 3 MiB

std::string Czytaj(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::string Losowe(std::mt19937& los, std::size_t n) {
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(los() & 0xff);
    return s;
}

void Pisz(int fd, const std::string& dane, std::uint64_t poz) {
    for (std::size_t n = 0; n < dane.size();) {
        const ssize_t w = ::pwrite(fd, dane.data() + n, dane.size() - n, static_cast<off_t>(poz + n));
        if (w <= 0) {
            std::perror("pwrite");
            std::exit(1);
        }
        n += static_cast<std::size_t>(w);
    }
}

// A whole file written and flushed once.
void ZapiszPlik(const fs::path& p, const std::string& dane) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(p.c_str());
        std::exit(1);
    }
    Pisz(fd, dane, 0);
    if (::fsync(fd) != 0) std::exit(1);
    ::close(fd);
}

// The demo game's gta3.img made 1 GiB long (sparse past its entries), its vehicle's model and
// textures the size of the mod's.
void Gta3(const fs::path& demo, const fs::path& cel, const std::string& model, const std::string& tekstury) {
    const std::string wzor = Czytaj(demo);
    const auto n = static_cast<std::size_t>(CzytajI32(wzor, 4));
    std::uint64_t poz = PoczatekObszaruDanych(static_cast<std::int32_t>(n));
    std::string katalog = wzor.substr(0, static_cast<std::size_t>(poz));
    std::string dane;
    for (std::size_t i = 0; i < n; ++i) {
        const TWpisImg w = WpisZBajtow(std::string_view(wzor).substr(8 + 32 * i, 32), static_cast<int>(i));
        std::string d = wzor.substr(static_cast<std::size_t>(w.PoczatekDanych()),
                                    static_cast<std::size_t>(w.DlugoscDanych()));
        if (w.nazwa == "infernus.dff") d = model;
        if (w.nazwa == "infernus.txd") d = tekstury;
        d.resize(static_cast<std::size_t>(ZaokraglijDoSektora(d.size())), '\0');
        katalog.replace(8 + 32 * i, 32,
                        BajtyWpisu(static_cast<std::uint32_t>(poz / kSektor),
                                   static_cast<std::uint32_t>(d.size() / kSektor), w.nazwa));
        poz += d.size();
        dane += d;
    }
    const int fd = ::open(cel.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Pisz(fd, katalog + dane, 0);
    if (::ftruncate(fd, static_cast<off_t>(kRozmiarArchiwum)) != 0) std::exit(1);
    ::close(fd);
}

// The reference: what the installation writes, each file flushed once.
int Odniesienie(const fs::path& gra, const std::vector<std::string>& pliki) {
    const fs::path kopie = gra / "wozo_backup";
    fs::create_directories(kopie);
    const fs::path img = gra / "models" / "gta3.img";
    const int fd = ::open(img.c_str(), O_RDWR | O_CLOEXEC);
    std::string naglowek(8, '\0');
    if (fd < 0 || ::pread(fd, naglowek.data(), 8, 0) != 8) return 1;
    const auto n = static_cast<std::size_t>(CzytajI32(naglowek, 4));
    std::string katalog(32 * n, '\0');
    if (::pread(fd, katalog.data(), katalog.size(), 8) != static_cast<ssize_t>(katalog.size())) return 1;
    // The journal holds the data files' old content.
    std::string dziennik(512, 'j');
    for (const auto& p : pliki)
        dziennik += Czytaj(gra / "data" / p);
    ZapiszPlik(kopie / "przebieg.dat", dziennik);
    // The backups: each entry's data as stored.
    std::vector<std::size_t> indeksy;
    for (std::size_t i = 0; i < n; ++i) {
        const TWpisImg w = WpisZBajtow(std::string_view(katalog).substr(32 * i, 32), static_cast<int>(i));
        if (w.nazwa != "infernus.dff" && w.nazwa != "infernus.txd") continue;
        indeksy.push_back(i);
        std::string d(static_cast<std::size_t>(w.DlugoscDanych()), '\0');
        if (::pread(fd, d.data(), d.size(), static_cast<off_t>(w.PoczatekDanych())) !=
            static_cast<ssize_t>(d.size()))
            return 1;
        ZapiszPlik(kopie / w.nazwa, d);
    }
    // The data files, written whole with the new line (the same length is near enough).
    for (const auto& p : pliki)
        ZapiszPlik(gra / "data" / p, Czytaj(gra / "data" / p));
    // The mod's files appended to the archive, then its two entries, one flush.
    std::uint64_t koniec = ZaokraglijDoSektora(static_cast<std::uint64_t>(::lseek(fd, 0, SEEK_END)));
    for (std::size_t i : indeksy) {
        const TWpisImg w = WpisZBajtow(std::string_view(katalog).substr(32 * i, 32), static_cast<int>(i));
        std::string d = Czytaj(gra / "mod" / w.nazwa);
        d.resize(static_cast<std::size_t>(ZaokraglijDoSektora(d.size())), '\0');
        Pisz(fd, d, koniec);
        Pisz(fd,
             BajtyWpisu(static_cast<std::uint32_t>(koniec / kSektor),
                        static_cast<std::uint32_t>(d.size() / kSektor), w.nazwa),
             8 + 32 * i);
        koniec += d.size();
    }
    if (::fsync(fd) != 0) return 1;
    ::close(fd);
    ZapiszPlik(kopie / "inst.dat", std::string(56, 'h'));
    fs::remove(kopie / "przebieg.dat");
    return 0;
}

double Sekundy(const std::vector<std::string>& polecenie) {
    const auto w = woz::bench::ZmierzProces(polecenie, true);
    if (!w.udany) {
        std::fprintf(stderr, "failed (%d): %s ...\n", w.stan, polecenie[0].c_str());
        std::exit(1);
    }
    return w.sekundy;
}

// The flush calls of a command, from `strace -c`; -1 without strace.
long Synchronizacje(const std::vector<std::string>& polecenie, const fs::path& folder) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) return -1;
    const fs::path wynik = folder / "strace.txt";
    std::string linia = "strace -f -c -o '" + wynik.string() + "' -e trace=fsync,fdatasync,syncfs";
    for (const auto& s : polecenie)
        linia += " '" + s + "'";
    linia += " >/dev/null 2>&1";
    if (std::system(linia.c_str()) != 0) return -1;
    std::istringstream f(Czytaj(wynik));
    long razem = 0;
    for (std::string l; std::getline(f, l);) {
        std::istringstream w(l);
        std::vector<std::string> pola{std::istream_iterator<std::string>(w), {}};
        if (pola.size() >= 5 &&
            (pola.back() == "fsync" || pola.back() == "fdatasync" || pola.back() == "syncfs"))
            razem += std::atol(pola[3].c_str());
    }
    return razem;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--odniesienie")
        return Odniesienie(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    int proby = 5;
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    fs::path cli = bin / "wozownia-cli";
    fs::path folder = fs::temp_directory_path() / ("woz_bench_instalacja_" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--proby" && i + 1 < argc) proby = std::max(1, std::atoi(argv[++i]));
        if (a == "--cli" && i + 1 < argc) cli = argv[++i];
        if (a == "--folder" && i + 1 < argc) folder = argv[++i];
    }
    const std::string ja = fs::canonical("/proc/self/exe").string();
    fs::remove_all(folder);
    fs::create_directories(folder / "wzor");

    // The demo game and library; the library's first mod (infernus) gets files of the sizes above.
    Sekundy({(bin / "wozownia-demo").string(), (folder / "wzor" / "pfx").string(),
             (folder / "biblioteka").string(), WOZ_STOCK});
    const fs::path demo =
        folder / "wzor" / "pfx" / "drive_c" / "Program Files" / "Rockstar Games" / "GTA San Andreas";
    std::mt19937 los(2024);
    const std::string model = Losowe(los, kModel), tekstury = Losowe(los, kTekstury);
    std::string modModel = Losowe(los, kModel), modTekstury = Losowe(los, kTekstury);
    for (const auto& w : fs::recursive_directory_iterator(folder / "biblioteka" / "Pliki")) {
        std::string n = w.path().filename().string();
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (w.path().parent_path().filename().string().rfind("001_", 0) != 0) continue;
        if (n == "infernus.dff") ZapiszPlik(w.path(), modModel);
        if (n == "infernus.txd") ZapiszPlik(w.path(), modTekstury);
    }
    const fs::path gra = folder / "gra";
    auto Przygotuj = [&] {
        fs::remove_all(gra);
        fs::create_directories(gra / "models");
        fs::copy(demo / "data", gra / "data", fs::copy_options::recursive);
        for (const char* a : {"gta_int.img", "cutscene.img", "player.img"})
            fs::copy_file(demo / "models" / a, gra / "models" / a);
        Gta3(demo / "models" / "gta3.img", gra / "models" / "gta3.img", model, tekstury);
        // The reference reads the mod's files from here.
        fs::create_directories(gra / "mod");
        ZapiszPlik(gra / "mod" / "infernus.dff", modModel);
        ZapiszPlik(gra / "mod" / "infernus.txd", modTekstury);
        ::sync();
    };
    const std::vector<std::string> instaluj = {
        cli.string(), "--gra", gra.string(), "--biblioteka", (folder / "biblioteka").string(),
        "instaluj",   "001"};

    // The data files the installation changes are the ones the reference rewrites.
    Przygotuj();
    const long synchronizacjeCli = Synchronizacje(instaluj, folder);
    std::vector<std::string> odniesienie = {ja, "--odniesienie", gra.string()};
    for (const auto& w : fs::directory_iterator(demo / "data"))
        if (Czytaj(w.path()) != Czytaj(gra / "data" / w.path().filename()))
            odniesienie.push_back(w.path().filename().string());
    Przygotuj();
    const long synchronizacjeOdn = Synchronizacje(odniesienie, folder);

    std::vector<double> a, b, r;
    for (int i = 0; i < proby; ++i) {
        Przygotuj();
        const double t1 = Sekundy(instaluj);
        Przygotuj();
        const double t2 = Sekundy(odniesienie);
        a.push_back(t1);
        b.push_back(t2);
        r.push_back(t1 / t2);
    }
    std::printf(
        "| Installation | instaluj (median) | same bytes, one flush per file (median) | Ratio, median of "
        "%d per-run ratios | Flush calls (instaluj / reference) |\n|---|---|---|---|---|\n",
        proby);
    std::printf("| .dff 1.5 MiB + .txd 3 MiB into a 1 GiB gta3.img, %zu data files | %.3f s | %.3f s | %.2f× "
                "(%.2f–%.2f) | %ld / %ld |\n",
                odniesienie.size() - 3, Mediana(a), Mediana(b), Mediana(r),
                *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()),
                synchronizacjeCli, synchronizacjeOdn);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
