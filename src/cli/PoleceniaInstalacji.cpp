/*
 * Implements the install, history and uninstall commands of the command-line tool, each returning
 * 2 for bad usage, 1 when the game, the store of stock entries or the needed record is missing or
 * work is left undone, and 0 otherwise. Each command checks its arguments first, then that the
 * game was found, and only then loads the store or the history it needs. Names typed by the user
 * arrive in UTF-8 and are turned into Windows-1250 before they reach the core. Results from the
 * core come back in Windows-1250 and are turned into UTF-8 on output.
 */
#include "cli/Cli.h"

#include "common/Kodowanie.h"
#include "core/gamedata/Magazyn.h"
#include "core/install/Instalacja.h"
#include "core/install/Odinstalowanie.h"
#include "core/install/WierszeHistorii.h"
#include "core/library/RekordPoj.h"
#include "core/library/RodzajModow.h"
#include "platform/Czas.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace woz::cli {

namespace fs = std::filesystem;

namespace {

// The store is needed for the stock entries: without it nothing is installed or restored.
std::shared_ptr<const TMagazynDanych> Magazyn(TKontekst& k) {
    std::string blad;
    auto magazyn = MagazynCli(k, &blad);
    // The store's own error text follows the fixed message, so the user sees both what is missing
    // and why it failed.
    if (!magazyn) k.err << "Brak oryginalnych wpisów pojazdów (folder dane obok programu): " << blad << '\n';
    return magazyn;
}

void Wypisz(TKontekst& k, const std::vector<std::string>& linie) {
    for (const auto& l : linie)
        k.out << l << '\n';
}

} // namespace

int PolecenieInstaluj(TKontekst& k, const std::vector<std::string>& args) {
    const auto a = RozbierzArgumenty(args, {"--jako"});
    // The number is read only when exactly one plain word was given; any other word count gives
    // -1, which the range check below rejects as bad usage.
    const int numer = a && a->slowa.size() == 1 ? LiczbaArg(a->slowa[0]) : -1;
    const auto jako = a ? a->Opcja("--jako") : std::nullopt;
    // A "--jako" given with an empty value counts as bad usage, the same as a number outside
    // 1..kMaksRekordow.
    if (ZleUzycie(k, numer < 1 || numer > kMaksRekordow || (jako && jako->empty()),
                  "instaluj NNN [--jako POJAZD]"))
        return 2;
    if (BrakGry(k)) return 1;
    auto magazyn = Magazyn(k);
    if (!magazyn) return 1;
    const fs::path plik = SciezkaRekordu(k.biblioteka, TRodzajModow::Pojazdy, numer);
    std::error_code ec;
    // The error_code form never throws: an entry that cannot be examined is reported as absent,
    // like a missing file.
    if (!fs::is_regular_file(plik, ec)) {
        k.err << "W bibliotece nie ma modu pojazdu " << NumerRekordu(numer) << ".\n";
        return 1;
    }
    const TRekordPoj rekord = CzytajRekordPoj(plik);
    // As "Instaluj jako" onto a vehicle picked from the game's list; otherwise as "Instaluj".
    const std::string cel = jako ? Cp1250ZUtf8(*jako) : rekord.NazwaGTA;
    // The last flag tells the install whether the target was chosen by the user or taken from the
    // record's own NazwaGTA.
    TInstalacja inst = InstalacjaModu(k.biblioteka, rekord, cel, jako.has_value(), *magazyn);
    // The plan is completed from the store before it is carried out; WykonajInstalacje then
    // receives the current date-time for the history and returns the lines to print.
    UzupelnijOryginalne(inst, *magazyn);
    Wypisz(k, WykonajInstalacje(k.gra, inst, *magazyn, TerazDataCzas()));
    return 0;
}

int PolecenieHistoria(TKontekst& k, const std::vector<std::string>& args) {
    const bool pojazdy = args.size() == 1 && args[0] == "pojazdy";
    if (ZleUzycie(k, args.size() != 1 || (!pojazdy && args[0] != "mody"), "historia pojazdy|mody")) return 2;
    if (BrakGry(k)) return 1;
    // A history file cut short still yields its complete entries, so the warning goes to the error
    // stream and the listing continues with exit code 0.
    const auto w = pojazdy ? WierszePojazdow(k.gra) : WierszeModow(k.gra);
    if (w.niepelny)
        k.err << "Uwaga: plik historii " << (pojazdy ? "inst.dat" : "mod.dat")
              << " jest niepełny; wczytano tylko całe wpisy.\n";
    for (const auto& r : w.wiersze) {
        k.out << r.data << '\t' << Utf8Z1250(r.nazwa) << '\t' << Utf8Z1250(r.trzecia);
        // The record's position is what odinstaluj-mod takes (the window keeps it unseen).
        if (!pojazdy) k.out << '\t' << r.pozycja;
        k.out << '\n';
    }
    return 0;
}

int PolecenieOdinstaluj(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, args.size() != 1 || args[0].empty(), "odinstaluj POJAZD")) return 2;
    if (BrakGry(k)) return 1;
    auto magazyn = Magazyn(k);
    if (!magazyn) return 1;
    // The history holds vehicle names in lower case.
    Wypisz(k,
           OdinstalujPojazdZHistorii(k.gra, MaleLitery1250(Cp1250ZUtf8(args[0])), *magazyn, TerazDataCzas()));
    return 0;
}

int PolecenieOdinstalujMod(TKontekst& k, const std::vector<std::string>& args) {
    std::size_t pozycja = 0;
    const std::string arg = args.size() == 1 ? args[0] : std::string();
    // from_chars accepts neither a sign nor blanks, and the parse must reach the end: "12x" stops
    // at 'x', "-1" fails outright, so both count as bad usage.
    const auto [koniec, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), pozycja);
    if (ZleUzycie(k, arg.empty() || ec != std::errc() || koniec != arg.data() + arg.size(),
                  "odinstaluj-mod POZYCJA (pozycja wpisu z polecenia historia mody)"))
        return 2;
    if (BrakGry(k)) return 1;
    const auto w = OdinstalujModZHistorii(k.gra, pozycja);
    // Only the restored names go to standard output; skipped entries, non-VER2 archives and other
    // problems are warnings and alone do not change the exit code.
    for (const auto& n : w.wynik.zamienione)
        k.out << Utf8Z1250(n) << '\n';
    for (const auto& p : w.wynik.pominiete)
        k.err << "Uwaga: " << Utf8Z1250(p.nazwa) << " (" << p.archiwum << "): " << p.powod << '\n';
    for (const auto& a : w.wynik.bezVer2)
        k.err << "Uwaga: " << a << " nie jest archiwum IMG (VER2); pominięto.\n";
    for (const auto& p : w.wynik.problemy)
        k.err << "Uwaga: " << p << '\n';
    // The exit code is 1 only when some entries could not be restored.
    if (w.nieprzywrocone.empty()) return 0;
    k.err << "Nie przywrócono (kopie zapasowe i wpis w historii pozostały):";
    for (const auto& n : w.nieprzywrocone)
        k.err << ' ' << Utf8Z1250(n);
    k.err << '\n';
    return 1;
}

} // namespace woz::cli
