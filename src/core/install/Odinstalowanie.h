#pragma once
// Undoing installations recorded in the history: a vehicle gets its backed-up model and textures
// and its stock entries back; an other mod's backed-up archive entries go back into their archives.
// The history record and the backups go only once the restoration has succeeded.
#include "core/img/ZamianaPlikow.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace woz {

class TMagazynDanych;

// The restoring file list of the other-mod history record at `pozycja`: one item per replaced
// entry whose backup still exists, and the archives of the record. When the record there is not
// the mod named (the file changed meanwhile), the list is empty.
struct TPrzywrocenieModu {
    std::vector<TPlikDoWstawienia> pliki;
    std::array<bool, kLiczbaArchiwow> archiwa{};
};
TPrzywrocenieModu PrzywrocenieModu(const std::filesystem::path& gra, std::size_t pozycja,
                                   const std::string& nazwaModu);

// "Odinstaluj" of the vehicle history's row for the vehicle (the history window and the CLI alike):
// one journaled run puts the backed-up model and textures and the stock entries back, drops the
// vehicle's history rows and its backups. Returns the summary's lines. Throws Blad when there is no such row,
// the row cannot be uninstalled (no backup, or a vehicle name that is no plain file name), or the restoration
// fails (then the history and the backups stay).
std::vector<std::string> OdinstalujPojazdZHistorii(const std::filesystem::path& gra,
                                                   const std::string& pojazd, const TMagazynDanych& magazyn,
                                                   double czas);

// "Odinstaluj" of the other-mod history's record at `pozycja` (the history window and the CLI alike):
// one journaled run puts the backed-up entries back into their archives, then rewrites mod.dat and
// deletes the backups put back. Throws Blad when there is no such row or the restoration fails (then
// the run is undone: mod.dat and every backup stay).
struct TOdinstalowanieModu {
    TWynikZamiany wynik;                     // wynik.zamienione: the names put back
    std::vector<std::string> nieprzywrocone; // names whose backup was there but stays (not put back)
    std::vector<TPlikDoWstawienia> pliki;    // the backups, each with its state after the run
};
TOdinstalowanieModu OdinstalujModZHistorii(const std::filesystem::path& gra, std::size_t pozycja,
                                           const TFunkcjaPostepu& postep = {});

} // namespace woz
