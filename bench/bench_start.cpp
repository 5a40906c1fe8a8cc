// Start-up: the program's own windows (offscreen) from their creation to both lists filled, with a
// full library (999 vehicle mods, 999 other mods with their records, a 5,000-row inst.dat) and an empty
// one, alternating in one run. Prints the times and the median of the per-run ratios.
//
//   bench_start [--proby N] [--folder DIR]
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "gui/Okna.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/WozowniaKod.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Plik(const fs::path& p, const std::string& dane) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << dane;
}

fs::path Gra(const fs::path& folder) {
    const fs::path gra = folder / "gra";
    fs::create_directories(gra / "data");
    fs::create_directories(gra / "models");
    fs::create_directories(gra / "wozo_backup");
    for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"})
        fs::copy_file(fs::path(WOZ_STOCK) / plik, gra / "data" / plik, fs::copy_options::overwrite_existing);
    Plik(gra / "gta_sa.exe", "");
    return gra;
}

const char* kPojazdy[] = {"INFERNUS", "CHEETAH", "BANSHEE", "TURISMO", "BULLET", "SABRE", "ELEGY", "SULTAN"};

std::string Male(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void PelnaBiblioteka(const fs::path& biblioteka, const fs::path& gra) {
    for (int i = 0; i < 999; ++i) {
        woz::TNowyPojazd n;
        n.NazwaModu = "Mod pojazdu " + std::to_string(i);
        n.NazwaGTA = kPojazdy[i % 8];
        woz::UtworzRekordPoj(biblioteka, i, n);
    }
    // Other mods with their records, as the add dialog makes them.
    const fs::path zrodlo = biblioteka.parent_path() / "pobrane";
    Plik(zrodlo / "bron.dff", "x");
    Plik(zrodlo / "bron.txd", "x");
    for (int i = 0; i < 999; ++i) {
        woz::TNowyInnyMod m;
        m.NazwaModu = "Inny mod " + std::to_string(i);
        m.TypModu = i % 10;
        m.pliki = {zrodlo / "bron.dff", zrodlo / "bron.txd"};
        m.IloscDFF = 1;
        m.IloscTXD = 1;
        woz::UtworzInnyMod(biblioteka, i + 1, m);
    }
    std::vector<woz::TRekordInst> rekordy;
    for (int i = 0; i < 5000; ++i)
        rekordy.push_back({45000.0 + i, "Mod pojazdu " + std::to_string(i % 999),
                           Male(kPojazdy[i % 8]) + (i < 8 ? "" : std::to_string(i))});
    woz::ZapiszInstDat(gra, rekordy);
    for (int i = 0; i < 1000; ++i)
        Plik(gra / "wozo_backup" / (Male(kPojazdy[i % 8]) + std::to_string(i) + ".dff"), "k");
}

// Milliseconds from creating the windows to the list filled (the start's last step shows the
// screenshot panel), then the windows are closed.
double Start(const fs::path& biblioteka, const fs::path& gra, const fs::path& dane, std::size_t inneMody,
             std::size_t& wiersze) {
    QElapsedTimer t;
    t.start();
    woz::gui::TUstawieniaStartu u;
    u.biblioteka = biblioteka;
    u.gra = gra;
    u.dane = dane;
    woz::gui::TOkna okna(u);
    okna.formWozownia->show();
    auto* strona = okna.formWozownia->StronaPojazdow();
    auto* inne = okna.formWozownia->StronaInnychModow();
    // Settled: the vehicle list filled (its screenshot panel shown) and the other mods listed.
    while ((strona->imgPojZrzut->isHidden() || inne->Lista().size() < inneMody) && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    wiersze = strona->Lista().size();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int proby = 7;
    fs::path folder = fs::temp_directory_path() / ("woz_bench_start_" + std::to_string(::getpid()));
    bool zostaw = false; // --folder: the libraries stay there for a look afterwards
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--proby") proby = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--folder") {
            folder = argv[i + 1];
            zostaw = true;
        }
    }
    QApplication app(argc, argv);
    const fs::path dane = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "dane";
    const fs::path pusta = folder / "pusta", pelna = folder / "pelna";
    const fs::path graPusta = Gra(pusta), graPelna = Gra(pelna);
    fs::create_directories(pusta / "Pliki");
    PelnaBiblioteka(pelna, graPelna);

    std::size_t w = 0;
    Start(pusta, graPusta, dane, 0, w); // the first windows of a process pay for fonts and styles
    std::vector<double> czasPusta, czasPelna, stosunki;
    std::size_t wierszePelna = 0, wierszePusta = 0;
    for (int i = 0; i < proby; ++i) {
        const double a = Start(pusta, graPusta, dane, 0, wierszePusta);
        const double b = Start(pelna, graPelna, dane, 999, wierszePelna);
        czasPusta.push_back(a);
        czasPelna.push_back(b);
        stosunki.push_back(b / a);
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("| Start to the filled list | Median of %d runs | Notes |\n|---|---|---|\n", proby);
    std::printf("| Empty library | %.0f ms | %zu rows |\n", mediana(czasPusta), wierszePusta);
    std::printf(
        "| 999 vehicle mods, 999 other mods (records), 5,000-row inst.dat | %.0f ms | %zu rows each |\n",
        mediana(czasPelna), wierszePelna);
    std::printf("| Full / empty | %.2f× | median of the per-run ratios |\n", mediana(stosunki));
    std::error_code ec;
    if (!zostaw) fs::remove_all(folder, ec);
    return 0;
}
