/*
 * Reads and changes VER2 IMG archives. Such an archive is a header with "VER2" and an entry count,
 * then a directory of fixed-size entries (sector offset, sector count, name), then data stored in
 * sectors. The constructor checks the header and every entry against the file's length. Przejdz
 * walks the directory in blocks, and Znajdz, ZnajdzWiele and the copy routines are built on it. A
 * TPlikWImg handed out earlier is checked again by index and name before use. Replacing files
 * appends the new data after the archive's end, then rewrites the changed directory stretch in one
 * write.
 */
#include "core/img/ArchiwumImg.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "platform/PlikWylaczny.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace woz {

namespace fs = std::filesystem;

namespace {

// The directory is read 2048 entries at a time, so a larger directory takes several reads.
constexpr std::int32_t kWpisowNaOdczyt = 2048; // 64 KiB of directory per read
// Copies move at most 1 MiB per read and write.
constexpr std::size_t kBuforKopii = std::size_t{1} << 20;

std::string Liczba(std::uint64_t n) {
    return std::to_string(n);
}

// Names are stored in Windows-1250; they are turned into UTF-8 and put in quotes for messages.
std::string NazwaDlaLudzi(std::string_view nazwa1250) {
    return "„" + Utf8Z1250(nazwa1250) + "”";
}

// Every corruption error also says that the archive was left unchanged.
Blad Uszkodzone(const fs::path& p, const std::string& powod) {
    return Blad("Archiwum jest uszkodzone", p, powod + " Archiwum zostało pozostawione bez zmian.");
}

} // namespace

// Rounds up to a whole sector; with 2048-byte sectors, 0 gives 0, 1 gives 2048, 2048 stays 2048
// and 5000 gives 6144.
std::uint64_t ZaokraglijDoSektora(std::uint64_t n) {
    return (n + kSektor - 1) / kSektor * kSektor;
}

// The header plus the directory, rounded up to a sector; a negative count is treated as an empty
// directory.
std::uint64_t PoczatekObszaruDanych(std::int32_t liczbaWpisow) {
    return ZaokraglijDoSektora(kNaglowekImg +
                               kRozmiarWpisuImg * static_cast<std::uint64_t>(std::max(liczbaWpisow, 0)));
}

// The 32-bit size field has two halves. A nonzero upper half is the size; otherwise the lower half
// is, so 0x00050003 reads as 5 and 0x00000003 as 3. BajtyWpisu writes a sector count as a plain
// 32-bit value, so a count up to 0xFFFF lands in the lower half with a zero upper half and reads
// back unchanged.
std::uint32_t RozmiarWpisuJakGra(std::uint32_t pole) {
    const std::uint32_t wArchiwum = pole >> 16;
    return wArchiwum != 0 ? wArchiwum : (pole & 0xFFFFu);
}

// b must hold at least one whole entry; indeks is only recorded, not checked.
TWpisImg WpisZBajtow(std::string_view b, std::int32_t indeks) {
    TWpisImg w;
    w.indeks = indeks;
    w.offset = CzytajU32(b, 0);
    w.rozmiar = RozmiarWpisuJakGra(CzytajU32(b, 4));
    w.nazwa = CzytajPole(b, 8, kDlugoscNazwyImg);
    return w;
}

std::string BajtyWpisu(std::uint32_t offset, std::uint32_t rozmiar, std::string_view nazwa) {
    std::string b(kRozmiarWpisuImg, '\0');
    ZapiszU32(b, 0, offset);
    ZapiszU32(b, 4, rozmiar);
    ZapiszPole(b, 8, kDlugoscNazwyImg, nazwa);
    return b;
}

