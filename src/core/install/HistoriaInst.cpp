#include "core/install/HistoriaInst.h"

#include "core/common/Linie.h"
#include "core/common/Pola.h"

#include <system_error>

namespace woz {

namespace fs = std::filesystem;

TRekordInst RekordInstZBajtow(std::string_view b) {
    return {CzytajDouble(b, 0), CzytajPole(b, 8, 30), CzytajPole(b, 38, 14)};
}

std::string BajtyRekorduInst(const TRekordInst& r) {
    std::string b(kRozmiarRekorduInst, '\0');
    ZapiszDouble(b, 0, r.czas);
    ZapiszPole(b, 8, 30, r.NazwaModu);
    ZapiszPole(b, 38, 14, r.NazwaGTA);
    return b;
}

TOdczytInstDat CzytajInstDat(const fs::path& plik) {
    TOdczytInstDat w;
    std::error_code ec;
    if (!fs::exists(plik, ec)) return w;
    std::string dane = CzytajPlik(plik);
    std::size_t n = dane.size() / kRozmiarRekorduInst;
    for (std::size_t i = 0; i < n; ++i)
        w.rekordy.push_back(RekordInstZBajtow(std::string_view(dane).substr(i * kRozmiarRekorduInst, kRozmiarRekorduInst)));
    w.niepelny = dane.size() % kRozmiarRekorduInst != 0;
    return w;
}

} // namespace woz
