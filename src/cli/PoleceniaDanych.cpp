/*
 * Commands on data-file entries, read and written as CP1250 in the files and as UTF-8 on the
 * command line. wpis reads a vehicle's entry from the game's file or a given one, oryginal reads
 * the stock entry, sprawdz-wpis checks a line, ustaw-wpis stores it in a vehicle record,
 * testuj-wpis puts it into the game's file, and paleta lists the game's colours. MagazynCli caches
 * the stock-entry store per dane folder and reloads it when either of its two files changes.
 */
#include "cli/Cli.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/EdytorKolorow.h"
#include "core/gamedata/EdytorWpisow.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/install/ZmianyGry.h"
#include "core/library/RekordPoj.h"
#include "core/library/RodzajModow.h"
#include "core/library/ZrzutyPoj.h"

#include <map>
#include <optional>

namespace woz::cli {

namespace fs = std::filesystem;

namespace {
// A cache entry: the two files' write times when it was read, and either the store or, when
// reading threw, null with the error text.
struct TWczytanyMagazyn {
    fs::file_time_type czasVeh, czasHandl;
    std::shared_ptr<const TMagazynDanych> magazyn;
    std::string blad;
};

fs::file_time_type CzasPliku(const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    // A file whose time cannot be read gets min(), so while it stays missing the cached entry
    // still matches, and once it appears the times differ and the store is read again.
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
    // A slash or backslash anywhere makes the argument a path used as it is; a bare name such as
    // "handling.cfg" is looked up in the game's data folder, which needs a found game.
    if (arg.find_first_of("/\\") != std::string::npos) return TPlikArg{p, *rodzaj};
    if (BrakGry(k)) return std::nullopt;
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
    // Either time differing from the cached one is enough to read the store again.
    if (it == wczytane.end() || it->second.czasVeh != czasVeh || it->second.czasHandl != czasHandl) {
        TWczytanyMagazyn w{czasVeh, czasHandl, nullptr, {}};
        try {
            w.magazyn = std::make_shared<const TMagazynDanych>(TMagazynDanych::Wczytaj(dane));
        } catch (const std::exception& e) {
            w.blad = e.what();
        }
        // insert_or_assign replaces the old entry; callers still holding its shared_ptr keep that
        // store alive.
        it = wczytane.insert_or_assign(dane, std::move(w)).first;
    }
    if (blad) *blad = it->second.blad;
    return it->second.magazyn;
}

int PolecenieWpis(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 2, "wpis PLIK POJAZD")) return 2;
    auto plik = PlikDanychArg(k, args[0]);
    if (!plik) return 2;
    std::string blad;
    auto magazyn = MagazynCli(k, &blad);
    // The warning is given only for handling.cfg, where, as it says, the entry is then looked up
    // by the vehicle's name.
    if (!magazyn && plik->rodzaj == TPlikDanych::HandlCfg)
        k.err << "Uwaga: brak magazynu danych, wpis szukany po nazwie pojazdu.\n" << blad << '\n';
    // A static empty store stands in when none could be read, so WpisWPliku always gets a store to
    // look in.
    static const TMagazynDanych pusty;
    auto wpis = WpisWPliku(plik->sciezka, plik->rodzaj, Cp1250ZUtf8(args[1]), magazyn ? *magazyn : pusty);
    // No entry for that vehicle: exit code 1 with nothing printed.
    if (!wpis) return 1;
    k.out << Utf8Z1250(*wpis) << '\n';
    return 0;
}