// The three modes map one to one onto TPlikWylaczny's. A file shorter than the header, or one that
// does not start with "VER2", stays open with ver2_ false instead of throwing, so any later
// directory access throws through WymagajVer2.
TArchiwumImg::TArchiwumImg(const fs::path& sciezka, Tryb tryb)
    : sciezka_(sciezka), nazwaArchiwum_(NazwaW1250(sciezka)),
      plik_(std::make_unique<TPlikWylaczny>(sciezka, tryb == Tryb::Odczyt ? TPlikWylaczny::Tryb::Odczyt
                                                     : tryb == Tryb::OdczytZapis
                                                         ? TPlikWylaczny::Tryb::OdczytZapis
                                                         : TPlikWylaczny::Tryb::OdczytDoZastapienia)) {
    char naglowek[kNaglowekImg];
    if (plik_->CzytajDo(0, naglowek, sizeof naglowek) != sizeof naglowek) return;
    if (std::string_view(naglowek, 4) != "VER2") return; // a foreign file: callers skip it
    ver2_ = true;
    const std::uint64_t dlugosc = plik_->Rozmiar();
    // The file size is checked before the count is read. Later code converts positions and lengths
    // to 32-bit signed values, and this bound keeps them in range.
    if (dlugosc >= kGranicaArchiwum)
        throw Blad("Archiwum ma 2 GB lub więcej", sciezka_,
                   "Wozownia obsługuje archiwa mniejsze niż 2 GB (2 147 483 648 bajtów). "
                   "Archiwum zostało pozostawione bez zmian.");
    liczba_ = CzytajI32(std::string_view(naglowek, sizeof naglowek), 4);
    if (liczba_ < 0)
        throw Uszkodzone(sciezka_, "Liczba wpisów w nagłówku jest ujemna (" + std::to_string(liczba_) + ").");
    // Worked out in 64 bits, so even the largest 32-bit count times the entry size cannot
    // overflow.
    const std::uint64_t koniecKatalogu =
        kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(liczba_);
    if (koniecKatalogu > dlugosc)
        throw Uszkodzone(sciezka_, "Katalog " + std::to_string(liczba_) +
                                       " wpisów sięga poza koniec pliku (" + Liczba(koniecKatalogu) + " z " +
                                       Liczba(dlugosc) + " bajtów).");
    // The last sector may lack its zero padding (some tools leave it out); data beyond it may not.
    const std::uint64_t granica = ZaokraglijDoSektora(dlugosc);
    // Przejdz can run here because ver2_ and liczba_ are already set. Any entry whose data ends
    // past granica throws, so no archive object is ever built for such a file.
    Przejdz([&](const TWpisImg& w) {
        if (w.KoniecDanych() > granica)
            throw Uszkodzone(sciezka_, "Wpis " + NazwaDlaLudzi(w.nazwa) + " (nr " + std::to_string(w.indeks) +
                                           ") wskazuje poza koniec pliku (bajty " +
                                           Liczba(w.PoczatekDanych()) + "–" + Liczba(w.KoniecDanych()) +
                                           ", plik ma " + Liczba(dlugosc) + ").");
        return true;
    });
}

TArchiwumImg::~TArchiwumImg() = default;

void TArchiwumImg::WymagajVer2() const {
    if (!ver2_)
        throw Blad("To nie jest archiwum IMG", sciezka_,
                   "Plik nie zaczyna się znacznikiem „VER2” (archiwum IMG w wersji 2). Plik pozostawiono bez "
                   "zmian.");
}

std::uint64_t TArchiwumImg::Rozmiar() const {
    return plik_->Rozmiar();
}

// The visitor returns false to stop the walk early. Example: 5000 entries are read as 2048, 2048
// and 904, and the visitor gets indexes 0 to 4999.
void TArchiwumImg::Przejdz(const std::function<bool(const TWpisImg&)>& odwiedz) const {
    WymagajVer2();
    for (std::int32_t od = 0; od < liczba_; od += kWpisowNaOdczyt) {
        const std::int32_t ile = std::min(kWpisowNaOdczyt, liczba_ - od);
        const std::string blok = SurowyKatalog(od, ile);
        for (std::int32_t i = 0; i < ile; ++i)
            if (!odwiedz(WpisZBajtow(std::string_view(blok).substr(kRozmiarWpisuImg * i, kRozmiarWpisuImg),
                                     od + i)))
                return;
    }
}

