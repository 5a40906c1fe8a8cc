// Taking a downloaded mod in from its archive: `wozownia-cli dodaj-mod ARCHIWUM` as a user waits for
// it (a whole process, until it exits) against the same work done plainly: unpack the archive with
// libarchive into a folder, copy that folder into a library and flush each copied file and folder
// once (`bsdtar -xf` + `cp -r` + `sync` of those files), also in a process of its own. Both contestants
// alternate in one run, each after a flush of its own and each going first in every other run; the
// median of the per-run ratios is printed
// for a .zip and a .7z of one big file and of 5,000 small ones.
//
//   bench_import [--proby N] [--male] [--cli PATH] [--folder DIR]
//   bench_import --odniesienie ARCHIWUM CEL   (the reference contestant, run by the benchmark itself)
#include <archive.h>
#include <archive_entry.h>

#include "Proces.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TPlik {
    std::string nazwa;
    std::string dane;
};

// Data that compresses about as well as game models do (half random, half repeated).
std::string Dane(std::mt19937& los, std::size_t rozmiar) {
    std::string s(rozmiar, '\0');
    for (std::size_t i = 0; i < rozmiar; i += 2) {
        s[i] = static_cast<char>(los() & 0xff);
        if (i + 1 < rozmiar) s[i + 1] = 'x';
    }
    return s;
}

void Spakuj(const fs::path& archiwum, bool siedem, const std::vector<TPlik>& pliki) {
    archive* a = archive_write_new();
    if (siedem)
        archive_write_set_format_7zip(a);
    else
        archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, archiwum.c_str()) != ARCHIVE_OK) {
        std::fprintf(stderr, "archive: %s\n", archive_error_string(a));
        std::exit(1);
    }
    for (const auto& p : pliki) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, p.nazwa.c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(p.dane.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, p.dane.data(), p.dane.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The reference: unpack, copy into the library, flush its file system.
int Odniesienie(const fs::path& archiwum, const fs::path& cel) {
    const fs::path rozpakowane = cel.parent_path() / (cel.filename().string() + ".rozpakowane");
    fs::create_directories(rozpakowane);
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_support_format_7zip(a);
    archive_read_support_filter_all(a);
    if (archive_read_open_filename(a, archiwum.c_str(), 1 << 16) != ARCHIVE_OK) return 1;
    archive_entry* e = nullptr;
    std::vector<char> bufor(1 << 16);
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
        const fs::path p = rozpakowane / archive_entry_pathname(e);
        fs::create_directories(p.parent_path());
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 1;
        la_ssize_t n;
        while ((n = archive_read_data(a, bufor.data(), bufor.size())) > 0)
            if (::write(fd, bufor.data(), static_cast<std::size_t>(n)) != n) return 1;
        ::close(fd);
    }
    archive_read_free(a);
    // The copy into the library, each file and folder then flushed once (a whole-system sync would
    // also wait for whatever else the machine is writing).
    fs::copy(rozpakowane, cel, fs::copy_options::recursive);
    std::vector<fs::path> doZapisu{cel};
    for (const auto& w : fs::recursive_directory_iterator(cel))
        doZapisu.push_back(w.path());
    for (const auto& p : doZapisu) {
        const int fd = ::open(p.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) return 1;
        ::close(fd);
    }
    fs::remove_all(rozpakowane);
    return 0;
}

double Sekundy(const std::vector<std::string>& polecenie) {
    const auto w = woz::bench::ZmierzProces(polecenie);
    if (!w.udany) {
        std::fprintf(stderr, "failed (%d): %s ...\n", w.stan, polecenie[0].c_str());
        std::exit(1);
    }
    return w.sekundy;
}

void Wyczysc(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    ::sync();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--odniesienie") return Odniesienie(argv[2], argv[3]);
    int proby = 5;
    bool male = false;
    fs::path cli = fs::canonical("/proc/self/exe").parent_path() / "wozownia-cli";
    fs::path folder = fs::temp_directory_path() / ("woz_bench_import_" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--proby" && i + 1 < argc) proby = std::max(1, std::atoi(argv[++i]));
        if (a == "--male") male = true;
        if (a == "--cli" && i + 1 < argc) cli = argv[++i];
        if (a == "--folder" && i + 1 < argc) folder = argv[++i];
    }
    const std::string ja = fs::canonical("/proc/self/exe").string();
    fs::create_directories(folder);

    std::mt19937 los(12120);
    const std::size_t malych = male ? 500 : 5000;
    std::vector<TPlik> duzy{{"Mod/bron.txd", Dane(los, male ? (4u << 20) : (48u << 20))},
                            {"Mod/bron.dff", Dane(los, 200u << 10)}};
    std::vector<TPlik> drobne;
    for (std::size_t i = 0; i < malych; ++i)
        drobne.push_back({"Mod/czesci/czesc" + std::to_string(i) + (i % 2 ? ".dff" : ".txd"),
                          Dane(los, 1024 + los() % 4096)});

    struct TKsztalt {
        const char* opis;
        const std::vector<TPlik>* pliki;
        bool siedem;
    };
    const TKsztalt ksztalty[] = {{".zip, one big file", &duzy, false},
                                 {".zip, small files", &drobne, false},
                                 {".7z, one big file", &duzy, true},
                                 {".7z, small files", &drobne, true}};
    std::printf(
        "| Archive | dodaj-mod (median) | unpack + copy + sync (median) | Ratio, median of %d per-run "
        "ratios |\n|---|---|---|---|\n",
        proby);
    for (const auto& k : ksztalty) {
        const fs::path archiwum = folder / (std::string("mod") + (k.siedem ? ".7z" : ".zip"));
        Spakuj(archiwum, k.siedem, *k.pliki);
        const fs::path biblioteka = folder / "biblioteka", kopia = folder / "kopia";
        std::vector<double> a, b, r;
        for (int i = 0; i < proby; ++i) {
            const auto dodaj = [&] {
                Wyczysc(biblioteka);
                fs::create_directories(biblioteka / "Pliki");
                return Sekundy({cli.string(), "--biblioteka", biblioteka.string(), "dodaj-mod",
                                archiwum.string(), "--typ", "1", "--nazwa", "Bench"});
            };
            const auto odniesienie = [&] {
                Wyczysc(kopia);
                return Sekundy({ja, "--odniesienie", archiwum.string(), kopia.string()});
            };
            // Each goes first in every other run: what the one before left for the disk to write
            // weighs on both alike.
            double t1 = 0, t2 = 0;
            if (i % 2 == 0) {
                t1 = dodaj();
                t2 = odniesienie();
            } else {
                t2 = odniesienie();
                t1 = dodaj();
            }
            a.push_back(t1);
            b.push_back(t2);
            r.push_back(t1 / t2);
        }
        const std::string opis =
            std::string(k.opis) + (k.pliki == &drobne ? " (" + std::to_string(malych) + ")" : std::string());
        std::printf("| %s | %.3f s | %.3f s | %.2f× (%.2f–%.2f) |\n", opis.c_str(), Mediana(a), Mediana(b),
                    Mediana(r), *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()));
        std::fflush(stdout);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
