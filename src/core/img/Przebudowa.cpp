#include "core/img/Przebudowa.h"

#include "common/Blad.h"
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "platform/PlikWylaczny.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <system_error>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kWpisowKataloguNaRaz = 2048;

// Temporary files of rebuilds that never finished (a crash, a power cut) would each hold a whole
// archive's worth of disk. Called with the archive held exclusively, so no other rebuild of it can
// be running.
void UsunPozostalosciPrzebudowy(const fs::path& archiwum) {
    const auto przedrostek = u8"." + archiwum.filename().u8string() + u8".tmp";
    std::error_code ec;
    for (fs::directory_iterator
             it(archiwum.parent_path().empty() ? fs::path(".") : archiwum.parent_path(), ec),
         koniec;
         !ec && it != koniec; it.increment(ec)) {
        if (it->path().filename().u8string().starts_with(przedrostek)) {
            std::error_code ec2;
            fs::remove(it->path(), ec2);
        }
    }
}

} // namespace

TWynikPrzebudowy PrzebudujArchiwum(const fs::path& sciezka, const TFunkcjaPostepu& postep,
                                   const std::atomic<bool>* przerwij, std::size_t rozmiarBufora) {
    const auto start = std::chrono::steady_clock::now();
    auto przerwano = [&] { return przerwij && przerwij->load(); };
    TWynikPrzebudowy wynik;

    auto archiwum = std::make_unique<TArchiwumImg>(sciezka, TArchiwumImg::Tryb::Odczyt);
    archiwum->WymagajVer2();
    const std::int32_t liczba = archiwum->LiczbaWpisow();
    const std::string nazwaArchiwum = archiwum->NazwaArchiwum();
    wynik.liczbaWpisow = liczba;
    wynik.rozmiarPrzed = archiwum->Rozmiar();

    std::uint64_t sektory = 0;
    archiwum->Przejdz([&](const TWpisImg& w) {
        sektory += w.rozmiar;
        return true;
    });
    const std::uint64_t poczatekDanych = PoczatekObszaruDanych(liczba);
    wynik.rozmiarPo = poczatekDanych + sektory * kSektor;
    if (wynik.rozmiarPo >= kGranicaArchiwum)
        throw Blad("Nie można przebudować archiwum", sciezka,
                   "Przebudowane archiwum miałoby 2 GB lub więcej (wpisy wskazujące te same dane dostają "
                   "osobne kopie). "
                   "Archiwum pozostawiono bez zmian.");
    std::error_code ec;
    const auto miejsce = fs::space(sciezka.parent_path().empty() ? fs::path(".") : sciezka.parent_path(), ec);
    if (!ec && miejsce.available < wynik.rozmiarPo)
        throw Blad("Za mało miejsca na dysku", sciezka,
                   "Przebudowa potrzebuje " + std::to_string(wynik.rozmiarPo / (1024 * 1024) + 1) +
                       " MB wolnego miejsca na kopię archiwum. Archiwum pozostawiono bez zmian.");
    const auto zmianaPrzed = fs::last_write_time(sciezka, ec);

    UsunPozostalosciPrzebudowy(sciezka);
    TZapisTymczasowy kopia(sciezka);
    std::uint64_t zapisane = 0;
    auto pisz = [&](const char* d, std::size_t n) {
        kopia.Pisz(d, n);
        zapisane += n;
    };

    // Header and directory, the offsets already those of the packed data (in directory order, so
    // each is the sum of the sizes before it).
    std::string naglowek("VER2", 4);
    ZapiszI32(naglowek, 4, liczba);
    pisz(naglowek.data(), naglowek.size());
    std::uint64_t nowyOffset = poczatekDanych / kSektor;
    for (std::int32_t od = 0; od < liczba; od += kWpisowKataloguNaRaz) {
        const std::int32_t ile = std::min(kWpisowKataloguNaRaz, liczba - od);
        std::string blok = archiwum->SurowyKatalog(od, ile);
        for (std::int32_t i = 0; i < ile; ++i) {
            const std::size_t poz = kRozmiarWpisuImg * static_cast<std::size_t>(i);
            const std::uint32_t rozmiar = CzytajU32(blok, poz + 4);
            ZapiszU32(blok, poz, static_cast<std::uint32_t>(nowyOffset));
            nowyOffset += rozmiar;
        }
        pisz(blok.data(), blok.size());
    }
    const std::string zera(static_cast<std::size_t>(poczatekDanych - zapisane), '\0');
    pisz(zera.data(), zera.size());

    // Data: entries are taken in directory order into a buffer load; within a load they are read
    // in position order, neighbours in both orders in one read, and the load is written at once.
    std::vector<char> bufor(
        static_cast<std::size_t>(std::min<std::uint64_t>(rozmiarBufora, sektory * kSektor)));
    std::vector<TWpisImg> okno;
    std::uint64_t bajtyOkna = 0;
    auto zglos = [&](const TWpisImg& w) {
        if (postep) postep({TEtap::Przebudowa, nazwaArchiwum, w.indeks + 1, liczba, w.nazwa});
    };
    auto czytaj = [&](std::uint64_t off, char* cel, std::size_t n) {
        // Only the last sector's missing padding can be short (checked on opening): it reads as zeros.
        const std::size_t przeczytane = n ? archiwum->Plik().CzytajDo(off, cel, n) : 0;
        std::fill(cel + przeczytane, cel + n, '\0');
    };
    auto oproznij = [&] {
        if (okno.empty()) return;
        std::vector<std::uint64_t> cel(okno.size());
        for (std::size_t i = 1; i < okno.size(); ++i)
            cel[i] = cel[i - 1] + okno[i - 1].DlugoscDanych();
        std::vector<std::size_t> kolejnosc(okno.size());
        std::iota(kolejnosc.begin(), kolejnosc.end(), std::size_t{0});
        std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](std::size_t a, std::size_t b) {
            return okno[a].PoczatekDanych() < okno[b].PoczatekDanych();
        });
        for (std::size_t i = 0; i < kolejnosc.size();) {
            const std::size_t a = kolejnosc[i];
            const std::uint64_t zrodlo = okno[a].PoczatekDanych();
            std::uint64_t dlugosc = okno[a].DlugoscDanych();
            std::size_t j = i + 1;
            for (; j < kolejnosc.size(); ++j) {
                const std::size_t b = kolejnosc[j];
                if (okno[b].PoczatekDanych() != zrodlo + dlugosc || cel[b] != cel[a] + dlugosc) break;
                dlugosc += okno[b].DlugoscDanych();
            }
            czytaj(zrodlo, bufor.data() + cel[a], static_cast<std::size_t>(dlugosc));
            i = j;
        }
        pisz(bufor.data(), static_cast<std::size_t>(bajtyOkna));
        for (const auto& w : okno)
            zglos(w);
        okno.clear();
        bajtyOkna = 0;
    };
    archiwum->Przejdz([&](const TWpisImg& w) {
        const std::uint64_t dlugosc = w.DlugoscDanych();
        if (dlugosc > bufor.size()) {
            // Larger than the buffer: streamed on its own.
            oproznij();
            for (std::uint64_t zrobione = 0; zrobione < dlugosc && !przerwano();) {
                const std::size_t n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(bufor.size(), dlugosc - zrobione));
                czytaj(w.PoczatekDanych() + zrobione, bufor.data(), n);
                pisz(bufor.data(), n);
                zrobione += n;
            }
            zglos(w);
            return !przerwano();
        }
        if (bajtyOkna + dlugosc > bufor.size()) {
            oproznij();
            if (przerwano()) return false;
        }
        okno.push_back(w);
        bajtyOkna += dlugosc;
        return true;
    });
    if (!przerwano()) oproznij();
    if (przerwano()) {
        wynik.przerwano = true;
        wynik.czas =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return wynik; // the temporary file goes with `kopia`
    }
    if (zapisane != wynik.rozmiarPo)
        throw Blad("Nie można przebudować archiwum", sciezka,
                   "Kopia ma inną długość, niż wynika z katalogu.");

    // Windows cannot rename over a file held open without sharing, so the archive is let go first;
    // a change made by someone else in that moment stops the rebuild instead of being lost.
    archiwum.reset();
    std::error_code ec1, ec2;
    const auto rozmiarTeraz = fs::file_size(sciezka, ec1);
    const auto zmianaTeraz = fs::last_write_time(sciezka, ec2);
    if (ec1 || ec2 || rozmiarTeraz != wynik.rozmiarPrzed || (!ec && zmianaTeraz != zmianaPrzed))
        throw Blad("Archiwum zmieniło się w trakcie przebudowy", sciezka,
                   "Inny program zmienił archiwum. Przebudowę przerwano, archiwum pozostawiono bez zmian.");
    kopia.Zatwierdz();
    wynik.czas =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return wynik;
}

} // namespace woz