std::string TArchiwumImg::SurowyKatalog(std::int32_t od, std::int32_t ile) const {
    WymagajVer2();
    // The check is written as ile > liczba_ - od so that od + ile cannot overflow; od equal to
    // liczba_ with ile 0 is allowed and gives an empty block.
    if (od < 0 || ile < 0 || od > liczba_ || ile > liczba_ - od)
        throw Blad("Nie można odczytać archiwum", sciezka_, "Numer wpisu spoza katalogu.");
    std::string blok(kRozmiarWpisuImg * static_cast<std::size_t>(ile), '\0');
    plik_->Czytaj(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od), blok.data(), blok.size());
    return blok;
}

// Throws for an index outside the directory, through SurowyKatalog.
TWpisImg TArchiwumImg::Wpis(std::int32_t indeks) const {
    return WpisZBajtow(SurowyKatalog(indeks, 1), indeks);
}

TPlikWImg TArchiwumImg::PlikWImg(const TWpisImg& w) const {
    // The archive is below 2 GiB and every entry lies inside it, so these fit in 32 bits.
    TPlikWImg p;
    p.Nazwa = w.nazwa;
    p.Archiwum = nazwaArchiwum_;
    p.PozycjaWpisu = static_cast<std::int32_t>(w.PozycjaWpisu());
    p.PozycjaDanych = static_cast<std::int32_t>(w.PoczatekDanych());
    p.RozmiarDanych = static_cast<std::int32_t>(w.DlugoscDanych());
    return p;
}

// Returns the first entry whose name matches, ignoring case, or nothing when no entry matches.
std::optional<TPlikWImg> TArchiwumImg::Znajdz(std::string_view nazwa) const {
    std::optional<TPlikWImg> wynik;
    Przejdz([&](const TWpisImg& w) {
        if (!RowneBezWielkosci(w.nazwa, nazwa)) return true;
        wynik = PlikWImg(w);
        return false;
    });
    return wynik;
}

std::vector<std::optional<TPlikWImg>> TArchiwumImg::ZnajdzWiele(const std::vector<std::string>& nazwy) const {
    std::vector<std::optional<TPlikWImg>> wynik(nazwy.size());
    // Keyed by the same fold RowneBezWielkosci compares with; one name may be asked for twice.
    std::unordered_map<std::string, std::vector<std::size_t>> szukane;
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        szukane[MaleLitery1250(nazwy[i])].push_back(i);
    // This counts distinct names, not requests: {"a.dff", "A.DFF", "b.txd"} gives 2, and the walk
    // stops as soon as both are found. A name never met stays empty in wynik.
    std::size_t pozostalo = szukane.size();
    if (pozostalo == 0) return wynik;
    std::string klucz;
    Przejdz([&](const TWpisImg& w) {
        klucz.assign(w.nazwa);
        for (char& c : klucz)
            c = MalaLitera1250(c);
        auto it = szukane.find(klucz);
        if (it == szukane.end() || wynik[it->second.front()]) return true; // only the first entry counts
        const TPlikWImg p = PlikWImg(w);
        for (std::size_t i : it->second)
            wynik[i] = p;
        return --pozostalo > 0;
    });
    return wynik;
}

// The index of the entry a record from an earlier walk names; its name is checked by the caller.
std::int32_t TArchiwumImg::IndeksWpisu(const TPlikWImg& p) const {
    WymagajVer2();
    // The subtraction is done in 64 bits so a small or negative position cannot wrap around.
    // Example: PozycjaWpisu = kNaglowekImg + 3 × kRozmiarWpisuImg gives 3. A position between two
    // entries, or past liczba_, throws.
    const std::int64_t poz = p.PozycjaWpisu - static_cast<std::int64_t>(kNaglowekImg);
    if (poz < 0 || poz % static_cast<std::int64_t>(kRozmiarWpisuImg) != 0 ||
        poz / static_cast<std::int64_t>(kRozmiarWpisuImg) >= liczba_)
        throw Blad("Nie można użyć wpisu archiwum", sciezka_,
                   "Wpis " + NazwaDlaLudzi(p.Nazwa) + " nie leży w katalogu tego archiwum.");
    return static_cast<std::int32_t>(poz / static_cast<std::int64_t>(kRozmiarWpisuImg));
}

