/*
 * Reads, appends to and rewrites mod.dat, always parsing the whole file with Parsuj first. Records
 * are identified by the byte position each had in that parse, so the positions given to
 * ZapiszModDat or TrescModDat must come from a read of the current file. Every write replaces the
 * whole file through ZapiszAtomowo, and the header's count is rebuilt from the records actually
 * written.
 */
#include "core/install/HistoriaMod.h"

#include "common/Blad.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// The 7-byte signature plus 3 zero bytes makes the 10-byte header; the count goes at offset 8,
// after the padding byte at 7.
std::string Naglowek(std::uint16_t liczba) {
    std::string n(kSygnaturaModDat);
    n.append(3, '\0');
    ZapiszU16(n, 8, liczba);
    return n;
}

// Layout of the 48 bytes: the name field at 0–29, bytes 30–31 left zero, the double at 32, the
// four archive flags at 40–43 and the name count at 44–47.
std::string StalaCzesc(const TRekordModDat& r, std::int32_t liczbaPlikow) {
    std::string b(kStalaCzescModDat, '\0');
    ZapiszPole(b, 0, 30, r.NazwaModu);
    ZapiszDouble(b, 32, r.czas);
    for (int i = 0; i < 4; ++i)
        b[40 + i] = static_cast<char>(r.wArchiwum[i]);
    ZapiszI32(b, 44, liczbaPlikow);
    return b;
}

// Parses the records; stops where the file ends inside one.
TOdczytModDat Parsuj(const std::string& dane) {
    TOdczytModDat w;
    // A file shorter than the header or with another signature gives no records, with niepelny
    // left false.
    if (dane.size() < kNaglowekModDat || std::string_view(dane).substr(0, 7) != kSygnaturaModDat) return w;
    const std::uint16_t liczba = CzytajU16(dane, 8);
    std::size_t poz = kNaglowekModDat;
    for (std::uint16_t i = 0; i < liczba; ++i) {
        if (poz + kStalaCzescModDat > dane.size()) {
            w.niepelny = true;
            break;
        }
        TRekordModDat r;
        r.pozycja = poz;
        r.NazwaModu = CzytajPole(dane, poz, 30);
        r.czas = CzytajDouble(dane, poz + 32);
        for (int k = 0; k < 4; ++k)
            r.wArchiwum[k] = static_cast<std::uint8_t>(dane[poz + 40 + k]);
        const std::int32_t n = CzytajI32(dane, poz + 44);
        poz += kStalaCzescModDat;
        // A negative stored count is read as no names.
        const std::size_t ile = n > 0 ? static_cast<std::size_t>(n) : 0;
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. For
        // example, with 50 bytes left only 2 names fit, so a count of 3 drops this record and
        // marks the file incomplete.
        if (ile > (dane.size() - poz) / kNazwaModDat) {
            w.niepelny = true;
            break;
        }
        for (std::size_t k = 0; k < ile; ++k, poz += kNazwaModDat)
            r.pliki.push_back(CzytajPole(dane, poz, kNazwaModDat));
        w.rekordy.push_back(std::move(r));
    }
    return w;
}

} // namespace

fs::path SciezkaModDat(const fs::path& gra) {
    return ZnajdzSciezke(gra, "wozo_backup\\mod.dat");
}

