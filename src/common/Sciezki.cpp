/*
 * Turns Windows-1250 names into filesystem paths and back through UTF-8, and checks that a name
 * taken from a file is one plain component. It also resolves a relative path against the disk one
 * component at a time, matching each name without regard to case. ZnajdzSciezke splits the text
 * and hands each component to ZnajdzSkladnik, which tries the exact spelling first and lists the
 * folder only when that does not exist.
 */
#include "common/Sciezki.h"

#include "common/Kodowanie.h"

#include <algorithm>
#include <system_error>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace woz {

namespace fs = std::filesystem;

fs::path SciezkaZ1250(std::string_view nazwa) {
    std::string u = Utf8Z1250(nazwa);
    // The UTF-8 bytes go in as a u8string, so the path reads them as UTF-8 whatever the system's
    // narrow encoding is.
    return fs::path(std::u8string(u.begin(), u.end()));
}

std::string NazwaW1250(const fs::path& sciezka) {
    auto u8 = sciezka.filename().u8string();
    return Cp1250ZUtf8(std::string(u8.begin(), u8.end()));
}

std::string NazwaSystemowaW1250(std::basic_string_view<fs::path::value_type> nazwa) {
#ifdef _WIN32
    return NazwaW1250(fs::path(nazwa));
#else
    return Cp1250ZUtf8(nazwa);
#endif
}

bool CzystaNazwa(std::string_view n) {
    // Any ".." inside the name is refused, not only a whole "..".
    if (n.empty() || n == "." || n.find("..") != std::string_view::npos) return false;
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

namespace {
fs::path ZnajdzSkladnik(const fs::path& folder, std::string_view nazwa) {
    fs::path dokladna = folder / SciezkaZ1250(nazwa);
    std::error_code ec;
    if (fs::exists(dokladna, ec)) return dokladna;
    // "." and ".." are kept as given and are never matched against the listing.
    if (nazwa == "." || nazwa == "..") return dokladna;
#ifndef _WIN32
    // The folder is read as the system lists it, with no path made for each name (a game's backup
    // folder holds thousands), and an ASCII name, the same in Windows-1250, is compared in place.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    // When the folder cannot be opened, the name is used as given.
    if (!d) return dokladna;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n(e->d_name);
        if (n == "." || n == "..") continue;
        const bool ascii =
            std::all_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // Only a non-ASCII name is converted before the comparison. The first match in listing
        // order wins.
        if (ascii ? RowneBezWielkosci(n, nazwa) : RowneBezWielkosci(Cp1250ZUtf8(n), nazwa)) {
            fs::path znaleziona = folder / fs::path(std::string(n));
            ::closedir(d);
            return znaleziona;
        }
    }
    ::closedir(d);
#else
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), koniec; !ec && it != koniec;
         it.increment(ec))
        if (RowneBezWielkosci(NazwaW1250(it->path()), nazwa)) return folder / it->path().filename();
#endif
    return dokladna;
}
} // namespace

fs::path ZnajdzSciezke(const fs::path& baza, std::string_view wzgledna) {
    fs::path wynik = baza;
    std::size_t start = 0;
    // The <= lets the loop take a last component after the final separator. Empty pieces from
    // doubled, leading or trailing separators are skipped, so "a\\b/" resolves "a" and then "b".
    while (start <= wzgledna.size()) {
        std::size_t koniec = wzgledna.find_first_of("\\/", start);
        if (koniec == std::string_view::npos) koniec = wzgledna.size();
        std::string_view skladnik = wzgledna.substr(start, koniec - start);
        if (!skladnik.empty()) wynik = ZnajdzSkladnik(wynik, skladnik);
        start = koniec + 1;
    }
    return wynik;
}

} // namespace woz
