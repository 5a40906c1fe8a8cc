/*
 * Converts handling.dat records to and from THandlCfgOrg, where each of the 36 values has its own
 * 15-byte slot (value i at offset i * 15). CzytajHandlingDat cuts the file into 540-byte records
 * with CzytajRekordy and decodes each one.
 */
#include "core/gamedata/HandlingDat.h"

#include "common/Pola.h"
#include "core/gamedata/PlikRekordow.h"

namespace woz {

THandlCfgOrg HandlCfgOrgZBajtow(std::string_view b) {
    THandlCfgOrg r;
    for (std::size_t i = 0; i < kWartosciHandlCfg; ++i)
        r.Wartosci[i] = CzytajPole(b, i * kSzerWartosciOrg, kSzerWartosciOrg);
    return r;
}

std::string BajtyHandlCfgOrg(const THandlCfgOrg& r) {
    // The buffer starts as 540 zero bytes; ZapiszPole then writes each value into its own slot.
    std::string b(kRozmiarHandlCfgOrg, '\0');
    for (std::size_t i = 0; i < kWartosciHandlCfg; ++i)
        ZapiszPole(b, i * kSzerWartosciOrg, kSzerWartosciOrg, r.Wartosci[i]);
    return b;
}

std::vector<THandlCfgOrg> CzytajHandlingDat(const std::filesystem::path& plik) {
    std::vector<THandlCfgOrg> wynik;
    for (const auto& r : CzytajRekordy(plik, kRozmiarHandlCfgOrg))
        wynik.push_back(HandlCfgOrgZBajtow(r));
    return wynik;
}

} // namespace woz
