// Reading a large unpacked mod folder and adding it: prints the times, asserts nothing.
#include "core/intake/DodajPojazd.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {
// Writes a file of rozmiar bytes of 'x', making its parent folders first.
void Plik(const fs::path& p, std::size_t rozmiar) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(rozmiar, 'x');
}
double Ms(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - od).count();
}
} // namespace

int main() {
    // A random number in the folder's name keeps two runs from sharing one tree.
    const fs::path baza = fs::temp_directory_path() / ("woz_bench_" + std::to_string(std::random_device{}()));
    const fs::path mod = baza / "Mod";
    // 40 folders, 3 levels deep, 25 files each: 1000 files, a handful of them found.
    for (int a = 0; a < 40; ++a) {
        // Each a<N>/b/c path adds three folders, so 40 of them make the 120 folders the first
        // printed line names, holding 40 × 25 = 1000 small files.
        fs::path f = mod / ("a" + std::to_string(a)) / "b" / "c";
        for (int i = 0; i < 25; ++i)
            Plik(f / ("plik" + std::to_string(i) + ".dat"), 64);
    }
    // 2 << 20 and 4 << 20 are 2 MiB and 4 MiB: together the 6 MB the second line prints, beside 12
    // screenshots of 200 KiB each.
    Plik(mod / "infernus.dff", 2 << 20);
    Plik(mod / "infernus.txd", 4 << 20);
    for (int i = 0; i < 12; ++i)
        Plik(mod / "zrzuty" / ("z" + std::to_string(i) + ".jpg"), 200 << 10);
    Plik(mod / "readme.txt", 4 << 10);

    auto t0 = std::chrono::steady_clock::now();
    woz::TFolderPojazdu d = woz::WczytajFolderPojazdu(mod);
    const double czytanie = Ms(t0);
    t0 = std::chrono::steady_clock::now();
    // The library goes into baza/lib, so the one remove_all at the end clears both the mod folder
    // and what was added.
    woz::DodajPojazd(baza / "lib", 0, d);
    const double dodanie = Ms(t0);
    std::printf("WczytajFolderPojazdu: 1000+ files in 120 folders: %.1f ms (%zu screenshots found)\n",
                czytanie, d.zrzuty.size());
    std::printf("DodajPojazd: 6 MB model+textures and 12 screenshots copied: %.1f ms\n", dodanie);
    // The error_code overload keeps a failed clean-up from throwing at exit.
    std::error_code ec;
    fs::remove_all(baza, ec);
}
