#pragma once
// The rules of the editor's entry pages: which values the vehicles.ide and handling.cfg pages accept
// and the entry their save builds from the boxes' values.
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/VehIde.h"

#include <string>
#include <string_view>
#include <vector>

namespace woz {

class TMagazynDanych;
struct TPojazdStock;

// What the pages say about a refused value (UTF-8).
inline constexpr std::string_view kBlednaDana = "Błędna dana! Popraw wpisaną wartość";

// The entry a page's save builds, or why it cannot be saved.
struct TWpisEdytora {
    std::string wpis;     // the entry, when every value passed and it fits a record's field
    int bladnePole = -1;  // 0-based index of the first refused value
    bool zaDlugi = false; // every value passed but the entry is longer than kMaksDlugoscWpisu
    bool Poprawny() const { return bladnePole < 0 && !zaDlugi; }
};

// Whether value i (0-based) of a vehicles.ide entry may be written as it stands: never with a comma,
// a "#" or a line break (they would shift or cut the line the game reads); not empty among the
// first eleven values, which every vehicle has, nor before a later non-empty value.
int SprawdzVehIde(const TPolaVehIde& pola);
// The first refused value of values 2 to 36 (PoprawnaWartosc by their kind; missing ones are
// empty, so refused); -1 when all pass. The identifier is not checked.
int SprawdzHandlCfg(const std::vector<std::string>& wartosci);

// The entry written from the boxes' values (ZlaczVehIde, ZlaczHandlCfg) when they pass the check.
TWpisEdytora WpisVehIdeZPol(const TPolaVehIde& pola);
TWpisEdytora WpisHandlCfgZPol(const std::vector<std::string>& wartosci);

// An entry line checked as a page would check it when opened with it and saved unchanged: split
// into the page's boxes, checked, written again.
TWpisEdytora SprawdzWpisVehIde(std::string_view linia);
TWpisEdytora SprawdzWpisHandlCfg(std::string_view linia);

// What an entry page opens with: the stock vehicle it shows, its stock values (empty where the store
// has none) and the values the mod boxes start with: the mod's entry split as its format says when
// the mod has one (zModu), else a copy of the stock values. No stock vehicle: nothing to show.
struct TOtwarcieWpisu {
    const TPojazdStock* stock = nullptr;
    bool zModu = false;
    std::vector<std::string> org, mod; // 15 or 36 values each
};
// vehicles.ide: with a mod entry its stock vehicle is the one whose id is the entry's first three
// characters, whatever the name; without one, the vehicle of that model name.
TOtwarcieWpisu OtworzVehIde(const TMagazynDanych& magazyn, std::string_view wpisModu, std::string_view nazwa);
// handling.cfg: with a mod entry the vehicle whose stock handling identifier is the entry's first
// value; without one, the vehicle of that model name.
TOtwarcieWpisu OtworzHandlCfg(const TMagazynDanych& magazyn, std::string_view wpisModu,
                              std::string_view nazwa);

// The caption a page shows beside value i (0-based), for messages.
std::string EtykietaPolaVehIde(std::size_t i);
std::string EtykietaPolaHandlCfg(std::size_t i);

} // namespace woz
