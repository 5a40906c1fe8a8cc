#include "cli/Cli.h"

#include "core/gamedata/Magazyn.h"
#include "core/install/SprawdzenieGry.h"

namespace woz::cli {

// sprawdz-gre: the game check, one finding a line; "!" marks what the player may want to act on.
int PolecenieSprawdzGre(TKontekst& k, const std::vector<std::string>& args) {
    if (!args.empty()) {
        k.err << "Użycie: sprawdz-gre\n";
        return 2;
    }
    if (!k.graZnaleziona) {
        k.err << "Nie znaleziono gry GTA San Andreas.\n";
        return 1;
    }
    std::string blad;
    const auto magazyn = MagazynCli(k, &blad);
    if (!magazyn) {
        k.err << "Błąd: " << blad << '\n';
        return 1;
    }
    const TRaportGry raport = SprawdzGre(k.gra, *magazyn);
    for (const auto& u : raport.ustalenia)
        k.out << (u.problem ? "! " : "  ") << u.przedmiot << ": " << u.opis << '\n';
    k.out << "Do uwagi: " << raport.Problemy() << '\n';
    return 0;
}

} // namespace woz::cli
