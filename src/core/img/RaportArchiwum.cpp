/*
 * Builds the report in one pass over the file. The header gives the entry count, and the directory
 * is read in blocks. Each entry adds to the out-of-order and past-the-end counts, to the rebuilt
 * size, and to a per-sector difference array whose running sum marks the sectors some entry
 * covers. Problems go into usterka instead of being thrown, and the first one recorded is the one
 * kept.
 */
#include "core/img/RaportArchiwum.h"

#include "common/Liczebniki.h"
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "platform/PlikWylaczny.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace woz {

namespace {
// Beyond this many sectors (32 GiB) the dead space is not worked out: no archive of the game is
// near it, and the count of each sector's covering entries would grow with the file.
constexpr std::uint64_t kMaksSektorowRaportu = std::uint64_t{1} << 24;
} // namespace

TRaportArchiwum RaportArchiwum(const std::filesystem::path& sciezka) {
    TRaportArchiwum r;
    TPlikWylaczny plik(sciezka, TPlikWylaczny::Tryb::Odczyt);
    r.rozmiarPliku = plik.Rozmiar();
    char naglowek[kNaglowekImg];
    // A file shorter than the header, or with other magic, is reported as not VER2, with only its
    // size filled.
    if (plik.CzytajDo(0, naglowek, sizeof naglowek) != sizeof naglowek ||
        std::string_view(naglowek, 4) != "VER2")
        return r;
    r.ver2 = true;
    r.liczbaWpisow = CzytajI32(std::string_view(naglowek, sizeof naglowek), 4);
    if (r.liczbaWpisow < 0) {
        r.usterka = "Liczba wpisów w nagłówku jest ujemna.";
        return r;
    }
    // Only as many entries are read as fit between the header and the end of the file, while
    // poczatekDanych still follows the header's count.
    const std::uint64_t mieszczace = (r.rozmiarPliku - kNaglowekImg) / kRozmiarWpisuImg;
    const auto liczba =
        static_cast<std::int32_t>(std::min<std::uint64_t>(mieszczace, std::uint64_t(r.liczbaWpisow)));
    if (liczba < r.liczbaWpisow) r.usterka = "Katalog sięga poza koniec pliku.";
    r.poczatekDanych = PoczatekObszaruDanych(r.liczbaWpisow);

    // Dead space without holding the directory: for each sector of the file, the change in the
    // number of entries covering it where an entry starts or ends (its memory follows the file's
    // length, not the entry count).
    const std::uint64_t granica = ZaokraglijDoSektora(r.rozmiarPliku);
    const std::uint64_t sektoryPliku = granica / kSektor;
    const bool liczMartwe = sektoryPliku <= kMaksSektorowRaportu;
    // There is one slot past the last sector, so an entry ending at the file's last sector
    // boundary can record its end at index sektoryPliku.
    std::vector<std::int32_t> zmiany(liczMartwe ? static_cast<std::size_t>(sektoryPliku) + 1 : 0, 0);
    std::uint64_t sektory = 0, poprzedniKoniec = 0;
    bool pierwszy = true;
    std::string blok;
    constexpr std::int32_t kNaRaz = 2048;
    // The directory is read 2048 entries at a time, so memory stays bounded whatever the entry
    // count.
    for (std::int32_t od = 0; od < liczba; od += kNaRaz) {
        const std::int32_t ile = std::min(kNaRaz, liczba - od);
        blok.resize(kRozmiarWpisuImg * static_cast<std::size_t>(ile));
        plik.Czytaj(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od), blok.data(),
                    blok.size());
        for (std::int32_t i = 0; i < ile; ++i) {
            const TWpisImg w =
                WpisZBajtow(std::string_view(blok).substr(kRozmiarWpisuImg * i, kRozmiarWpisuImg), od + i);
            // The comparison is with the sector-rounded end, so an entry ending inside the file's
            // last partial sector is not counted as past the end.
            if (w.KoniecDanych() > granica) ++r.wpisyPozaPlikiem;
            // The count goes to the later entry of each non-contiguous pair; the first entry has
            // nothing to follow.
            if (!pierwszy && poprzedniKoniec != w.PoczatekDanych()) ++r.wpisyNieWKolejnosci;
            pierwszy = false;
            poprzedniKoniec = w.KoniecDanych();
            sektory += w.rozmiar;
            // Offsets and sizes here are in sectors, clipped to the data area and to the file. For
            // example, an entry at sector 3 of size 4 in a 5-sector file adds 1 at index 3 and
            // subtracts 1 at index 5.
            const std::uint64_t a = std::max<std::uint64_t>(w.offset, r.poczatekDanych / kSektor);
            const std::uint64_t b =
                std::min<std::uint64_t>(std::uint64_t{w.offset} + w.rozmiar, sektoryPliku);
            if (liczMartwe && b > a) {
                ++zmiany[static_cast<std::size_t>(a)];
                --zmiany[static_cast<std::size_t>(b)];
            }
        }
    }
    r.rozmiarPoPrzebudowie = r.poczatekDanych + sektory * kSektor;

    if (liczMartwe && r.rozmiarPliku > r.poczatekDanych) {
        std::uint64_t pokryte = 0;
        std::int64_t ile = 0;
        for (std::uint64_t s = 0; s < sektoryPliku; ++s) {
            // ile is the number of entries covering sector s; the last sector adds only the bytes
            // the file actually has.
            ile += zmiany[static_cast<std::size_t>(s)];
            if (ile > 0) pokryte += std::min(kSektor, r.rozmiarPliku - s * kSektor);
        }
        // Overlapping entries count their shared sectors only once.
        r.martweMiejsce = r.rozmiarPliku - r.poczatekDanych - pokryte;
    }

    if (r.usterka.empty() && r.wpisyPozaPlikiem > 0)
        r.usterka = Policz(r.wpisyPozaPlikiem, "wpis wskazuje", "wpisy wskazują", "wpisów wskazuje") +
                    " poza koniec pliku.";
    if (r.usterka.empty() && r.rozmiarPliku >= kGranicaArchiwum)
        r.usterka = "Archiwum ma 2 GB lub więcej; Wozownia obsługuje archiwa mniejsze niż 2 GB.";
    // A rebuild is advised only for a usable archive; entries past the end make it unusable
    // instead.
    r.przebudowaZalecana = r.usterka.empty() && (r.martweMiejsce > 0 || r.wpisyNieWKolejnosci > 0);
    return r;
}

} // namespace woz
