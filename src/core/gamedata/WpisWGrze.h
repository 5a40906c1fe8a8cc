#pragma once
// A vehicle's line in one of the game's four data files: finding it, and replacing, removing or
// inserting it (ZapiszWpisWGrze, the one routine that writes a vehicle's entry into the game).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

class TMagazynDanych;

enum class TPlikDanych { VehIde, HandlCfg, Carcols, Carmods };

// "vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat" or the store's "vehicles.org",
// "handling.org", "carcols.org", "carmods.org", ignoring case; nothing for another name.
std::optional<TPlikDanych> PlikDanychZNazwy(std::string_view nazwa);
std::string_view NazwaPlikuGry(TPlikDanych plik);
std::string_view NazwaPlikuOrg(TPlikDanych plik);

// What a vehicle's line is recognised by: its stock handling id in handling.cfg (the name itself
// for a vehicle the store does not know), its model name in the other three files.
std::string KluczWpisu(const TMagazynDanych& magazyn, TPlikDanych plik, std::string_view nazwa);
// Whether a line is the vehicle's, ignoring case: in vehicles.ide a line that is not a "#" comment
// and whose model name (second field) is klucz; in handling.cfg a line that is not a ";" comment
// and whose identifier (first value) is klucz; in carcols.dat and carmods.dat a line that is not a
// "#" comment and whose first field (before the first comma) is klucz.
bool LiniaPojazdu(std::string_view linia, TPlikDanych plik, std::string_view klucz);
// The index of the vehicle's first line, or -1.
int ZnajdzWpis(const std::vector<std::string>& linie, TPlikDanych plik, std::string_view klucz);

// Writes a vehicle's entry into the game folder's data\<plik>: its line is replaced by wpis, or
// removed when wpis is empty; a missing line is inserted at the end of the "car" section of
// carcols.dat or the "mods" section of carmods.dat (nothing is added to the other two files). The
// file is rewritten atomically, every line ended by CR LF. Returns " - " + plik when a line was
// replaced or removed, else an empty text. Throws Blad, writing nothing, for an unknown file name,
// an empty vehicle name, an entry longer than 256 bytes or holding a line break, or a file that
// cannot be read or written.
std::string ZapiszWpisWGrze(const std::filesystem::path& gra, std::string_view plik, std::string_view nazwa,
                            std::string_view wpis, const TMagazynDanych& magazyn);

// The line ZapiszWpisWGrze would replace in the file at sciezka, nothing when there is none.
std::optional<std::string> WpisWPliku(const std::filesystem::path& sciezka, TPlikDanych plik,
                                      std::string_view nazwa, const TMagazynDanych& magazyn);

} // namespace woz