void TArchiwumImg::SprawdzNazwe(const TPlikWImg& p, const TWpisImg& w) const {
    // The bytes are compared exactly, unlike in Znajdz, so a name that now differs only in case
    // also counts as a changed archive.
    if (w.nazwa != p.Nazwa)
        throw Blad("Archiwum zmieniło się", sciezka_,
                   "W miejscu wpisu " + NazwaDlaLudzi(p.Nazwa) + " jest teraz " + NazwaDlaLudzi(w.nazwa) +
                       ". Wyszukaj pliki ponownie.");
}

// The entry as it is now; a record from an earlier walk must still name the same entry.
TWpisImg TArchiwumImg::SprawdzWpis(const TPlikWImg& p) const {
    TWpisImg w = Wpis(IndeksWpisu(p));
    SprawdzNazwe(p, w);
    return w;
}

void TArchiwumImg::KopiujDane(const TWpisImg& w,
                              const std::function<void(const char*, std::size_t)>& pisz) const {
    // The buffer is no larger than the entry. For an empty entry the loop never runs and pisz is
    // never called.
    std::string bufor(static_cast<std::size_t>(std::min<std::uint64_t>(kBuforKopii, w.DlugoscDanych())),
                      '\0');
    for (std::uint64_t zrobione = 0; zrobione < w.DlugoscDanych();) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(bufor.size(), w.DlugoscDanych() - zrobione));
        const std::size_t przeczytane = plik_->CzytajDo(w.PoczatekDanych() + zrobione, bufor.data(), n);
        // Only the last sector's missing padding can be short (checked on opening): it reads as zeros.
        std::fill(bufor.begin() + static_cast<std::ptrdiff_t>(przeczytane),
                  bufor.begin() + static_cast<std::ptrdiff_t>(n), '\0');
        pisz(bufor.data(), n);
        zrobione += n;
    }
}

bool TArchiwumImg::ZapiszKopie(const TPlikWImg& p, const fs::path& plik) const {
    const TWpisImg w = SprawdzWpis(p);
    std::error_code ec;
    // When a file already exists there, as found by ZnajdzSciezke, nothing is written and false is
    // returned; an error during the check counts as no file.
    if (fs::exists(ZnajdzSciezke(plik.parent_path(), NazwaW1250(plik)), ec)) return false;
    // The copy goes through TZapisTymczasowy and is committed only after the whole entry has been
    // copied.
    TZapisTymczasowy kopia(plik);
    KopiujDane(w, [&](const char* d, std::size_t n) { kopia.Pisz(d, n); });
    kopia.Zatwierdz();
    return true;
}

// Unlike ZapiszKopie, this does not check for an existing file before writing.
void TArchiwumImg::Wyciagnij(const TPlikWImg& p, const fs::path& plik) const {
    const TWpisImg w = SprawdzWpis(p);
    TZapisTymczasowy cel(plik);
    KopiujDane(w, [&](const char* d, std::size_t n) { cel.Pisz(d, n); });
    cel.Zatwierdz();
}

// With calyWpis false only the entry's offset and size are rewritten, and no progress is reported;
// ZamienWiele rewrites whole entries.
std::uint64_t TArchiwumImg::Zamien(const TPlikWImg& wpis, const fs::path& zrodlo) {
    return Dopisz({TZamiana{wpis, zrodlo}}, false, {});
}

std::uint64_t TArchiwumImg::ZamienWiele(const std::vector<TZamiana>& zamiany, const TFunkcjaPostepu& postep) {
    return Dopisz(zamiany, true, postep);
}

