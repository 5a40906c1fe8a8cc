#pragma once
// Making the stock-entry store from the game's four stock data files (the builder tools/dane runs
// this at build time; the program itself only reads the store).
#include <filesystem>
#include <string>

namespace woz {

struct TPlikiMagazynu {
    std::string vehiclesOrg, handlingOrg, carcolsOrg, carmodsOrg; // lines ended by CR LF
    std::string vehiclesDat, handlingDat;                         // records
    std::size_t pojazdy = 0;
};

// One line and one record per stock vehicle, in the order of vehicles.ide: its vehicles.ide line,
// the handling.cfg line and record of its handling id, its carcols.dat line of the "car" section
// (else of "car4") and its carmods.dat line of the "mods" section, where it has them. Throws Blad
// when a file is missing or a vehicle's entry does not fit the records exactly.
TPlikiMagazynu ZbudujMagazyn(const std::filesystem::path& stock);
// Writes the six files into dane (created when missing), each atomically.
void ZapiszMagazyn(const std::filesystem::path& dane, const TPlikiMagazynu& pliki);

} // namespace woz
