/*
 * Turns the two installation histories into display rows for the history window and sorts them by
 * a clicked column. Reading vehicle history also applies the duplicate rule and rewrites inst.dat
 * when that rule dropped records.
 */
#include "core/install/WierszeHistorii.h"

#include "common/DataCzas.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"

#include <algorithm>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

TWierszeHistorii WierszePojazdow(const fs::path& gra) {
    TWierszeHistorii w;
    const auto odczyt = CzytajInstDat(SciezkaInstDat(gra));
    w.niepelny = odczyt.niepelny;
    const auto rekordy = ZasadaDuplikatow(odczyt.rekordy);
    // The file is rewritten only when the duplicate rule dropped records, so an unchanged history
    // is never touched.
    if (rekordy.size() != odczyt.rekordy.size()) {
        ZapiszInstDat(gra, rekordy);
        w.przepisano = true;
    }
    const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
    for (const auto& r : rekordy) {
        std::error_code ec; // a backup that cannot be looked at shows as missing: this is only a listing
        // An unclean name is not looked up at all, and that row shows as having no backup.
        const bool kopia =
            CzystaNazwa(r.NazwaGTA) && (fs::exists(ZnajdzSciezke(kopie, r.NazwaGTA + ".dff"), ec) ||
                                        fs::exists(ZnajdzSciezke(kopie, r.NazwaGTA + ".txd"), ec));
        w.wiersze.push_back({TekstDataCzas(r.czas), r.NazwaModu, r.NazwaGTA, kopia ? 0 : 1, r.czas, 0});
    }
    return w;
}

TWierszeHistorii WierszeModow(const fs::path& gra) {
    TWierszeHistorii w;
    const auto odczyt = CzytajModDat(gra);
    w.niepelny = odczyt.niepelny;
    // Records without file names are hidden; the third column holds the file count as text.
    for (const auto& r : odczyt.rekordy)
        if (!r.pliki.empty())
            w.wiersze.push_back(
                {TekstDataCzas(r.czas), r.NazwaModu, std::to_string(r.pliki.size()), 0, r.czas, r.pozycja});
    return w;
}

int ZnajdzWiersz(const std::vector<TWierszHistorii>& w, const std::string& nazwa) {
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i].nazwa == nazwa) return static_cast<int>(i);
    return -1;
}

void SortujWiersze(std::vector<TWierszHistorii>& w, int kolumna, bool rosnaco) {
    auto tekst = [kolumna](const TWierszHistorii& r) -> std::string {
        // The date is UTF-8 while names are Windows-1250, so it is converted first to lower-case
        // all three columns the same way.
        if (kolumna == 0) return Cp1250ZUtf8(r.data);
        return kolumna == 1 ? r.nazwa : r.trzecia;
    };
    // Stable, and descending uses c > 0 rather than reversing, so equal rows keep their previous
    // order. Counts sort as text, so "10" comes before "9".
    std::stable_sort(w.begin(), w.end(), [&](const TWierszHistorii& a, const TWierszHistorii& b) {
        int c = PorownajBezWielkosciAscii(MaleLitery1250(tekst(a)), MaleLitery1250(tekst(b)));
        return rosnaco ? c < 0 : c > 0;
    });
}

TZnakSortowania ZnakPoKliknieciu(TZnakSortowania obecny) {
    // Both Brak and Malejaco lead to Rosnaco.
    return obecny == TZnakSortowania::Rosnaco ? TZnakSortowania::Malejaco : TZnakSortowania::Rosnaco;
}

} // namespace woz