void UtworzModDat(const fs::path& gra) {
    const fs::path plik = SciezkaModDat(gra);
    std::error_code ec;
    if (fs::exists(plik, ec)) return;
    fs::create_directories(plik.parent_path(), ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu kopii zapasowych", plik.parent_path(), ec);
    ZapiszAtomowo(plik, Naglowek(0));
}

TOdczytModDat CzytajModDat(const fs::path& gra) {
    const fs::path plik = SciezkaModDat(gra);
    std::error_code ec;
    if (!fs::exists(plik, ec)) return {};
    return Parsuj(CzytajPlik(plik));
}

void DopiszModDat(const fs::path& gra, std::string_view nazwaModu, std::array<std::uint8_t, 4> wArchiwum,
                  const std::vector<std::string>& pliki, double czas) {
    const fs::path plik = SciezkaModDat(gra);
    const std::string stare = CzytajPlik(plik); // it exists from start-up; a deleted one is an error
    if (stare.size() < kNaglowekModDat || std::string_view(stare).substr(0, 7) != kSygnaturaModDat)
        throw Blad("Nie można zapisać historii instalacji", plik,
                   "Plik historii jest uszkodzony (zły nagłówek).");
    // A file cut short keeps only its whole records: the new one follows the last of them, and the
    // count is theirs plus one (bytes after them are never carried over).
    const auto odczyt = Parsuj(stare);
    const std::size_t liczba = odczyt.rekordy.size();
    // The count is 16 bits: with 65535 records, the new count of liczba + 1 would wrap to 0.
    if (liczba >= 0xFFFF)
        throw Blad("Nie można zapisać historii instalacji", plik,
                   "Historia ma już 65535 wpisów. Odinstaluj któryś mod, aby zrobić miejsce.");
    // The end of the last whole record: for one record at 10 with 2 names, 10 + 48 + 2·24 = 106.
    std::size_t koniec = kNaglowekModDat;
    for (const auto& r : odczyt.rekordy)
        koniec = r.pozycja + kStalaCzescModDat + r.pliki.size() * kNazwaModDat;
    std::string dane = Naglowek(static_cast<std::uint16_t>(liczba + 1)) +
                       stare.substr(kNaglowekModDat, koniec - kNaglowekModDat);
    TRekordModDat nowy;
    nowy.NazwaModu = std::string(nazwaModu);
    nowy.czas = czas;
    nowy.wArchiwum = wArchiwum;
    dane += StalaCzesc(nowy, static_cast<std::int32_t>(pliki.size()));
    for (const auto& p : pliki) {
        std::string pole;
        ZapiszPole(pole, 0, kNazwaModDat, p);
        dane += pole;
    }
    ZapiszAtomowo(plik, dane);
}

std::string TrescModDat(const fs::path& gra, const std::vector<std::size_t>& pozycje,
                        const std::vector<std::string>& usuwane) {
    const fs::path plik = SciezkaModDat(gra);
    const std::string stare = CzytajPlik(plik);
    const auto odczyt = Parsuj(stare);
    const fs::path kopie = plik.parent_path();
    std::string tresc;
    std::uint16_t liczba = 0;
    // Records come out in the order of pozycje. A position matching no parsed record is skipped,
    // and a position given twice writes its record twice.
    for (std::size_t poz : pozycje) {
        const TRekordModDat* r = nullptr;
        for (const auto& x : odczyt.rekordy)
            if (x.pozycja == poz) r = &x;
        if (!r) continue;
        std::vector<std::string> zostaja;
        for (const auto& n : r->pliki) {
            std::error_code ec;
            if (std::find(usuwane.begin(), usuwane.end(), n) != usuwane.end()) continue;
            // A name stays only when it is not in usuwane, is a plain name and its backup exists;
            // an error from exists counts as missing.
            if (CzystaNazwa(n) && fs::exists(ZnajdzSciezke(kopie, n), ec)) zostaja.push_back(n);
        }
        if (zostaja.empty()) continue;
        // The fixed part is copied as stored; only its file count may change.
        std::string stala = stare.substr(r->pozycja, kStalaCzescModDat);
        ZapiszI32(stala, 44, static_cast<std::int32_t>(zostaja.size()));
        tresc += stala;
        for (const auto& n : zostaja) {
            std::string pole;
            ZapiszPole(pole, 0, kNazwaModDat, n);
            tresc += pole;
        }
        ++liczba;
    }
    // The header counts only the records actually emitted, not the positions given.
    return Naglowek(liczba) + tresc;
}

void ZapiszModDat(const fs::path& gra, const std::vector<std::size_t>& pozycje) {
    // With nothing in usuwane, only whether each backup exists decides which names stay.
    ZapiszAtomowo(SciezkaModDat(gra), TrescModDat(gra, pozycje, {}));
}

} // namespace woz
