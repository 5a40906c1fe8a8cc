#include "cli/Cli.h"

#include "core/gamedata/Magazyn.h"
#include "core/install/SprawdzenieGry.h"

namespace woz::cli {

// sprawdz-gre: the game check, one finding a line; "!" marks what the player may want to act on.
int PolecenieSprawdzGre(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, !args.empty(), "sprawdz-gre")) return 2;
    if (BrakGry(k)) return 1;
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
