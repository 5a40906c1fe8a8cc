#pragma once
// A folder's entries by name and kind, listed without making a path for each: the start-up scans
// pass over thousands of names (a full library, the backups, the system's temporary folder) and
// look closer at only a few.
#include <filesystem>
#include <functional>
#include <string_view>

namespace woz {

// What an entry is itself: a link is a link, whatever it points to.
enum class TRodzajWpisu { Plik, Folder, Dowiazanie, Inny };

struct TWpisFolderu {
    // The name as the system gives it (UTF-8 bytes on Linux, UTF-16 on Windows); lives only during
    // the call.
    std::basic_string_view<std::filesystem::path::value_type> nazwa;
    TRodzajWpisu rodzaj = TRodzajWpisu::Inny;
};

// Calls `f` for every entry of `folder` but "." and "..", in the order the folder lists them. A
// folder that is missing or cannot be listed has none; a listing that fails part-way ends there.
void PrzejrzyjFolder(const std::filesystem::path& folder, const std::function<void(const TWpisFolderu&)>& f);

// Whether a name begins with `poczatek` (plain ASCII), compared as the system gives it.
inline bool NazwaZaczynaSieOd(std::basic_string_view<std::filesystem::path::value_type> nazwa,
                              std::string_view poczatek) {
    if (nazwa.size() < poczatek.size()) return false;
    for (std::size_t i = 0; i < poczatek.size(); ++i)
        if (nazwa[i] != static_cast<unsigned char>(poczatek[i])) return false;
    return true;
}

} // namespace woz
