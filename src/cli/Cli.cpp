/*
 * Runs the command-line tool: Uruchom takes the global options --gra and --biblioteka, looks the
 * command word up in a fixed table, settles whether the game folder is found, and passes the
 * remaining arguments to that command's function together with a TKontekst holding the paths,
 * output streams and found flag. Writing commands, and napraw, first have UsunPozostalosciCli
 * clear leftovers; all but napraw then stop with 1 when PrzebiegWToku reports a pending run. Usage
 * errors return 2, and a thrown Blad or std::exception becomes a message and 1. The helpers parse
 * numbers, paths and per-command options for the commands.
 */
#include "cli/Cli.h"

#include "common/Blad.h"
#include "core/Wersja.h"
#include "core/gamedata/Magazyn.h"
#include "platform/FolderyProgramu.h"
#include "platform/LokalizacjaGry.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace woz::cli {

namespace fs = std::filesystem;

namespace {

using Polecenie = std::function<int(TKontekst&, const std::vector<std::string>&)>;

// Built once on first call; std::map keeps the names sorted, so Pomoc lists them alphabetically.
const std::map<std::string, Polecenie>& Polecenia() {
    static const std::map<std::string, Polecenie> mapa = {
        {"gra", PolecenieGra},
        {"oryginal", PolecenieOryginal},
        {"img", PolecenieImg},
        {"pojazdy", PoleceniePojazdy},
        {"usun-pojazd", PolecenieUsunPojazd},
        {"dodaj-pojazd", PolecenieDodajPojazd},
        {"wpis", PolecenieWpis},
        {"instaluj", PolecenieInstaluj},
        {"historia", PolecenieHistoria},
        {"odinstaluj", PolecenieOdinstaluj},
        {"odinstaluj-mod", PolecenieOdinstalujMod},
        {"napraw", PolecenieNapraw},
        {"mody", PolecenieMody},
        {"dodaj-mod", PolecenieDodajMod},
        {"instaluj-mod", PolecenieInstalujMod},
        {"usun-mod", PolecenieUsunMod},
        {"zmien-nazwe-modu", PolecenieZmienNazweModu},
        {"paleta", PoleceniePaleta},
        {"sprawdz-wpis", PolecenieSprawdzWpis},
        {"ustaw-wpis", PolecenieUstawWpis},
        {"testuj-wpis", PolecenieTestujWpis},
        {"sprawdz-gre", PolecenieSprawdzGre},
    };
    return mapa;
}

// Commands that write into the game or the library: refused while an interrupted run is pending.
bool Zapisujace(const std::vector<std::string>& args, std::size_t i) {
    static const std::set<std::string> zapisujace = {
        "dodaj-pojazd", "usun-pojazd",  "instaluj", "odinstaluj",       "odinstaluj-mod",
        "dodaj-mod",    "instaluj-mod", "usun-mod", "zmien-nazwe-modu", "testuj-wpis"};
    // i is the command's index: img counts as writing only when its first argument is zamien or
    // przebuduj.
    if (args[i] == "img")
        return i + 1 < args.size() && (args[i + 1] == "zamien" || args[i + 1] == "przebuduj");
    return zapisujace.count(args[i]) > 0;
}

void Pomoc(std::ostream& out) {
    out << "Wozownia " << WersjaProgramu() << "\n"
        << "Użycie: wozownia-cli [--gra KATALOG] [--biblioteka KATALOG] POLECENIE [ARGUMENTY]\n"
           "Polecenia:";
    for (const auto& [nazwa, _] : Polecenia())
        out << ' ' << nazwa;
    out << '\n';
}

} // namespace

