#pragma once
// dane/vehicles.dat: one 128-byte record per stock vehicle, its vehicles.ide entry split into fields.
#include "core/gamedata/VehIde.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::size_t kRozmiarVehIdeOrg = 128;

struct TVehIdeOrg {
    std::uint16_t Id = 0;
    std::string NazwaModelu;           // 15
    std::string NazwaTxd;              // 15
    std::uint8_t Typ = 0;              // code of TypyPoj in the low 7 bits
    std::string IdHandlingu;           // 15
    std::string NazwaGry;              // 15
    std::uint8_t Anims = 0;            // code of AnimsPoj
    std::uint8_t Klasa = 0;            // code of KlasyPoj
    std::string Frq;                   // 2
    std::string Flagi;                 // 1
    std::array<std::string, 5> Reguly; // values 11 to 15, 12 each

    bool operator==(const TVehIdeOrg&) const = default;
};

// Field widths, for the store's builder.
inline constexpr std::size_t kSzerNazwyOrg = 15, kSzerFrqOrg = 2, kSzerFlagOrg = 1, kSzerRegulyOrg = 12;

TVehIdeOrg VehIdeOrgZBajtow(std::string_view bajty); // at least 128 bytes
std::string BajtyVehIdeOrg(const TVehIdeOrg& r);

// The type code 0..9, or -1 for a record the index leaves out.
int TypVehIdeOrg(const TVehIdeOrg& r);
// The entry's fifteen values as the editor shows them: the id in decimal, the codes as names (an
// unknown anims code reads as "null", an unknown class as "normal").
TPolaVehIde WartosciVehIdeOrg(const TVehIdeOrg& r);

// Throws Blad when the file is missing or ends in the middle of a record.
std::vector<TVehIdeOrg> CzytajVehiclesDat(const std::filesystem::path& plik);

} // namespace woz