int PolecenieOryginal(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 2, "oryginal PLIK POJAZD")) return 2;
    // Unlike wpis, the argument is only a file name: the whole word is matched, with no game
    // folder or path involved.
    auto rodzaj = PlikDanychZNazwy(Cp1250ZUtf8(args[0]));
    if (!rodzaj) {
        k.err << "Nieznany plik danych: " << args[0]
              << " (vehicles.ide, handling.cfg, carcols.dat lub carmods.dat)\n";
        return 2;
    }
    std::string blad;
    auto magazyn = MagazynCli(k, &blad);
    // Without the store there is no stock entry to show, so this is an error here, not a warning
    // as in wpis.
    if (!magazyn) {
        k.err << "Błąd: " << blad << '\n';
        return 1;
    }
    std::string wpis = WpisOryginalny(*magazyn, NazwaPlikuOrg(*rodzaj), Cp1250ZUtf8(args[1]));
    // An empty result means the store has no entry for that vehicle: exit code 1.
    if (wpis.empty()) return 1;
    k.out << Utf8Z1250(wpis) << '\n';
    return 0;
}

} // namespace woz::cli

namespace woz::cli {

namespace {
// The file an entry page edits: vehicles.ide, handling.cfg (and carcols.dat where allowed).
std::optional<TPlikDanych> PlikEdytora(TKontekst& k, const std::string& arg, bool zKolorami) {
    auto rodzaj = PlikDanychZNazwy(Cp1250ZUtf8(arg));
    // The argument must be exactly the game file's name, compared case-insensitively in ASCII;
    // carcols.dat counts only when zKolorami is set.
    if (rodzaj && RowneBezWielkosciAscii(arg, NazwaPlikuGry(*rodzaj)) &&
        (*rodzaj == TPlikDanych::VehIde || *rodzaj == TPlikDanych::HandlCfg ||
         (zKolorami && *rodzaj == TPlikDanych::Carcols)))
        return rodzaj;
    k.err << "Nieznany plik danych: " << arg
          << (zKolorami ? " (vehicles.ide, handling.cfg lub carcols.dat)\n"
                        : " (vehicles.ide lub handling.cfg)\n");
    return std::nullopt;
}

// The entry as the page saves it, or nothing after telling why it is refused.
std::optional<std::string> WpisStrony(TKontekst& k, TPlikDanych plik, const std::string& linia,
                                      std::string_view nazwaPojazdu) {
    const std::string wpis = Cp1250ZUtf8(linia);
    // A carcols line is not checked field by field: its colour pairs are parsed and joined back
    // with the vehicle's name.
    if (plik == TPlikDanych::Carcols) return ZlaczCarcols(nazwaPojazdu, ParyKolorow(wpis));
    const bool ide = plik == TPlikDanych::VehIde;
    TWpisEdytora w = ide ? SprawdzWpisVehIde(wpis) : SprawdzWpisHandlCfg(wpis);
    // bladnePole is 0-based and the message counts from 1: bladnePole 2 prints "wartość 3" with
    // that field's label.
    if (w.bladnePole >= 0) {
        const auto i = static_cast<std::size_t>(w.bladnePole);
        k.err << kBlednaDana << ": wartość " << i + 1 << " ("
              << (ide ? EtykietaPolaVehIde(i) : EtykietaPolaHandlCfg(i)) << ")\n";
        return std::nullopt;
    }
    if (w.zaDlugi) {
        k.err << "Wpis jest dłuższy niż " << kMaksDlugoscWpisu << " bajtów.\n";
        return std::nullopt;
    }
    return w.wpis;
}

// The record of vehicle mod NNN, or nothing after telling why.
std::optional<std::pair<fs::path, TRekordPoj>> RekordArg(TKontekst& k, const std::string& arg) {
    const int numer = LiczbaArg(arg);
    // A number out of range gives an empty path, reported the same way as a record file that is
    // not there.
    const fs::path plik = numer >= 1 && numer <= kMaksRekordow
                              ? SciezkaRekordu(k.biblioteka, TRodzajModow::Pojazdy, numer)
                              : fs::path();
    std::error_code ec;
    if (plik.empty() || !fs::is_regular_file(plik, ec)) {
        k.err << "Nie ma pojazdu o numerze " << arg << ".\n";
        return std::nullopt;
    }
    return std::make_pair(plik, CzytajRekordPoj(plik));
}

int IndeksWpisu(TPlikDanych plik) {
    // 0, 1 and 2 match the order WpisIDE, WpisCFG, WpisCC used by PolecenieUstawWpis.
    return plik == TPlikDanych::VehIde ? 0 : plik == TPlikDanych::HandlCfg ? 1 : 2;
}
} // namespace

int PoleceniePaleta(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, !args.empty(), "paleta")) return 2;
    if (BrakGry(k)) return 1;
    for (const auto& kolor : WczytajPalete(k.gra).Kolory)
        k.out << NumerEtykiety(kolor.Nazwa) << '\t' << int(kolor.Czerwony) << '\t' << int(kolor.Zielony)
              << '\t' << int(kolor.Niebieski) << '\t' << Utf8Z1250(kolor.Nazwa) << '\n';
    return 0;
}

