#pragma once
// The rows of the installation history window and their sorting.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace woz {

struct TWierszHistorii {
    std::string data;        // the date-time as text (UTF-8, "dd.mm.rrrr gg:mm:ss")
    std::string nazwa;       // mod name (Windows-1250)
    std::string trzecia;     // vehicle name, or the other mod's file count as a decimal
    int ikona = 0;           // 0: can be uninstalled; 1: no backup of the vehicle is left
    double czas = 0;         // the stored date-time, kept exactly
    std::size_t pozycja = 0; // other mods: the record's byte position in mod.dat
};

struct TWierszeHistorii {
    std::vector<TWierszHistorii> wiersze;
    bool przepisano = false; // the duplicate rule removed rows and inst.dat was rewritten
    bool niepelny = false;   // the file ended inside a record
};

// Vehicle history: one row per inst.dat record after the duplicate rule (inst.dat is rewritten
// when rows were removed). A row is uninstallable only when its vehicle name is a plain file
// name and one of its backups exists.
TWierszeHistorii WierszePojazdow(const std::filesystem::path& gra);
// Other-mod history: one row per mod.dat record with at least one file name.
TWierszeHistorii WierszeModow(const std::filesystem::path& gra);

// The first row whose mod name equals `nazwa` exactly, or -1.
int ZnajdzWiersz(const std::vector<TWierszHistorii>& w, const std::string& nazwa);

// Sorting by a column: 0 the date text, 1 the mod name, 2 the third column; case-insensitive
// comparison of the displayed texts (dates and counts sort as text).
enum class TZnakSortowania { Brak, Rosnaco, Malejaco };
void SortujWiersze(std::vector<TWierszHistorii>& w, int kolumna, bool rosnaco);
// What a click on a column whose mark is `obecny` sorts by: ascending unless it was ascending.
TZnakSortowania ZnakPoKliknieciu(TZnakSortowania obecny);

} // namespace woz