// The argument's bytes are read as UTF-8 through u8string, so non-ASCII folder names do not depend
// on the locale.
fs::path SciezkaArg(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

int LiczbaArg(const std::string& s) {
    // Only 1 to 6 decimal digits are accepted, so the largest value, 999999, cannot overflow int:
    // "001" gives 1, while "-5", "" and "1234567" give -1.
    if (s.empty() || s.size() > 6) return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::string> TArgumenty::Opcja(const std::string& nazwa) const {
    const auto it = wartosci.find(nazwa);
    if (it == wartosci.end()) return std::nullopt;
    return it->second;
}

// Words outside opcje go to slowa in order, and an option takes the next argument as its value
// even if that looks like an option: {"a","--x","1","b"} with {"--x"} gives slowa {a,b} and --x=1.
// An option given last or twice gives nullopt.
std::optional<TArgumenty> RozbierzArgumenty(const std::vector<std::string>& args,
                                            std::initializer_list<std::string_view> opcje) {
    TArgumenty a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (std::find(opcje.begin(), opcje.end(), args[i]) == opcje.end())
            a.slowa.push_back(args[i]);
        else if (i + 1 == args.size() || !a.wartosci.emplace(args[i], args[i + 1]).second)
            return std::nullopt;
        else
            ++i;
    }
    return a;
}

// Prints the usage only when zle, and returns zle unchanged.
bool ZleUzycie(TKontekst& k, bool zle, std::string_view uzycie) {
    if (zle) k.err << "Użycie: " << uzycie << '\n';
    return zle;
}

bool BrakGry(TKontekst& k) {
    if (!k.graZnaleziona) k.err << "Nie znaleziono gry GTA San Andreas.\n";
    return !k.graZnaleziona;
}

int Uruchom(const std::vector<std::string>& args, const fs::path& katalogProgramu, std::ostream& out,
            std::ostream& err, bool procesWlasny) {
    const auto start = fs::file_time_type::clock::now();
    // An installed copy keeps its library in the user's data folder and ships dane/ under its prefix.
    const TFolderyProgramu foldery = FolderyProgramu(katalogProgramu);
    // The data folder is the program folder when FolderyProgramu gives no dane, otherwise dane's
    // parent.
    TKontekst k{
        {},  false, foldery.biblioteka, foldery.dane.empty() ? katalogProgramu : foldery.dane.parent_path(),
        out, err,   procesWlasny};
    bool graPodana = false;
    std::size_t i = 0;
    // Global options are read only before the command, and a later one overrides an earlier one.
    // --gra or --biblioteka given last, with no value, ends the loop and is then reported as an
    // unknown command.
    for (; i < args.size(); ++i) {
        if ((args[i] == "--gra" || args[i] == "--biblioteka") && i + 1 < args.size()) {
            (args[i] == "--gra" ? k.gra : k.biblioteka) = SciezkaArg(args[i + 1]);
            if (args[i] == "--gra") graPodana = true;
            ++i;
        } else if (args[i] == "--help" || args[i] == "-h") {
            Pomoc(out);
            return 0;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        Pomoc(err);
        return 2;
    }
    auto it = Polecenia().find(args[i]);
    if (it == Polecenia().end()) {
        err << "Nieznane polecenie: " << args[i] << '\n';
        Pomoc(err);
        return 2;
    }
    // An explicit --gra is found only if it passes PowodOdrzuceniaGry and is a directory. Without
    // it, SzukajGry's candidate becomes k.gra even when nothing was found.
    if (graPodana) {
        // The remaster's folder exists but holds other formats: said plainly, before any command.
        if (auto powod = PowodOdrzuceniaGry(k.gra)) {
            err << "Błąd: " << *powod << '\n';
            return 1;
        }
        std::error_code ec; // a folder that cannot be looked at is no game: the commands say so
        k.graZnaleziona = fs::is_directory(k.gra, ec);
    } else {
        auto w = SzukajGry();
        k.graZnaleziona = w.znaleziono;
        k.gra = KatalogZKandydata(w.kandydat);
    }
    try {
        if (Zapisujace(args, i) || args[i] == "napraw") {
            UsunPozostalosciCli(k, start);
            if (args[i] != "napraw" && PrzebiegWToku(k)) return 1;
        }
        // The command sees only the arguments after its own name.
        return it->second(k, std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
    } catch (const Blad& b) {
        err << "Błąd: " << b.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "Błąd: " << e.what() << '\n';
        return 1;
    }
}

std::function<int(std::string_view)> TypPojazduCli(TKontekst& k) {
    auto magazyn = MagazynCli(k);
    if (!magazyn) return [](std::string_view) { return -1; };
    // magazyn is captured by value, so the returned function stays usable after this call; without
    // a store it answers -1 for every name.
    return [magazyn](std::string_view nazwa) { return magazyn->TypPojazdu(nazwa); };
}

// Prints the game folder, or reports it missing and returns 1.
int PolecenieGra(TKontekst& k, const std::vector<std::string>&) {
    if (BrakGry(k)) return 1;
    k.out << SciezkaTekst(k.gra) << '\n';
    return 0;
}

} // namespace woz::cli
