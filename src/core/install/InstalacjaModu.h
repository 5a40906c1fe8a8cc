#pragma once
// Installing an other mod into the game's archives, and putting its backups back: the search, the
// checks before the first write, the backups and batch replacement, and the mod.dat record. The
// replacement window collects the choice, calls this and shows the result; the CLI does the same.
#include "core/img/ZamianaPlikow.h"
#include "core/library/ListaModow.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace woz {

struct TOdczytZainstalowanychModow {
    TZainstalowaneMody tabela;
    bool niepelny = false; // mod.dat ends inside a record: every whole record was read
};
// The installed other mods: one installed entry per mod.dat record, in file order. A missing
// mod.dat or one with a foreign header gives an empty table.
TOdczytZainstalowanychModow WczytajZainstalowaneMody(const std::filesystem::path& gra);

// One run of the replacement window.
struct TZamianaModu {
    std::vector<TPlikDoWstawienia> pliki;
    bool wszystkie = false;                      // "sprawdź wszystkie"
    std::array<bool, kLiczbaArchiwow> archiwa{}; // the archive boxes (all four with wszystkie)
    std::string NazwaModu;                       // Windows-1250: the history record's name
};

// The installing run of a library mod: one item per model file, then per texture file found in its
// folder (ticked), the archives that its type gives. Throws Blad for a record whose folder is no
// plain folder name of its own number.
TZamianaModu InstalacjaInnegoModu(const std::filesystem::path& biblioteka, const TInnyMod& rekord);

struct TWynikZamianyModu {
    TWynikZamiany wynik;
    bool zapisanoHistorie = false; // a mod.dat record was appended: the mod is now installed
    bool przerwano = false;        // cancelled during the search: nothing was written
};

// The run. Before anything is written: (installing) mod.dat is created when missing and must be a
// history with room for a record, every ticked source must be readable, and every archive that is to
// be written must open for writing. Then the archives are searched (cutscene.img, gta_int.img,
// player.img, gta3.img) and written (gta3.img, player.img, gta_int.img, cutscene.img) with backups;
// an installing run that replaced at least one file appends the history record. Throws Blad on a
// failure: when an archive was already written, an installing run records what was replaced before
// rethrowing, so the history can undo it (TStanPliku::Zamieniony items tell the caller). The cancel
// flag is read between entries while the archives are searched; once writing has begun a run is
// always finished.
TWynikZamianyModu WykonajZamianeModu(const std::filesystem::path& gra, TZamianaModu& zamiana, double czas,
                                     const TFunkcjaPostepu& postep = {},
                                     const std::atomic<bool>* przerwij = nullptr);

// Whether any item was written into an archive (after a run that failed halfway).
bool CosZamieniono(const std::vector<TPlikDoWstawienia>& pliki);

} // namespace woz
