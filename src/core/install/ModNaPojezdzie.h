#pragma once
// Before an installation over a stock vehicle: which mod the history shows on that vehicle now, so
// the user hears about it before that mod's model and lines are written over.
#include "core/install/HistoriaInst.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace woz {

// The last record in `historia` for the vehicle `pojazd` (any case), when its mod is not `nazwaModu`
// (compared exactly, as the history compares names). Empty when the vehicle has no record or the
// mod itself is the one recorded.
std::optional<TRekordInst> InnyModNaPojezdzie(const std::vector<TRekordInst>& historia,
                                              std::string_view pojazd, std::string_view nazwaModu);
// The same from the game's wozo_backup/inst.dat (a missing file: none).
std::optional<TRekordInst> InnyModNaPojezdzie(const std::filesystem::path& gra, std::string_view pojazd,
                                              std::string_view nazwaModu);

} // namespace woz
