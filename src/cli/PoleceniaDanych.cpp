#include "cli/Cli.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/WpisWGrze.h"

#include <map>
#include <optional>

namespace woz::cli {

namespace fs = std::filesystem;

namespace {
struct TWczytanyMagazyn {
    fs::file_time_type czasVeh, czasHandl;
    std::shared_ptr<const TMagazynDanych> magazyn;
    std::string blad;
};

fs::file_time_type CzasPliku(const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    return ec ? fs::file_time_type::min() : t;
}

// The data file of an argument: the path itself when it has a folder in it, else the game's
// data\ file of that name.
struct TPlikArg {
    fs::path sciezka;
    TPlikDanych rodzaj;
};
std::optional<TPlikArg> PlikDanychArg(TKontekst& k, const std::string& arg) {
    fs::path p = SciezkaArg(arg);
    auto rodzaj = PlikDanychZNazwy(NazwaW1250(p));
    if (!rodzaj) {
        k.err << "Nieznany plik danych: " << arg
              << " (vehicles.ide, handling.cfg, carcols.dat lub carmods.dat)\n";
        return std::nullopt;
    }
    if (arg.find_first_of("/\\") != std::string::npos) return TPlikArg{p, *rodzaj};
    if (!k.graZnaleziona) {
        k.err << "Nie znaleziono gry GTA San Andreas.\n";
        return std::nullopt;
    }
    return TPlikArg{ZnajdzSciezke(k.gra, "data\\" + std::string(NazwaPlikuGry(*rodzaj))), *rodzaj};
}
} // namespace

std::shared_ptr<const TMagazynDanych> MagazynCli(const TKontekst& k, std::string* blad) {
    // Read once per process; read again only when its files change (tests run many commands).
    static std::map<fs::path, TWczytanyMagazyn> wczytane;
    fs::path dane = ZnajdzSciezke(k.program, "dane");
    auto czasVeh = CzasPliku(ZnajdzSciezke(dane, "vehicles.dat"));
    auto czasHandl = CzasPliku(ZnajdzSciezke(dane, "handling.dat"));
    auto it = wczytane.find(dane);
    if (it == wczytane.end() || it->second.czasVeh != czasVeh || it->second.czasHandl != czasHandl) {
        TWczytanyMagazyn w{czasVeh, czasHandl, nullptr, {}};
        try {
            w.magazyn = std::make_shared<const TMagazynDanych>(TMagazynDanych::Wczytaj(dane));
        } catch (const std::exception& e) {
            w.blad = e.what();
        }
        it = wczytane.insert_or_assign(dane, std::move(w)).first;
    }
    if (blad) *blad = it->second.blad;
    return it->second.magazyn;
}

int PolecenieWpis(TKontekst& k, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        k.err << "Użycie: wpis PLIK POJAZD\n";
        return 2;
    }
    auto plik = PlikDanychArg(k, args[0]);
    if (!plik) return 2;
    std::string blad;
    auto magazyn = MagazynCli(k, &blad);
    if (!magazyn && plik->rodzaj == TPlikDanych::HandlCfg)
        k.err << "Uwaga: brak magazynu danych, wpis szukany po nazwie pojazdu.\n" << blad << '\n';
    static const TMagazynDanych pusty;
    auto wpis = WpisWPliku(plik->sciezka, plik->rodzaj, Cp1250ZUtf8(args[1]), magazyn ? *magazyn : pusty);
    if (!wpis) return 1;
    k.out << Utf8Z1250(*wpis) << '\n';
    return 0;
}

int PolecenieOryginal(TKontekst& k, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        k.err << "Użycie: oryginal PLIK POJAZD\n";
        return 2;
    }
    auto rodzaj = PlikDanychZNazwy(Cp1250ZUtf8(args[0]));
    if (!rodzaj) {
        k.err << "Nieznany plik danych: " << args[0]
              << " (vehicles.ide, handling.cfg, carcols.dat lub carmods.dat)\n";
        return 2;
    }
    std::string blad;
    auto magazyn = MagazynCli(k, &blad);
    if (!magazyn) {
        k.err << "Błąd: " << blad << '\n';
        return 1;
    }
    std::string wpis = WpisOryginalny(*magazyn, NazwaPlikuOrg(*rodzaj), Cp1250ZUtf8(args[1]));
    if (wpis.empty()) return 1;
    k.out << Utf8Z1250(wpis) << '\n';
    return 0;
}

} // namespace woz::cli
