/*
 * Walks one folder without recursion. The first rozmiar bytes of each regular file that wybierz
 * accepts go to the plik callback, and folders go to podfolder by name. A single buffer is reused
 * for every file, so each string_view is valid only during its callback.
 */
#include "platform/PoczatkiPlikow.h"

#include <fstream>
#include <string>
#include <system_error>

namespace woz {

void CzytajPoczatkiPlikow(const std::filesystem::path& folder, std::size_t rozmiar,
                          const std::function<bool(const std::filesystem::path& nazwa)>& wybierz,
                          const std::function<void(const std::filesystem::path& sciezka,
                                                   std::optional<std::string_view> bajty)>& plik,
                          TOdczytPoczatkow,
                          const std::function<void(std::basic_string_view<wchar_t> nazwa)>& podfolder) {
    std::error_code ec;
    // A missing or unreadable folder produces no callbacks.
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::string bufor(rozmiar, '\0');
    // An iteration error ends the walk quietly after the entries already seen.
    for (std::filesystem::directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) {
            // A folder itself, not a link to one, as PrzejrzyjFolder tells it.
            if (podfolder && std::filesystem::is_directory(it->symlink_status(ec2)))
                podfolder(it->path().filename().native());
            continue;
        }
        if (!wybierz(it->path().filename())) continue;
        std::ifstream f(it->path(), std::ios::binary);
        if (f) f.read(bufor.data(), static_cast<std::streamsize>(bufor.size()));
        if (!f.is_open() || f.bad())
            plik(it->path(), std::nullopt);
        else
            plik(it->path(), std::string_view(bufor.data(), static_cast<std::size_t>(f.gcount())));
    }
}

} // namespace woz
