// wozownia-dane STOCK DANE: makes the stock-entry store (the six files of dane/) from the game's
// stock vehicles.ide, handling.cfg, carcols.dat and carmods.dat in the folder STOCK.
#include "common/Blad.h"
#include "core/gamedata/BudowaMagazynu.h"
#include "platform/Konsola.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    auto args = woz::ArgumentyProgramu(argc, argv);
    if (args.size() != 3) {
        std::cerr << "Użycie: wozownia-dane KATALOG_STOCK KATALOG_DANE\n";
        return 2;
    }
    auto sciezka = [](const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    };
    try {
        auto pliki = woz::ZbudujMagazyn(sciezka(args[1]));
        woz::ZapiszMagazyn(sciezka(args[2]), pliki);
        std::cout << "dane: " << pliki.pojazdy << " pojazdów\n";
    } catch (const std::exception& e) {
        std::cerr << "Błąd: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
