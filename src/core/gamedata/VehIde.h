#pragma once
// vehicles.ide entries: one vehicle's line of fifteen fields, split and written as text.
#include <array>
#include <string>
#include <string_view>

namespace woz {

class TMagazynDanych;

inline constexpr std::size_t kPolaVehIde = 15;
using TPolaVehIde = std::array<std::string, kPolaVehIde>;

// The vocabularies of the type, anims and class fields; a value's code is its position.
inline constexpr std::array<std::string_view, 10> TypyPoj = {"car",  "mtruck", "heli",  "boat", "trailer",
                                                             "bike", "train",  "plane", "quad", "bmx"};
inline constexpr std::array<std::string_view, 22> AnimsPoj = {
    "null",  "truck",  "van",    "BF_injection", "rustler", "bus",     "tank",  "coach",
    "bikev", "bikes",  "bikeh",  "biked",        "quad",    "bmx",     "dozer", "choppa",
    "mtb",   "shamal", "vortex", "nevada",       "KART",    "wayfarer"};
inline constexpr std::array<std::string_view, 13> KlasyPoj = {
    "normal", "poorfamily",  "executive",  "worker",    "richfamily", "ignore", "taxi",
    "big",    "leisureboat", "workerboat", "motorbike", "moped",      "bicycle"};

// The type code of a vehicles.ide line (its fourth field, case ignored); 0 (car) when unknown.
int TypZWpisuIDE(std::string_view wpis);

// The editor's captions of the fields; the last one stands for all five values 11 to 15.
inline constexpr std::array<std::string_view, 11> EtykietyVehIde = {
    "id:",    "model name:", "txd name:", "type:",  "handling id:", "game name:",
    "anims:", "class:",      "frq:",      "flags:", "compruless:"};

// What is written after each field when an entry is written from its fields.
inline constexpr std::array<std::string_view, kPolaVehIde> OdstepyVehIde = {
    ", \t", ", \t", ", \t",  ", \t", ", \t", ", \t", ",\t", ", \t",
    ", \t", ",\t",  ",\t\t", ", ",   ", ",   "\t\t", ""};

// Takes the next field off the front of reszta: up to the first comma, cut before a tab; the field,
// the one character after it and the blanks that follow are removed from reszta.
std::string NastepnePole(std::string& reszta);
// Fifteen fields; missing ones empty, text after the fifteenth dropped.
TPolaVehIde PodzielVehIde(std::string_view wpis);
// The fields joined, unchanged, with OdstepyVehIde; no line break.
std::string ZlaczVehIde(const TPolaVehIde& pola);
// The model name of a line: its second field, without blanks.
std::string ModelZWpisuVehIde(std::string_view wpis);

// A mod's entry rewritten for the stock vehicle nowaNazwa (install as): the stock id, model name,
// txd name, handling id and game name with the mod's type and the rest of the mod's line. Empty when
// nowaNazwa is not a stock vehicle.
std::string PrzepiszVehIde(const TMagazynDanych& magazyn, std::string_view nowaNazwa,
                           std::string_view wpisModu);

} // namespace woz
