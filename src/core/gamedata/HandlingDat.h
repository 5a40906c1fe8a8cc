#pragma once
// dane/handling.dat: one 540-byte record per stock vehicle, its handling.cfg entry's 36 values.
#include "core/gamedata/HandlCfg.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::size_t kSzerWartosciOrg = 15;
inline constexpr std::size_t kRozmiarHandlCfgOrg = kWartosciHandlCfg * kSzerWartosciOrg;

struct THandlCfgOrg {
    std::array<std::string, kWartosciHandlCfg> Wartosci; // the first is the vehicle identifier

    bool operator==(const THandlCfgOrg&) const = default;
};

THandlCfgOrg HandlCfgOrgZBajtow(std::string_view bajty); // at least 540 bytes
std::string BajtyHandlCfgOrg(const THandlCfgOrg& r);

// Throws Blad when the file is missing or ends in the middle of a record.
std::vector<THandlCfgOrg> CzytajHandlingDat(const std::filesystem::path& plik);

} // namespace woz
