/*
 * Helpers for editing a vehicle's colour pairs. They split a pair and change one of its numbers,
 * take the number from a palette label, choose the pairs the editor starts from, and order the
 * palette into the editor's grid.
 */
#include "core/gamedata/EdytorKolorow.h"

#include "core/gamedata/Magazyn.h"

#include <algorithm>

namespace woz {

std::optional<std::pair<std::string, std::string>> NumeryPary(std::string_view para) {
    std::size_t p = para.find(',');
    // A text without a comma is not a pair; everything after the first comma is the second number.
    if (p == std::string_view::npos) return std::nullopt;
    return std::make_pair(std::string(para.substr(0, p)), std::string(para.substr(p + 1)));
}

std::string NumerEtykiety(std::string_view etykieta) {
    std::size_t n = 0;
    while (n < etykieta.size() && etykieta[n] >= '0' && etykieta[n] <= '9')
        ++n;
    return std::string(etykieta.substr(0, n));
}

std::string ZmienKolorPary(std::string_view para, int ktory, std::string_view numer) {
    std::size_t p = para.find(',');
    if (p == std::string_view::npos) return std::string(para);
    // ktory 1 replaces the number before the comma, and any other value replaces the one after:
    // "34,14" with 2 and "7" gives "34,7".
    if (ktory == 1) return std::string(numer) + std::string(para.substr(p));
    return std::string(para.substr(0, p + 1)) + std::string(numer);
}

std::vector<std::string> ParyNaStart(const TMagazynDanych& magazyn, std::string_view wpisModu,
                                     std::string_view nazwa) {
    // The mod's own entry wins; otherwise the stock entry for the name is used.
    if (!wpisModu.empty()) return ParyKolorow(wpisModu);
    if (nazwa.empty()) return {};
    return ParyKolorow(WpisOryginalny(magazyn, "carcols.org", nazwa));
}

std::vector<int> UlozPalete(TPaleta& paleta) {
    std::vector<int> kolejnosc(paleta.Kolory.size());
    for (std::size_t i = 0; i < kolejnosc.size(); ++i)
        kolejnosc[i] = static_cast<int>(i);
    // The key compares colour and index as decimal texts, so 256 sorts before 32, and index 10
    // before index 2 when the colours are equal.
    auto klucz = [&paleta](int i) {
        return std::make_pair(std::to_string(paleta.Kolory[static_cast<std::size_t>(i)].Kolor),
                              std::to_string(i));
    };
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](int a, int b) { return klucz(a) < klucz(b); });
    // Each colour's PozycjaPalety becomes its place in that order. The returned vector lists
    // colour indices by grid position.
    for (std::size_t poz = 0; poz < kolejnosc.size(); ++poz)
        paleta.Kolory[static_cast<std::size_t>(kolejnosc[poz])].PozycjaPalety =
            static_cast<std::int32_t>(poz);
    return kolejnosc;
}

} // namespace woz
