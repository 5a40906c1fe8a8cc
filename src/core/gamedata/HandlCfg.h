#pragma once
// handling.cfg entries: one vehicle's line of 36 values separated by blanks, kept as text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

class TMagazynDanych;

inline constexpr std::size_t kWartosciHandlCfg = 36;

// The text before each value in the stock-entry index (trailing space included).
inline constexpr std::array<std::string_view, kWartosciHandlCfg> EtykietyHandlCfg = {
    "vehicle identifier: ",
    "mass: ",
    "turn mass: ",
    "drag multiplier: ",
    "centre of mass X: ",
    "centre of mass Y: ",
    "centre of mass Z: ",
    "percent submerged: ",
    "traction multiplier: ",
    "traction loss: ",
    "traction biass: ",
    "number of gear: ",
    "max velocity: ",
    "engine acceleration: ",
    "engine inertia: ",
    "drive type: ",
    "engine type: ",
    "brake deceleration: ",
    "brake bias: ",
    "ABS: ",
    "steering lock: ",
    "susp. force level: ",
    "susp. damping level: ",
    "susp. high speed comdamp: ",
    "susp. upper limit: ",
    "susp. lower limit: ",
    "bias between front and rear ",
    "susp. anti-dive multiplier: ",
    "seat offset distance: ",
    "collision damage multiplier ",
    "monetary value: ",
    "model flags: ",
    "handling flags: ",
    "front lights: ",
    "rear lights: ",
    "vehicle anim group: ",
};

// The editor's captions; the row of values 5 to 7 is captioned "centre of mass:" before "X:".
inline constexpr std::string_view kEtykietaSrodkaMasy = "centre of mass:";
inline constexpr std::array<std::string_view, kWartosciHandlCfg> EtykietyEdytoraHandlCfg = {
    "vehicle identifier:",
    "mass:",
    "turn mass:",
    "drag multiplier:",
    "X:",
    "Y:",
    "Z:",
    "percent submerged:",
    "traction multiplier:",
    "traction loss:",
    "traction biass:",
    "number of gear:",
    "max velocity:",
    "engine acceleration:",
    "engine inertia:",
    "drive type:",
    "engine type:",
    "brake deceleration:",
    "brake bias:",
    "ABS:",
    "steering lock:",
    "susp. force level:",
    "susp. damping level:",
    "susp. high speed comdamp:",
    "susp. upper limit:",
    "susp. lower limit:",
    "bias between front and rear",
    "susp. anti-dive multiplier:",
    "seat offset distance:",
    "collision damage multiplier",
    "monetary value:",
    "model flags:",
    "handling flags:",
    "front lights:",
    "rear lights:",
    "vehicle anim group:",
};

// What is written before values 2 to 36.
inline constexpr std::array<std::string_view, kWartosciHandlCfg - 1> OdstepyHandlCfg = {
    "      ", "    ", "   ", "    ",     " ",     "  ", "  ",    "  ",       " ",      " ",  "   \t ", " ",
    " ",      " ",    " ",   " ",        "  \t ", "  ", " ",     " ",        "   \t ", "  ", "  ",     "   ",
    " ",      " ",    " ",   " \t  \t ", " ",     " ",  "  \t ", " \t  \t ", " \t ",   "  ", " \t "};

// What the editor accepts for a value.
enum class TRodzajWartosci { Dowolna, Liczba, Naped, Silnik };
// The kind of value i (0-based): the identifier is not checked, 16 is the drive type, 17 the engine.
TRodzajWartosci RodzajWartosciHandlCfg(std::size_t i);
bool PoprawnaWartosc(std::string_view tekst, TRodzajWartosci rodzaj);

// Up to 36 values: tabs count as spaces; a leading blank gives an empty first value.
std::vector<std::string> PodzielHandlCfg(std::string_view wpis);
// The values joined by OdstepyHandlCfg; values beyond the vector's end are empty.
std::string ZlaczHandlCfg(const std::vector<std::string>& wartosci);
// The text before the first space or tab.
std::string IdentyfikatorHandlCfg(std::string_view wpis);

// Install as: the entry's identifier becomes the stock handling id of nowaNazwa (its name in
// capitals for a vehicle the store does not know); the rest of the line stays as it was.
std::string PrzepiszHandlCfg(const TMagazynDanych& magazyn, std::string_view nowaNazwa,
                             std::string_view wpisModu);

} // namespace woz
