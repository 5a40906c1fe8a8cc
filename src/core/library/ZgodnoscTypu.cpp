#include "core/library/ZgodnoscTypu.h"

#include <array>

namespace woz {

namespace {

// Indexed by TypyPoj's codes: car, mtruck, heli, boat, trailer, bike, train, plane, quad, bmx.
constexpr std::array<std::string_view, 10> kRodzaje = {"samochód",  "samochód", "helikopter", "łódź",
                                                       "przyczepa", "motocykl", "pociąg",     "samolot",
                                                       "quad",      "rower"};

bool Znany(int typ) {
    return typ >= 0 && typ < static_cast<int>(kRodzaje.size());
}

} // namespace

std::string_view RodzajPojazdu(int typ) {
    return Znany(typ) ? kRodzaje[static_cast<std::size_t>(typ)] : std::string_view();
}

bool TypyNiezgodne(int typModu, int typCelu) {
    if (!Znany(typModu) || !Znany(typCelu)) return false;
    return RodzajPojazdu(typModu) != RodzajPojazdu(typCelu);
}

} // namespace woz
