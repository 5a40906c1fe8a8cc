#include "platform/LokalizacjaGry.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

std::optional<std::string> CzytajExePathZRejestru() {
    std::ifstream f(PrefiksWine() / "system.reg", std::ios::binary);
    if (!f) return std::nullopt;
    std::string tresc((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return ExePathZSystemReg(tresc);
}

TWynikSzukaniaGry SzukajGry() {
    TWynikSzukaniaGry w;
    const fs::path prefiks = PrefiksWine();
    std::error_code ec;
    w.kandydat = SciezkaWPrefiksie(prefiks, "C:\\Program Files\\Rockstar Games\\GTA San Andreas\\gta_sa.exe");
    if (fs::is_regular_file(w.kandydat, ec)) {
        w.znaleziono = true;
        return w;
    }
    if (auto wartosc = CzytajExePathZRejestru()) {
        const std::string s = BezCudzyslowow(*wartosc);
        w.kandydat = s.empty() ? fs::path() : SciezkaWPrefiksie(prefiks, s);
        w.znaleziono = !s.empty() && fs::is_regular_file(w.kandydat, ec);
    }
    return w;
}

} // namespace woz