namespace {

Blad ZaDuzy(const fs::path& zrodlo, std::uint64_t sektory) {
    return Blad(
        "Plik jest za duży, by wstawić go do archiwum", zrodlo,
        "Plik zajmuje " + std::to_string(sektory) +
            " sektorów po 2048 bajtów, a gra odczytuje rozmiar pliku w archiwum jako liczbę 16-bitową: "
            "najwięcej 65 535 sektorów (128 MB bez 2 KB). Archiwum pozostawiono bez zmian.");
}

} // namespace

std::uint64_t TArchiwumImg::Dopisz(const std::vector<TZamiana>& zamiany, bool calyWpis,
                                   const TFunkcjaPostepu& postep) {
    WymagajVer2();
    if (zamiany.empty()) return 0;
    // Everything that can be checked is checked before the first byte is written.
    // The directory stretch that holds every changed entry is read once: it checks the entries
    // here and is written back with the new ones at the end.
    std::vector<std::int32_t> indeksy;
    // IndeksWpisu throws for a record outside the directory before any directory bytes are read.
    for (const auto& z : zamiany)
        indeksy.push_back(IndeksWpisu(z.wpis));
    const std::int32_t od = *std::min_element(indeksy.begin(), indeksy.end());
    const std::int32_t doo = *std::max_element(indeksy.begin(), indeksy.end());
    // The stretch runs from the lowest index to the highest, with the unchanged entries between
    // them; indexes 7 and 3 read entries 3 to 7, five entries in all.
    std::string katalog = SurowyKatalog(od, doo - od + 1);
    std::vector<TWpisImg> wpisy;
    std::uint64_t noweSektory = 0;
    for (std::size_t i = 0; i < zamiany.size(); ++i) {
        const auto& z = zamiany[i];
        wpisy.push_back(
            WpisZBajtow(std::string_view(katalog).substr(
                            kRozmiarWpisuImg * static_cast<std::size_t>(indeksy[i] - od), kRozmiarWpisuImg),
                        indeksy[i]));
        // The name is checked against the entry exactly as it stands in the stretch that will be
        // written back.
        SprawdzNazwe(z.wpis, wpisy.back());
        std::error_code ec;
        // file_size reports through ec, and exists then tells a missing file apart from any other
        // failure.
        const std::uint64_t dlugosc = fs::file_size(z.zrodlo, ec);
        if (ec) {
            if (!fs::exists(z.zrodlo)) throw Blad("Nie można otworzyć pliku", z.zrodlo, "Plik nie istnieje.");
            throw BladSystemu("Nie można otworzyć pliku", z.zrodlo, ec);
        }
        // Example: a 5000-byte file with 2048-byte sectors takes 3 sectors.
        const std::uint64_t sektory = ZaokraglijDoSektora(dlugosc) / kSektor;
        if (sektory > kMaksSektorowWpisu) throw ZaDuzy(z.zrodlo, sektory);
        noweSektory += sektory;
    }
    const std::uint64_t dlugosc = plik_->Rozmiar();
    const std::uint64_t poczatek = ZaokraglijDoSektora(dlugosc);
    // The limit is exclusive, so the grown archive must stay below kGranicaArchiwum. The check
    // uses the sizes seen above; each file is checked again when it is copied.
    if (poczatek + noweSektory * kSektor >= kGranicaArchiwum)
        throw Blad("Nie można zamienić plików w archiwum", sciezka_,
                   "Po dopisaniu nowych danych archiwum miałoby 2 GB lub więcej, a tego gra ani Wozownia nie "
                   "obsłużą. "
                   "Przebuduj archiwum, by usunąć nieużywane miejsce, i spróbuj ponownie. "
                   "Archiwum pozostawiono bez zmian.");

    static const std::string zera(kSektor, '\0');
    // The gap is shorter than one sector, so one sector of zeros fills it and the new data starts
    // on a sector boundary.
    if (poczatek > dlugosc) plik_->Pisz(dlugosc, zera.data(), static_cast<std::size_t>(poczatek - dlugosc));

    // The data first: until the entries are rewritten it is unreferenced, so a failure here leaves
    // an archive that is sound (only longer).
    struct TNowe {
        std::uint32_t offset, rozmiar;
    };
    std::vector<TNowe> nowe;
    std::string bufor;
    std::uint64_t poz = poczatek;
    for (std::size_t i = 0; i < zamiany.size(); ++i) {
        const auto& z = zamiany[i];
        // Each source is opened and measured again, so a file that changed after the checks is
        // still copied whole and still bounded.
        TPlikWylaczny zrodlo(z.zrodlo, TPlikWylaczny::Tryb::Odczyt);
        const std::uint64_t dlugoscZrodla = zrodlo.Rozmiar();
        const std::uint64_t sektory = ZaokraglijDoSektora(dlugoscZrodla) / kSektor;
        if (sektory > kMaksSektorowWpisu) throw ZaDuzy(z.zrodlo, sektory); // it grew since the check
        if (poz + sektory * kSektor >= kGranicaArchiwum)
            throw Blad("Nie można zamienić plików w archiwum", sciezka_,
                       "Po dopisaniu nowych danych archiwum miałoby 2 GB lub więcej.");
        bufor.resize(static_cast<std::size_t>(
            std::min<std::uint64_t>(kBuforKopii, std::max<std::uint64_t>(dlugoscZrodla, 1))));
        std::uint64_t skopiowane = 0;
        while (skopiowane < dlugoscZrodla) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(bufor.size(), dlugoscZrodla - skopiowane));
            zrodlo.Czytaj(skopiowane, bufor.data(), n);
            plik_->Pisz(poz + skopiowane, bufor.data(), n);
            skopiowane += n;
        }
        // The padding is always less than one sector, so zera is long enough to supply it.
        const std::uint64_t dopelnienie = sektory * kSektor - dlugoscZrodla;
        if (dopelnienie > 0)
            plik_->Pisz(poz + dlugoscZrodla, zera.data(), static_cast<std::size_t>(dopelnienie));
        // poz is always on a sector boundary, so poz / kSektor is exact; with 2048-byte sectors,
        // poz 10240 gives offset 5.
        nowe.push_back({static_cast<std::uint32_t>(poz / kSektor), static_cast<std::uint32_t>(sektory)});
        poz += sektory * kSektor;
        // Progress is reported after each file, with the number done and the total.
        if (postep)
            postep({TEtap::Wstawianie, nazwaArchiwum_, static_cast<std::int64_t>(i + 1),
                    static_cast<std::int64_t>(zamiany.size()), z.wpis.Nazwa});
    }
    // The data is flushed to disk before any directory entry points at it.
    plik_->Synchronizuj();

    // One write of the directory stretch that holds every changed entry: a crash cannot leave some
    // entries pointing at the new data and others at the old.
    // The stretch read above is still the directory: the archive is held exclusively.
    for (std::size_t i = 0; i < zamiany.size(); ++i) {
        // When one entry is named twice, the later replacement is the one that stays in katalog.
        const std::string b = BajtyWpisu(nowe[i].offset, nowe[i].rozmiar, wpisy[i].nazwa);
        // calyWpis false copies only the first 8 bytes, the offset and the size; true writes the
        // whole entry that BajtyWpisu rebuilt, using the name as it was read.
        katalog.replace(kRozmiarWpisuImg * static_cast<std::size_t>(wpisy[i].indeks - od),
                        calyWpis ? b.size() : 8, b, 0, calyWpis ? b.size() : 8);
    }
    plik_->Pisz(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od), katalog.data(),
                katalog.size());
    plik_->Synchronizuj();
    // Returns how many bytes the archive grew, including the first padding. Example: length 10000
    // with one 5000-byte source gives poczatek 10240 and poz 16384, so the result is 6384.
    return poz - dlugosc;
}

// Returns nothing for a name that CzystaNazwa rejects; otherwise a path inside the game folder's
// wozo_backup.
std::optional<fs::path> SciezkaKopii(const fs::path& gra, std::string_view nazwa) {
    if (!CzystaNazwa(nazwa)) return std::nullopt;
    return ZnajdzSciezke(ZnajdzSciezke(gra, "wozo_backup"), nazwa);
}

} // namespace woz
