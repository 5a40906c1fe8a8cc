#include "core/img/RaportArchiwum.h"

#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "platform/PlikWylaczny.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace woz {

TRaportArchiwum RaportArchiwum(const std::filesystem::path& sciezka) {
    TRaportArchiwum r;
    TPlikWylaczny plik(sciezka, TPlikWylaczny::Tryb::Odczyt);
    r.rozmiarPliku = plik.Rozmiar();
    char naglowek[kNaglowekImg];
    if (plik.CzytajDo(0, naglowek, sizeof naglowek) != sizeof naglowek ||
        std::string_view(naglowek, 4) != "VER2")
        return r;
    r.ver2 = true;
    r.liczbaWpisow = CzytajI32(std::string_view(naglowek, sizeof naglowek), 4);
    if (r.liczbaWpisow < 0) {
        r.usterka = "Liczba wpisów w nagłówku jest ujemna.";
        return r;
    }
    const std::uint64_t mieszczace = (r.rozmiarPliku - kNaglowekImg) / kRozmiarWpisuImg;
    const auto liczba =
        static_cast<std::int32_t>(std::min<std::uint64_t>(mieszczace, std::uint64_t(r.liczbaWpisow)));
    if (liczba < r.liczbaWpisow) r.usterka = "Katalog sięga poza koniec pliku.";
    r.poczatekDanych = PoczatekObszaruDanych(r.liczbaWpisow);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> zakresy;
    zakresy.reserve(static_cast<std::size_t>(liczba));
    const std::uint64_t granica = ZaokraglijDoSektora(r.rozmiarPliku);
    std::uint64_t sektory = 0;
    std::string blok;
    constexpr std::int32_t kNaRaz = 2048;
    for (std::int32_t od = 0; od < liczba; od += kNaRaz) {
        const std::int32_t ile = std::min(kNaRaz, liczba - od);
        blok.resize(kRozmiarWpisuImg * static_cast<std::size_t>(ile));
        plik.Czytaj(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od), blok.data(),
                    blok.size());
        for (std::int32_t i = 0; i < ile; ++i) {
            const TWpisImg w =
                WpisZBajtow(std::string_view(blok).substr(kRozmiarWpisuImg * i, kRozmiarWpisuImg), od + i);
            if (w.KoniecDanych() > granica) ++r.wpisyPozaPlikiem;
            if (!zakresy.empty() && zakresy.back().second != w.PoczatekDanych()) ++r.wpisyNieWKolejnosci;
            zakresy.emplace_back(w.PoczatekDanych(), w.KoniecDanych());
            sektory += w.rozmiar;
        }
    }
    r.rozmiarPoPrzebudowie = r.poczatekDanych + sektory * kSektor;

    // Dead space: the data area less the union of what the entries cover.
    std::sort(zakresy.begin(), zakresy.end());
    std::uint64_t pokryte = 0, doKad = r.poczatekDanych;
    for (auto [od, doo] : zakresy) {
        od = std::max(od, doKad);
        doo = std::min(doo, r.rozmiarPliku);
        if (doo > od) {
            pokryte += doo - od;
            doKad = doo;
        }
    }
    if (r.rozmiarPliku > r.poczatekDanych) r.martweMiejsce = r.rozmiarPliku - r.poczatekDanych - pokryte;

    if (r.usterka.empty() && r.wpisyPozaPlikiem > 0)
        r.usterka = std::to_string(r.wpisyPozaPlikiem) + " wpis(ów) wskazuje poza koniec pliku.";
    if (r.usterka.empty() && r.rozmiarPliku >= kGranicaArchiwum)
        r.usterka = "Archiwum ma 2 GB lub więcej; Wozownia obsługuje archiwa mniejsze niż 2 GB.";
    r.przebudowaZalecana = r.usterka.empty() && (r.martweMiejsce > 0 || r.wpisyNieWKolejnosci > 0);
    return r;
}

} // namespace woz
