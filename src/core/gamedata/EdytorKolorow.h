#pragma once
// The rules of the editor's colour page: a vehicle's colour pairs ("34,14"), changing one colour of
// a pair, the order of the palette grid, and what a new palette colour may be named.
#include "core/gamedata/Carcols.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace woz {

class TMagazynDanych;

// The two palette numbers of a pair; nothing for a pair without a comma.
std::optional<std::pair<std::string, std::string>> NumeryPary(std::string_view para);
// The number a palette label begins with ("126" of "126 pink"); empty when it begins with none.
std::string NumerEtykiety(std::string_view etykieta);
// The pair with its colour ktory (1 body, 2 stripe) set to numer; a pair without a comma stays.
std::string ZmienKolorPary(std::string_view para, int ktory, std::string_view numer);

// The pairs the page opens with: the mod's entry when it has one, else the vehicle's stock line
// of the store's carcols.org (none when the store has no line for it).
std::vector<std::string> ParyNaStart(const TMagazynDanych& magazyn, std::string_view wpisModu,
                                     std::string_view nazwa);

// The grid's order of the palette: item indexes ordered by the colour value written in decimal,
// compared as text (so 1000 comes before 2), equal values by their item index as text. Sets each
// colour's PozycjaPalety to its place in that order.
std::vector<int> UlozPalete(TPaleta& paleta);

} // namespace woz
