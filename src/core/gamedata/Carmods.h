#pragma once
// carmods.dat entries: a vehicle's line of its "mods" section, carried whole and never split.
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// The line a missing vehicle's entry is inserted before: the "end" of the "mods" section; -1 when none.
int MiejsceNowegoWpisuCarmods(const std::vector<std::string>& linie);

// Install as: the entry's vehicle name becomes nowa.
std::string PrzepiszCarmods(std::string_view stara, std::string_view nowa, std::string_view wpis);

} // namespace woz
