#pragma once
// The screenshot strip of a mod's folder: files scr_1.<ext> .. scr_<count>.<ext>, numbered without
// gaps; the record keeps the count. The rules hold for vehicle mods and other mods alike; the caller
// hands in the mod's folder and count and a routine that writes a new count into its record.
//
// Every change renames files through temporary names and, when a step fails, puts back what it had
// moved before reporting, so no screenshot is ever lost and the count always matches the files.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace woz {

inline constexpr int kPrzyciskiZrzutow = 10; // the strip offers the first ten

// Every file of screenshot k: scr_<k> followed by "." and any extension (or none), any letter case.
std::vector<std::filesystem::path> PlikiZrzutu(const std::filesystem::path& folder, int k);
// The picture shown for screenshot k: scr_<k>.bmp, else .jpg, else .jpeg, else .png (any letter
// case); empty when none exists.
std::filesystem::path PlikZrzutu(const std::filesystem::path& folder, int k);

struct TStanZrzutow {
    int ilosc = 0;    // the count after the change
    int pokazany = 1; // the screenshot to show (and the button to press) afterwards
    bool operator==(const TStanZrzutow&) const = default;
};

// Writes the new count into the mod's record; throws Blad when it cannot.
using TZapisIlosci = std::function<void(int ilosc)>;

// Adds a picture under its own extension: as number ilosc+1, or, with ten or more, in place of the
// shown one (the count stays). The record is written only after the copy is in place; a copy or a
// record write that fails leaves the folder and the count as they were.
TStanZrzutow DodajZrzut(const std::filesystem::path& folder, int ilosc, int pokazany,
                        const std::filesystem::path& obraz, const TZapisIlosci& zapisz);

// Removes screenshot `pokazany`; the later ones move down by one and screenshot 1 is shown. With no
// screenshots (or a number outside 1..ilosc) nothing moves and the count stays.
TStanZrzutow UsunZrzut(const std::filesystem::path& folder, int ilosc, int pokazany,
                       const TZapisIlosci& zapisz);

// Swaps screenshots a and b (each keeps its extension). The count does not change.
void ZamienZrzuty(const std::filesystem::path& folder, int ilosc, int a, int b);
// "<<": the shown screenshot swaps places with screenshot 1, which is shown afterwards.
TStanZrzutow UstawPierwszy(const std::filesystem::path& folder, int ilosc, int pokazany);

// A mod's strip as its record holds it: the mod's folder, the count, and how a new count is written.
struct TPasekModu {
    std::filesystem::path folder;
    int ilosc = 0;
    TZapisIlosci zapisz;
};
// The strip of an opened record of either kind (its plikRekordu, folder and rekord.IloscZrzutow); a
// new count goes through `zmien`, the kind's read-change-write of its record file, so the rest of
// the record is taken as it is on disk then.
template <class M, class Zmien> TPasekModu PasekRekordu(const M& m, Zmien zmien) {
    return {m.folder, m.rekord.IloscZrzutow, [plik = m.plikRekordu, zmien](int ilosc) {
                zmien(plik, [ilosc](auto& r) {
                    r.IloscZrzutow = static_cast<std::uint8_t>(std::clamp(ilosc, 0, 255));
                });
            }};
}
// The strip's changes as above, on a mod's strip.
TStanZrzutow DodajZrzut(const TPasekModu& pasek, int pokazany, const std::filesystem::path& obraz);
TStanZrzutow UsunZrzut(const TPasekModu& pasek, int pokazany);
TStanZrzutow UstawPierwszy(const TPasekModu& pasek, int pokazany);

// Which controls of the strip are enabled (and whether the picture box is visible).
struct TPrzyciskiZrzutow {
    std::array<bool, kPrzyciskiZrzutow> numery{}; // buttons 1..10
    bool obraz = false;                           // the picture box
    bool pierwszy = false;                        // "<<"
    bool dodaj = false;                           // "+"
    bool usun = false;                            // "-": only when there is something to remove
};
TPrzyciskiZrzutow StanPrzyciskowZrzutow(bool zaznaczony, int ilosc, int pokazany);

} // namespace woz
