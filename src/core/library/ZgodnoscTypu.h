#pragma once
// Whether a vehicle mod fits the stock vehicle it is installed over. The game drives a vehicle by the
// type its stock line gives the slot (vehicles.ide's fourth field, TypyPoj's codes 0..9): a car's model
// put in a boat's or a helicopter's slot sinks, flies or falls apart, so "Instaluj jako" asks first.
#include <string_view>

namespace woz {

// The kind of vehicle a type code stands for, as the question names it (UTF-8): "samochód",
// "motocykl", ... Empty for an unknown code (-1 and anything outside 0..9).
std::string_view RodzajPojazdu(int typ);

// True when a mod of type typModu installed over a stock vehicle of type typCelu becomes another kind
// of vehicle (a car and a monster truck are one kind). An unknown type on either side (-1) never
// counts: nothing is known to be wrong.
bool TypyNiezgodne(int typModu, int typCelu);

} // namespace woz
