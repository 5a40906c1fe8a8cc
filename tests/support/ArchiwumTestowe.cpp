/*
 * Builds small IMG version 2 archives in memory for tests and reads them back: a header of "VER2"
 * and the entry count, a directory of fixed-size entries, then each file's data padded to whole
 * sectors. ZbudujArchiwum lays out the data first and only then fills the directory, because each
 * entry needs the sector offset its data landed at. WpisyArchiwum, DaneWpisu and ArchiwumSpojne
 * read the same layout back through WpisZBajtow.
 */
#include "support/ArchiwumTestowe.h"

#include "common/Pola.h"
#include "support/Pomoc.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace woz::test {

namespace fs = std::filesystem;

std::string ZeraDoSektora(std::string dane) {
    // Zero bytes are appended up to the length ZaokraglijDoSektora gives, so the next file starts
    // on a sector boundary.
    dane.resize(static_cast<std::size_t>(ZaokraglijDoSektora(dane.size())), '\0');
    return dane;
}

std::string ZbudujArchiwum(const std::vector<TPlikTestowy>& pliki, const TOpcjeArchiwum& opcje) {
    const auto liczba = static_cast<std::int32_t>(pliki.size());
    std::string a("VER2", 4);
    ZapiszI32(a, 4, liczba);
    // The whole directory is reserved, zero-filled, before any data, so data starts at
    // PoczatekObszaruDanych and the names later written into it end in zeros.
    a.resize(static_cast<std::size_t>(PoczatekObszaruDanych(liczba)), '\0');
    std::vector<std::size_t> kolejnosc(pliki.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), std::size_t{0});
    // Shuffling moves only where each file's data lies; the directory below is still written in
    // the order of pliki, so entry i keeps describing pliki[i].
    if (opcje.przetasuj) std::shuffle(kolejnosc.begin(), kolejnosc.end(), std::mt19937(opcje.ziarno));
    std::vector<std::uint32_t> offsety(pliki.size());
    for (std::size_t i : kolejnosc) {
        a.append(opcje.martweSektory * kSektor, 'X');
        // The offset is taken after the junk sectors and counted in sectors from the start of the
        // archive.
        offsety[i] = static_cast<std::uint32_t>(a.size() / kSektor);
        a += ZeraDoSektora(pliki[i].dane);
    }
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        const std::string w = BajtyWpisu(
            offsety[i], static_cast<std::uint32_t>(ZaokraglijDoSektora(pliki[i].dane.size()) / kSektor),
            pliki[i].nazwa);
        a.replace(kNaglowekImg + kRozmiarWpisuImg * i, kRozmiarWpisuImg, w);
    }
    // Any nonzero tail leaves the length not whole sectors, which ArchiwumSpojne reports.
    a.append(opcje.ogon, 'T');
    return a;
}

void ZapiszArchiwum(const fs::path& p, const std::vector<TPlikTestowy>& pliki, const TOpcjeArchiwum& opcje) {
    ZapiszPlik(p, ZbudujArchiwum(pliki, opcje));
}

std::vector<TPlikTestowy> PlikiTestowe(int n) {
    std::vector<TPlikTestowy> pliki;
    for (int i = 0; i < n; ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "plik%04d.dff", i);
        // Sizes cycle through 100, 2148 and 4196 bytes by i % 3, filled with a letter chosen by i
        // % 26, and the file's own name is written over the first bytes so every file's data
        // differs.
        std::string dane(static_cast<std::size_t>(100 + (i % 3) * 2048), static_cast<char>('a' + i % 26));
        dane.replace(0, std::string(nazwa).size(), nazwa);
        pliki.push_back({nazwa, dane});
    }
    return pliki;
}

std::vector<TWpisImg> WpisyArchiwum(std::string_view a) {
    std::vector<TWpisImg> w;
    const std::int32_t liczba = CzytajI32(a, 4);
    for (std::int32_t i = 0; i < liczba; ++i)
        w.push_back(WpisZBajtow(a.substr(kNaglowekImg + kRozmiarWpisuImg * i, 32), i));
    return w;
}

void UstawWpis(std::string& a, int indeks, std::uint32_t offset, std::uint32_t rozmiar) {
    // Only the offset and size fields, the first eight bytes of the entry, are overwritten; the
    // name is left as it was.
    ZapiszU32(a, kNaglowekImg + kRozmiarWpisuImg * static_cast<std::size_t>(indeks), offset);
    ZapiszU32(a, kNaglowekImg + kRozmiarWpisuImg * static_cast<std::size_t>(indeks) + 4, rozmiar);
}

std::string DaneWpisu(std::string_view a, std::string_view nazwa) {
    for (const auto& w : WpisyArchiwum(a))
        if (w.nazwa == nazwa) return std::string(a.substr(w.PoczatekDanych(), w.DlugoscDanych()));
    ADD_FAILURE() << "no entry " << nazwa;
    return {};
}

::testing::AssertionResult ArchiwumSpojne(std::string_view a) {
    if (a.size() < 8 || a.substr(0, 4) != "VER2") return ::testing::AssertionFailure() << "no VER2 header";
    const std::int32_t liczba = CzytajI32(a, 4);
    if (liczba < 0) return ::testing::AssertionFailure() << "negative count";
    // The product is taken in 64 bits so a large count cannot overflow before the comparison.
    if (kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(liczba) > a.size())
        return ::testing::AssertionFailure() << "directory past the end";
    if (a.size() % kSektor != 0)
        return ::testing::AssertionFailure() << "length " << a.size() << " not whole sectors";
    for (const auto& w : WpisyArchiwum(a)) {
        // Only entries with data must start past the directory; every entry, empty ones too, must
        // end inside the file.
        if (w.rozmiar > 0 && w.PoczatekDanych() < PoczatekObszaruDanych(liczba))
            return ::testing::AssertionFailure() << "entry " << w.indeks << " inside the directory";
        if (w.KoniecDanych() > a.size())
            return ::testing::AssertionFailure() << "entry " << w.indeks << " past the end";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ArchiwumSpojne(const fs::path& p) {
    return ArchiwumSpojne(CzytajCalyPlik(p));
}

std::vector<std::string> PlikiWFolderze(const fs::path& folder) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(folder)) {
        auto u8 = e.path().filename().u8string();
        n.emplace_back(u8.begin(), u8.end());
    }
    std::sort(n.begin(), n.end());
    return n;
}

} // namespace woz::test
