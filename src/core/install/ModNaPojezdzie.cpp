/*
 * Reports another mod sitting on a vehicle: the newest inst.dat record for that vehicle, matched
 * in any case, unless it names this mod.
 */
#include "core/install/ModNaPojezdzie.h"

#include "common/Kodowanie.h"

namespace woz {

std::optional<TRekordInst> InnyModNaPojezdzie(const std::vector<TRekordInst>& historia,
                                              std::string_view pojazd, std::string_view nazwaModu) {
    // Walks backwards, so the newest record decides; older records of other mods beneath this
    // mod's never count.
    for (auto it = historia.rbegin(); it != historia.rend(); ++it) {
        if (!RowneBezWielkosci(it->NazwaGTA, pojazd)) continue;
        if (it->NazwaModu == nazwaModu) return std::nullopt;
        return *it;
    }
    return std::nullopt;
}

std::optional<TRekordInst> InnyModNaPojezdzie(const std::filesystem::path& gra, std::string_view pojazd,
                                              std::string_view nazwaModu) {
    return InnyModNaPojezdzie(CzytajInstDat(SciezkaInstDat(gra)).rekordy, pojazd, nazwaModu);
}

} // namespace woz
