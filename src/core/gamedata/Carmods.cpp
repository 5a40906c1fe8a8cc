/*
 * Finds where a missing vehicle's carmods.dat entry goes and renames the vehicle in an entry, both
 * through shared helpers.
 */
#include "core/gamedata/Carmods.h"

#include "core/gamedata/Wiersz.h"

namespace woz {

int MiejsceNowegoWpisuCarmods(const std::vector<std::string>& linie) {
    return KoniecSekcji(linie, "mods");
}

std::string PrzepiszCarmods(std::string_view stara, std::string_view nowa, std::string_view wpis) {
    return PrzepiszNazwePojazdu(stara, nowa, wpis);
}

} // namespace woz
