#pragma once
// The stock-entry store in the program's dane/ folder: the game's own lines of every stock vehicle
// (vehicles.org, handling.org, carcols.org, carmods.org) and their vehicles.ide and handling.cfg
// entries split into records (vehicles.dat, handling.dat). Shipped with the program, only read.
#include "core/gamedata/Indeks.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

class TMagazynDanych {
  public:
    // An empty store: it knows no vehicle and has no folder.
    TMagazynDanych() = default;
    // Builds the vehicles and the index from the two record files' contents.
    TMagazynDanych(std::filesystem::path dane, std::vector<TVehIdeOrg> rekordyVehIde,
                   std::vector<THandlCfgOrg> rekordyHandlCfg);
    // Reads dane/vehicles.dat and dane/handling.dat. Throws Blad when either is missing or ends in
    // the middle of a record.
    static TMagazynDanych Wczytaj(const std::filesystem::path& dane);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<TVehIdeOrg>& RekordyVehIde() const { return rekordyVehIde_; }
    const std::vector<THandlCfgOrg>& RekordyHandlCfg() const { return rekordyHandlCfg_; }
    // The vehicles of the index in the store's order (records with an unknown type left out).
    const std::vector<TPojazdStock>& Pojazdy() const { return pojazdy_; }
    const TIndeks& Indeks() const { return indeks_; }

    // Lookups in the full tree's order; nullptr when no vehicle fits.
    // By id: the vehicle whose id in decimal equals the first three characters of a vehicles.ide entry.
    const TPojazdStock* PojazdPoId(std::string_view wpisVehIde) const;
    // By model name, exactly.
    const TPojazdStock* PojazdPoNazwie(std::string_view nazwa) const;
    // By model name, ignoring case.
    const TPojazdStock* PojazdBezWielkosci(std::string_view nazwa) const;
    // By the identifier of its handling record, exactly.
    const TPojazdStock* PojazdPoIdentyfikatorze(std::string_view identyfikator) const;

    // The type code 0..9 of a stock vehicle (model name ignoring case); -1 when there is none.
    int TypPojazdu(std::string_view nazwa) const;
    // The vehicle's handling id; the name in capitals for a vehicle the store does not know.
    std::string IdHandlingu(std::string_view nazwa) const;

  private:
    std::filesystem::path folder_;
    std::vector<TVehIdeOrg> rekordyVehIde_;
    std::vector<THandlCfgOrg> rekordyHandlCfg_;
    std::vector<TPojazdStock> pojazdy_;
    TIndeks indeks_;
};

// A vehicle's stock line from the store: plik is one of "vehicles.org", "handling.org", "carcols.org",
// "carmods.org" (or the name of the game's data file, "handling.cfg" and so on); the line is found
// as in the game's file (see ZnajdzWpis). Empty when the store has no line for the vehicle. Throws
// Blad when the store was not read, the file is missing, or the line is longer than an entry can be.
std::string WpisOryginalny(const TMagazynDanych& magazyn, std::string_view plik, std::string_view nazwa);

} // namespace woz
