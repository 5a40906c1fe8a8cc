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

namespace {

// Whether a name as the system lists it ends with `koniec` (plain lower-case ASCII), any case.
bool KonczySieNa(std::basic_string_view<fs::path::value_type> nazwa, std::string_view koniec) {
    if (nazwa.size() <= koniec.size()) return false;
    const std::size_t od = nazwa.size() - koniec.size();
    for (std::size_t i = 0; i < koniec.size(); ++i) {
        auto c = nazwa[od + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<decltype(c)>(c - 'A' + 'a');
        if (c != static_cast<unsigned char>(koniec[i])) return false;
    }
    return true;
}

} // namespace

TOdczytZainstPoj WczytajZainstPoj(const fs::path& gra) {
    TOdczytZainstPoj w;
    // The rows go straight from the file's bytes into the table, with no list of records between.
    const fs::path plik = ZnajdzSciezke(gra, "wozo_backup\\inst.dat");
    std::error_code ec;
    const std::string dane = fs::exists(plik, ec) ? CzytajPlik(plik) : std::string();
    const std::size_t n = dane.size() / kRozmiarRekorduInst;
    w.niepelny = dane.size() % kRozmiarRekorduInst != 0;
    if (n == 0) return w;
    // The backup folder is listed once, not searched for every row: the names of its models and
    // textures, in lower case and without the extension, which a row's vehicle is looked up as.
    std::unordered_set<std::string> kopie;
    PrzejrzyjFolder(ZnajdzSciezke(gra, "wozo_backup"), [&](const TWpisFolderu& wpis) {
        if (!KonczySieNa(wpis.nazwa, ".dff") && !KonczySieNa(wpis.nazwa, ".txd")) return;
        std::string nazwa = NazwaSystemowaW1250(wpis.nazwa);
        nazwa.resize(nazwa.size() - 4);
        for (char& c : nazwa)
            c = MalaLitera1250(c);
        kopie.insert(std::move(nazwa));
    });
    w.tabela.reserve(n);
    std::string male;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view r =
            std::string_view(dane).substr(i * kRozmiarRekorduInst, kRozmiarRekorduInst);
        TInfoZainstPoj z{CzytajPole(r, 8, 30), CzytajPole(r, 38, 14), 2};
        male.assign(z.NazwaGTA);
        for (char& c : male)
            c = MalaLitera1250(c);
        if (CzystaNazwa(z.NazwaGTA) && kopie.count(male)) z.Stan = 1;
        w.tabela.push_back(std::move(z));
    }
    return w;
}

} // namespace woz
