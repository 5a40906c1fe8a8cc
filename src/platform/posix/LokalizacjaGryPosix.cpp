#include "platform/LokalizacjaGry.h"

#include <cstdlib>

namespace woz {

namespace fs = std::filesystem;

std::optional<std::string> CzytajExePathZRejestru() {
    return CzytajExePathZPrefiksu(PrefiksWine());
}

TWynikSzukaniaGry SzukajGry() {
    TWynikSzukaniaGry w = SzukajGryWPrefiksie(PrefiksWine());
    if (w.znaleziono) return w;
    const char* dom = std::getenv("HOME");
    TWynikSzukaniaGry s = SzukajGryWSteam(dom && *dom ? fs::path(dom) : fs::path());
    if (s.znaleziono) return s;
    // Nothing found: the Wine prefix's last candidate stands, with any refusal from either place.
    if (w.odrzucony.empty()) w.odrzucony = s.odrzucony;
    return w;
}

} // namespace woz
