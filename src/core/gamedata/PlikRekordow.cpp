/*
 * Reads a whole file and cuts it into records of a fixed size, refusing a file whose length is not
 * a whole number of records. An empty file gives no records.
 */
#include "core/gamedata/PlikRekordow.h"

#include "common/Blad.h"
#include "common/Linie.h"

namespace woz {

std::vector<std::string> CzytajRekordy(const std::filesystem::path& plik, std::size_t rozmiar) {
    std::string dane = CzytajPlik(plik);
    // Example: a 1100-byte file with 540-byte records leaves 1100 % 540 = 20 bytes over, and the
    // message reports 20 of 540 bytes.
    if (dane.size() % rozmiar != 0)
        throw Blad("Nie można odczytać pliku", plik,
                   "Plik jest uszkodzony: kończy się w środku rekordu (" +
                       std::to_string(dane.size() % rozmiar) + " z " + std::to_string(rozmiar) +
                       " bajtów ostatniego rekordu).");
    std::vector<std::string> rekordy;
    rekordy.reserve(dane.size() / rozmiar);
    for (std::size_t off = 0; off < dane.size(); off += rozmiar)
        rekordy.push_back(dane.substr(off, rozmiar));
    return rekordy;
}

} // namespace woz
