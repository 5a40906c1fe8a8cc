#pragma once
// The index of the stock vehicles, built from the store's records: the full tree (every field and
// value under each vehicle) and the visible list of vehicles by type group. Plain data with the
// texts and icon numbers of every node; the editor fills its trees from it.
#include "core/gamedata/HandlingDat.h"
#include "core/gamedata/VehiclesDat.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// A stock vehicle of the index: its vehicles.ide record, the handling record of its handling id
// (none when handling.dat has no such record) and its type code 0..9.
struct TPojazdStock {
    TVehIdeOrg Ide;
    std::optional<THandlCfgOrg> Handling;
    int Typ = 0;
};

struct TWezelIndeksu {
    std::string Tekst; // Windows-1250 bytes, like everything read from the store
    int Ikona = 0;
    int IkonaWybrana = 0;
    int Pojazd = -1; // on a vehicle's node: its index in TMagazynDanych::Pojazdy()
    std::vector<TWezelIndeksu> Dzieci;
};

struct TIndeks {
    TWezelIndeksu Pelny;        // root, groups, vehicles sorted by name, their fields and values
    TWezelIndeksu Widoczny;     // root, groups, vehicles in the store's order, nothing below them
    std::vector<int> Kolejnosc; // vehicle indices in the full tree's order (groups, then vehicles)
};

// "Typy pojazdów" in Windows-1250.
inline constexpr std::string_view kKorzenIndeksu = "Typy pojazd\xF3w";
// The type groups in tree order.
inline constexpr std::array<std::string_view, 10> GrupyIndeksu = {
    "bike", "bmx", "boat", "car", "heli", "mtruck", "plane", "quad", "trailer", "train"};
// Icon numbers: a group's icon is 1 + its place in GrupyIndeksu, 25 + that place when selected; a
// vehicle has its group's icon + 10.
inline constexpr int kIkonaKorzenia = 0, kIkonaGrupy = 1, kIkonaGrupyWybranej = 25, kIkonaPojazdu = 11,
                     kIkonaVehIde = 21, kIkonaPolaVehIde = 22, kIkonaHandlCfg = 23,
                     kIkonaWartosciHandlCfg = 24, kIkonaRegulyVehIde = 35;

// The place of a type code's group in GrupyIndeksu.
int GrupaTypu(int typ);
TIndeks BudujIndeks(const std::vector<TPojazdStock>& pojazdy);

} // namespace woz
