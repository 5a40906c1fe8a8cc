#pragma once
// Installing a vehicle mod into the game, and restoring a stock vehicle: the data files' lines
// first, then the model and textures in gta3.img with backups, then the summary and the history.
#include "core/install/HistoriaInst.h"
#include "core/library/RekordPoj.h"

#include <filesystem>
#include <string>
#include <vector>

namespace woz {

class TMagazynDanych;

// An item of one of the dialog's check lists: a grey or cleared box is not chosen.
struct TPozycjaInstalacji {
    std::string tekst;
    bool wybrany = true;
};

inline constexpr const char* kDopiskOryginalu = " - org. wpis GTA";

struct TInstalacja {
    std::string InstWpisIde, InstWpisHandl, InstWpisCarcols, InstWpisCarmods;
    std::filesystem::path InstPlikDff, InstPlikTxd;
    std::string InstNazwaPoj;  // the replaced stock vehicle, lower case
    std::string InstNazwaModu; // empty: nothing is recorded
    bool TrybPrzywracania = false;
    std::vector<TPozycjaInstalacji>
        wpisy; // chlbInstWpisy: "vehicles.ide", "carmods.dat - org. wpis GTA", ...
    std::vector<TPozycjaInstalacji> pliki; // chlbInstPliki: "landstal.dff", "landstal.txd"
};

// The dialog's inputs for installing a library mod (the vehicles page's "Instaluj" and "Instaluj
// jako"): its entries (rewritten for the target in the "as other" case, unless the target is the
// mod's own vehicle) and its two files. Throws Blad for an "as other" target the store does not
// know and for a record whose folder or vehicle name is no plain file name.
TInstalacja InstalacjaModu(const std::filesystem::path& biblioteka, const TRekordPoj& rekord,
                           std::string_view cel, bool jakoInny, const TMagazynDanych& magazyn);

// The dialog's inputs for restoring a stock vehicle from its backups (uninstalling). A file item is
// given only for a backup that exists, so a vehicle whose mod brought only textures can be restored.
TInstalacja PrzywrocenieWozu(const std::filesystem::path& gra, std::string_view pojazd,
                             const TMagazynDanych& magazyn);

// On showing: the stock entries of vehicles.ide, handling.cfg and carcols.dat for the files the
// caller gives no entry for, as "... - org. wpis GTA" items; every entry item is chosen.
void UzupelnijOryginalne(TInstalacja& inst, const TMagazynDanych& magazyn);

// Checks, before anything is written, what would stop the installation halfway: a chosen data file
// that is missing, an entry ZapiszWpisWGrze would refuse, a source file that cannot be read, a
// vehicle name that cannot name a backup, and gta3.img missing, in use or damaged. A restoration
// also needs a VER2 gta3.img holding every entry it puts back, since its backups are deleted
// afterwards. Throws Blad with a clear message.
void SprawdzInstalacje(const std::filesystem::path& gra, const TInstalacja& inst);

// "Instaluj": writes the chosen entries and files, appends the history record (when the mod's name
// is given), and returns the summary's lines (UTF-8). Throws Blad on the first failure; what was written
// before stays written, and then no history record is made.
std::vector<std::string> WykonajInstalacje(const std::filesystem::path& gra, const TInstalacja& inst,
                                           const TMagazynDanych& magazyn, double czas);

// Whether a finished run (its summary lines) replaced the vehicle's model or texture in gta3.img,
// which is then worth offering to rebuild.
bool ZmienionoGta3(const TInstalacja& inst, const std::vector<std::string>& podsumowanie);

} // namespace woz
