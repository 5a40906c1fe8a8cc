#pragma once
// The game check: how the game's archives, data lines and backups stand against the stock game and
// the two installation histories. It only reads; each finding says in one Polish sentence what it
// means for the game, and says whether a stock line can be put back or an archive rebuilt.
#include "core/gamedata/WpisWGrze.h"

#include <filesystem>
#include <string>
#include <vector>

namespace woz {

class TMagazynDanych;

enum class TRodzajUstalenia {
    Archiwum,          // one of the four archives: opens or not, dead space, data order
    PlikDanych,        // a data file of the game that cannot be read
    WpisWyjasniony,    // a stock vehicle's lines differ from the stock ones and an installed mod explains it
    WpisNiewyjasniony, // they differ and no history row explains it
    BrakKopii,         // a history row whose backups are gone
    KopiaBezWlasciciela, // a backup that no history row owns
    WpisModu,            // an other mod's recorded entries
};

struct TUstalenie {
    TRodzajUstalenia rodzaj = TRodzajUstalenia::Archiwum;
    bool problem = false;  // something the player may want to act on
    std::string przedmiot; // UTF-8: the archive, vehicle, history row or backup concerned
    std::string opis;      // UTF-8: one Polish sentence
    // WpisWyjasniony and WpisNiewyjasniony: the vehicle (model name as in the store, Windows-1250)
    // and the data files whose line differs.
    std::string pojazd;
    std::vector<TPlikDanych> pliki;
    // Archiwum: the archive's path, and whether a rebuild would remove gaps or disorder.
    std::filesystem::path archiwum;
    bool przebudowa = false;
};

struct TRaportGry {
    std::vector<TUstalenie> ustalenia; // archives, data files, vehicles, history rows, backups, other mods
    int Problemy() const;
};

// Checks the game folder against the stock-entry store; reads only. Throws Blad only when the
// game folder does not exist.
TRaportGry SprawdzGre(const std::filesystem::path& gra, const TMagazynDanych& magazyn);

// Puts the stock line of each of the given files back for the vehicle, through ZapiszWpisWGrze (the
// same atomic rewrite an uninstallation does); a vehicle without a stock line in a file loses its
// line there. Returns the files whose line was replaced or removed. Throws Blad as ZapiszWpisWGrze,
// and, writing nothing, while the journal of an interrupted run is pending.
std::vector<TPlikDanych> PrzywrocWpisyStock(const std::filesystem::path& gra, std::string_view pojazd,
                                            const std::vector<TPlikDanych>& pliki,
                                            const TMagazynDanych& magazyn);

} // namespace woz