int PolecenieSprawdzWpis(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 2, "sprawdz-wpis PLIK LINIA")) return 2;
    auto plik = PlikEdytora(k, args[0], false);
    if (!plik) return 2;
    // Exit code 0 when the line passes, 1 after the reason on k.err; nothing goes to k.out.
    return WpisStrony(k, *plik, args[1], {}) ? 0 : 1;
}

int PolecenieUstawWpis(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 3, "ustaw-wpis NNN PLIK LINIA")) return 2;
    auto plik = PlikEdytora(k, args[1], true);
    if (!plik) return 2;
    auto rekord = RekordArg(k, args[0]);
    if (!rekord) return 1;
    // The carcols line is joined with the record's GTA name in lower case.
    auto wpis = WpisStrony(k, *plik, args[2], MaleLitery1250(rekord->second.NazwaGTA));
    if (!wpis) return 1;
    const int indeks = IndeksWpisu(*plik);
    // args[0] is parsed again; RekordArg has already shown it is in range and its record file
    // exists.
    const TRekordPoj r = UstawWpisPoj(k.biblioteka, LiczbaArg(args[0]), indeks, *wpis);
    const std::string* zapisane[3] = {&r.WpisIDE, &r.WpisCFG, &r.WpisCC};
    // What is printed is the entry as UstawWpisPoj returns it in the record, not the line as
    // given.
    k.out << Utf8Z1250(*zapisane[indeks]) << '\n';
    return 0;
}

int PolecenieTestujWpis(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 3, "testuj-wpis NNN PLIK LINIA")) return 2;
    auto plik = PlikEdytora(k, args[1], true);
    if (!plik) return 2;
    // The game is checked before the record, so without a game the record's number is never looked
    // at.
    if (BrakGry(k)) return 1;
    auto rekord = RekordArg(k, args[0]);
    if (!rekord) return 1;
    const std::string nazwa = MaleLitery1250(rekord->second.NazwaGTA);
    auto wpis = WpisStrony(k, *plik, args[2], nazwa);
    if (!wpis) return 1;
    static const TMagazynDanych pusty;
    // No error text is asked for: without the store the empty one is used and nothing is said.
    auto magazyn = MagazynCli(k);
    std::string wynik =
        TestujWpisWGrze(k.gra, NazwaPlikuGry(*plik), nazwa, *wpis, magazyn ? *magazyn : pusty);
    // An empty result means the game's file had no line for the vehicle: a carcols entry is then
    // appended, other files stay as they were, and the exit code is still 0.
    if (wynik.empty())
        k.err << "Uwaga: w pliku gry " << NazwaPlikuGry(*plik) << " nie było linii pojazdu "
              << Utf8Z1250(nazwa)
              << (*plik == TPlikDanych::Carcols ? "; wpis dopisano.\n" : "; nic nie zmieniono.\n");
    k.out << Utf8Z1250(*wpis) << '\n';
    return 0;
}

} // namespace woz::cli
