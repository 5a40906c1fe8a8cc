// Start-up: the program's own windows (offscreen) from their creation to the shown list drawn filled
// (the window settled: the other page, hidden, is filled once its read is in, which is timed too),
// with a full library (999 vehicle mods, 999 other mods with their records, a 5,000-row inst.dat)
// and an empty one, alternating in one run. Prints the times (wall, and processor time of the process
// and of its interface thread, steadier on a busy machine) and the medians of the per-run ratios.
// Then the same as the player waits for it: the whole program started as a process of its own (its
// libraries loaded, Qt set up, fonts read), timed from its start until it reports the filled list
// drawn, and until the other list is filled.
//
//   bench_start [--proby N] [--folder DIR]    (DIR given again: its libraries are used as they are)
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/WozowniaKod.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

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

// User + system time in milliseconds.
double Milisekundy(const rusage& r) {
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

double CzasCpu(int kto) {
    rusage r{};
    ::getrusage(kto, &r);
    return Milisekundy(r);
}

struct TPomiar {
    double ms = 0;       // wall time to the shown list drawn filled
    double msInne = 0;   // wall time until the other page's list is filled too
    double cpu = 0;      // the process's user + system time, every thread
    double cpuWatku = 0; // the interface thread's alone
    std::size_t wiersze = 0;
};

// The event loop as the program runs it (waiting for events, not spinning), until `koniec`; a timer
// wakes it now and then so that a time limit is seen.
template <class F> void PetlaDo(const QElapsedTimer& t, F koniec) {
    QTimer budzik;
    budzik.start(50);
    while (!koniec() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Sees the vehicle list drawn once the start-up has filled it (its last step shows the screenshot
// panel): the first picture of the filled list is what the player waits for.
class TPierwszyObraz : public QObject {
  public:
    TPierwszyObraz(QWidget* lista, QWidget* zrzut) : lista_(lista), zrzut_(zrzut) {
        lista_->installEventFilter(this);
    }
    bool Narysowana() const { return narysowana_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == lista_ && e->type() == QEvent::Paint && !zrzut_->isHidden()) narysowana_ = true;
        return false;
    }

  private:
    QWidget* lista_;
    QWidget* zrzut_;
    bool narysowana_ = false;
};

// From creating the windows to the shown list drawn filled, and on until the other list is filled too;
// then the windows are closed.
TPomiar Start(const fs::path& biblioteka, const fs::path& gra, const fs::path& dane, std::size_t inneMody) {
    const double cpu0 = CzasCpu(RUSAGE_SELF), watek0 = CzasCpu(RUSAGE_THREAD);
    QElapsedTimer t;
    t.start();
    woz::gui::TUstawieniaStartu u;
    u.biblioteka = biblioteka;
    u.gra = gra;
    u.dane = dane;
    woz::gui::TOkna okna(u);
    auto* strona = okna.formWozownia->StronaPojazdow();
    auto* inne = okna.formWozownia->StronaInnychModow();
    TPierwszyObraz obraz(strona->lvPojazdy->viewport(), strona->imgPojZrzut);
    okna.formWozownia->show();
    PetlaDo(t, [&] { return obraz.Narysowana(); }); // the check follows the pass that drew the list
    TPomiar p;
    p.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    p.cpu = CzasCpu(RUSAGE_SELF) - cpu0;
    p.cpuWatku = CzasCpu(RUSAGE_THREAD) - watek0;
    PetlaDo(t, [&] { return inne->Lista().size() >= inneMody; });
    p.msInne = static_cast<double>(t.nsecsElapsed()) / 1e6;
    p.wiersze = strona->Lista().size();
    return p;
}

// The program's start in the child process, as its main() does it, with the lists watched: once the
// vehicle list is drawn filled one byte goes to `fd`, once the other mods' list holds `inneMody` rows
// another, and the process ends.
int Dziecko(int argc, char** argv, int fd, std::size_t inneMody) {
    QApplication app(argc, argv);
    const woz::gui::TUstawieniaStartu u = woz::gui::PrzygotujProgram();
    woz::gui::TOkna okna(u);
    woz::gui::PrzywrocPolozenie(okna.formWozownia.get(), u.biblioteka);
    auto* strona = okna.formWozownia->StronaPojazdow();
    auto* inne = okna.formWozownia->StronaInnychModow();
    TPierwszyObraz obraz(strona->lvPojazdy->viewport(), strona->imgPojZrzut);
    okna.formWozownia->show();
    QElapsedTimer t;
    t.start();
    PetlaDo(t, [&] { return obraz.Narysowana(); });
    const char znak = strona->Lista().empty() == (inneMody == 0) ? '1' : '0';
    if (::write(fd, &znak, 1) != 1) return 1;
    PetlaDo(t, [&] { return inne->Lista().size() >= inneMody; });
    const char drugi = inne->Lista().size() == inneMody ? '1' : '0';
    return ::write(fd, &drugi, 1) == 1 ? 0 : 1;
}

// The whole program as the player waits for it: from starting its process until it reports the
// filled list drawn, and the other list filled. The processor time is the child's own, taken when it
// has ended.
TPomiar Proces(const char* program, const fs::path& biblioteka, const fs::path& gra, std::size_t inneMody) {
    int rura[2];
    if (::pipe(rura) != 0) std::exit(1);
    const std::string fd = std::to_string(rura[1]), ile = std::to_string(inneMody);
    const std::string b = biblioteka.string(), g = gra.string();
    const char* argumenty[] = {program,   "--dziecko", fd.c_str(), ile.c_str(), "--biblioteka",
                               b.c_str(), "--gra",     g.c_str(),  nullptr};
    TPomiar p;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, nullptr, nullptr, const_cast<char**>(argumenty), environ) != 0)
        std::exit(1);
    ::close(rura[1]);
    const auto bajt = [&] {
        char znak = 0;
        ssize_t n;
        while ((n = ::read(rura[0], &znak, 1)) < 0 && errno == EINTR) {
        }
        return n == 1 ? znak : '\0';
    };
    const char znak = bajt();
    p.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const char drugi = bajt();
    p.msInne = static_cast<double>(t.nsecsElapsed()) / 1e6;
    ::close(rura[0]);
    int stan = 0;
    rusage r{};
    ::wait4(pid, &stan, 0, &r);
    if (znak != '1' || drugi != '1' || !WIFEXITED(stan) || WEXITSTATUS(stan) != 0) {
        std::fprintf(stderr, "Program nie pokazał wypełnionej listy (%s).\n", b.c_str());
        std::exit(1);
    }
    p.cpu = Milisekundy(r);
    p.wiersze = inneMody;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc >= 4 && std::string(argv[1]) == "--dziecko")
        return Dziecko(argc, argv, std::atoi(argv[2]), static_cast<std::size_t>(std::atoll(argv[3])));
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
    // A folder given again holds both libraries already: making them takes minutes on a busy machine.
    const fs::path gotowe = folder / "gotowe";
    fs::path graPusta = pusta / "gra", graPelna = pelna / "gra";
    if (!zostaw || !fs::exists(gotowe)) {
        std::error_code ec;
        fs::remove_all(pusta, ec);
        fs::remove_all(pelna, ec);
        graPusta = Gra(pusta);
        graPelna = Gra(pelna);
        fs::create_directories(pusta / "Pliki");
        PelnaBiblioteka(pelna, graPelna);
        Plik(gotowe, "");
    }

    Start(pusta, graPusta, dane, 0); // the first windows of a process pay for fonts and styles
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    Proces(program.c_str(), pusta, graPusta, 0); // the first process pays for the libraries' first read
    std::vector<TPomiar> puste, pelne, pusteProcesy, pelneProcesy;
    std::vector<double> stosunki, stosunkiInne, stosunkiCpu, stosunkiProcesow, stosunkiInneProcesow,
        stosunkiCpuProcesow;
    for (int i = 0; i < proby; ++i) {
        puste.push_back(Start(pusta, graPusta, dane, 0));
        pelne.push_back(Start(pelna, graPelna, dane, 999));
        stosunki.push_back(pelne.back().ms / puste.back().ms);
        stosunkiInne.push_back(pelne.back().msInne / puste.back().msInne);
        stosunkiCpu.push_back(pelne.back().cpu / puste.back().cpu);
        // Every other run the full library's process goes first.
        if (i % 2 == 0) {
            pusteProcesy.push_back(Proces(program.c_str(), pusta, graPusta, 0));
            pelneProcesy.push_back(Proces(program.c_str(), pelna, graPelna, 999));
        } else {
            pelneProcesy.push_back(Proces(program.c_str(), pelna, graPelna, 999));
            pusteProcesy.push_back(Proces(program.c_str(), pusta, graPusta, 0));
        }
        stosunkiProcesow.push_back(pelneProcesy.back().ms / pusteProcesy.back().ms);
        stosunkiInneProcesow.push_back(pelneProcesy.back().msInne / pusteProcesy.back().msInne);
        stosunkiCpuProcesow.push_back(pelneProcesy.back().cpu / pusteProcesy.back().cpu);
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto pole = [&](const std::vector<TPomiar>& v, double TPomiar::*p) {
        std::vector<double> w;
        for (const auto& x : v)
            w.push_back(x.*p);
        return mediana(w);
    };
    const char* kPelna = "999 vehicle mods, 999 other mods (records), 5,000-row inst.dat";
    std::printf(
        "| Windows created to | The filled list shown (median of %d runs) | The other list filled too | "
        "Processor to the first (all threads) | Interface thread | Notes |\n"
        "|---|---|---|---|---|---|\n",
        proby);
    std::printf("| Empty library | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %zu rows |\n",
                pole(puste, &TPomiar::ms), pole(puste, &TPomiar::msInne), pole(puste, &TPomiar::cpu),
                pole(puste, &TPomiar::cpuWatku), puste.back().wiersze);
    std::printf("| %s | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %zu rows each |\n", kPelna,
                pole(pelne, &TPomiar::ms), pole(pelne, &TPomiar::msInne), pole(pelne, &TPomiar::cpu),
                pole(pelne, &TPomiar::cpuWatku), pelne.back().wiersze);
    std::printf("| Full / empty | %.2f× | %.2f× | %.2f× | | medians of the per-run ratios |\n\n",
                mediana(stosunki), mediana(stosunkiInne), mediana(stosunkiCpu));
    std::printf(
        "| Program started to | The filled list shown (median of %d runs) | The other list filled too | "
        "Processor (the process, to its end) |\n|---|---|---|---|\n",
        proby);
    std::printf("| Empty library | %.0f ms | %.0f ms | %.0f ms |\n", pole(pusteProcesy, &TPomiar::ms),
                pole(pusteProcesy, &TPomiar::msInne), pole(pusteProcesy, &TPomiar::cpu));
    std::printf("| %s | %.0f ms | %.0f ms | %.0f ms |\n", kPelna, pole(pelneProcesy, &TPomiar::ms),
                pole(pelneProcesy, &TPomiar::msInne), pole(pelneProcesy, &TPomiar::cpu));
    std::printf("| Full / empty | %.2f× | %.2f× | %.2f× |\n", mediana(stosunkiProcesow),
                mediana(stosunkiInneProcesow), mediana(stosunkiCpuProcesow));
    std::error_code ec;
    if (!zostaw) fs::remove_all(folder, ec);
    return 0;
}
