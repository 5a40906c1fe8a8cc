#include "core/install/HistoriaInst.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "platform/WpisyFolderu.h"
#include "platform/ZapisAtomowy.h"

#include <fstream>
#include <set>
#include <unordered_set>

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
    w.rekordy.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        w.rekordy.push_back(
            RekordInstZBajtow(std::string_view(dane).substr(i * kRozmiarRekorduInst, kRozmiarRekorduInst)));
    w.niepelny = dane.size() % kRozmiarRekorduInst != 0;
    return w;
}

fs::path SciezkaInstDat(const fs::path& gra) {
    return ZnajdzSciezke(gra, "wozo_backup\\inst.dat");
}

void ZapiszInstDat(const fs::path& gra, const std::vector<TRekordInst>& rekordy) {
    std::string dane;
    for (const auto& r : rekordy)
        dane += BajtyRekorduInst(r);
    const fs::path plik = SciezkaInstDat(gra);
    std::error_code ec;
    fs::create_directories(plik.parent_path(), ec); // a failure shows as the save's own error
    ZapiszAtomowo(plik, dane);
}

std::vector<TRekordInst> ZasadaDuplikatow(const std::vector<TRekordInst>& rekordy) {
    std::vector<TRekordInst> wynik;
    std::set<std::string> widziane;
    for (auto it = rekordy.rbegin(); it != rekordy.rend(); ++it)
        if (widziane.insert(it->NazwaGTA).second) wynik.insert(wynik.begin(), *it);
    return wynik;
}

TOdczytZainstPoj WczytajZainstPoj(const fs::path& gra) {
    TOdczytZainstPoj w;
    auto odczyt = CzytajInstDat(ZnajdzSciezke(gra, "wozo_backup\\inst.dat"));
    w.niepelny = odczyt.niepelny;
    // The backup folder is listed once (names in lower case), not searched for every row.
    std::unordered_set<std::string> pliki;
    PrzejrzyjFolder(ZnajdzSciezke(gra, "wozo_backup"), [&](const TWpisFolderu& wpis) {
        pliki.insert(MaleLitery1250(NazwaSystemowaW1250(wpis.nazwa)));
    });
    w.tabela.reserve(odczyt.rekordy.size());
    for (const auto& r : odczyt.rekordy) {
        const std::string nazwa = MaleLitery1250(r.NazwaGTA);
        bool kopia = CzystaNazwa(r.NazwaGTA) && (pliki.count(nazwa + ".dff") || pliki.count(nazwa + ".txd"));
        w.tabela.push_back({r.NazwaModu, r.NazwaGTA, static_cast<std::uint8_t>(kopia ? 1 : 2)});
    }
    return w;
}

} // namespace woz
