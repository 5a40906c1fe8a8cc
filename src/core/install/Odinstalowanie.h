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

// After a completed restoration of an other mod: mod.dat is rewritten with the rows left (their
// record positions, in the list's order), each record losing the names whose backup is gone. A
// record left out of the list (the one just restored) is kept, at the end, with the names whose
// backup is still there because they were not put back (an archive without "VER2", an entry no
// longer found), so those backups stay reachable; fully restored, it disappears.
void ZakonczOdinstalowanieModu(const std::filesystem::path& gra, const std::vector<std::size_t>& pozostale);

// The vehicle history's row for the vehicle, restored as "Odinstaluj" does without a window:
// returns the summary's lines. Throws Blad when there is no such row, the row cannot be
// uninstalled (no backup, or a vehicle name that is no plain file name), or the restoration fails
// (then the history and the backups stay).
std::vector<std::string> OdinstalujPojazdZHistorii(const std::filesystem::path& gra,
                                                   const std::string& pojazd, const TMagazynDanych& magazyn,
                                                   double czas);

// The other-mod history's record at `pozycja`, restored as "Odinstaluj" does without a window.
// Throws Blad when there is no such row or the restoration fails (then mod.dat and every backup
// not yet put back stay).
struct TOdinstalowanieModu {
    TWynikZamiany wynik;                     // wynik.zamienione: the names put back
    std::vector<std::string> nieprzywrocone; // names whose backup was there but stays (not put back)
};
TOdinstalowanieModu OdinstalujModZHistorii(const std::filesystem::path& gra, std::size_t pozycja);

} // namespace woz
