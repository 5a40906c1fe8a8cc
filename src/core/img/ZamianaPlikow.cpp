/*
 * Replaces files in the game's archives in two passes that share the item list and one list of
 * found entries. The search pass walks the chosen archives in kKolejnoscSzukania order. Each
 * archive claims the still-waiting items whose names it holds and appends their entries to
 * znalezione as one contiguous range, recorded in its slot. The write pass then goes through the
 * slots in slot order, backing up each range's entries and writing them into that archive in one
 * batch. Item states move from Czeka to Znaleziony to Zamieniony, and anything still waiting ends
 * as NieZnaleziony.
 */
#include "core/img/ZamianaPlikow.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"

#include <deque>
#include <system_error>
#include <unordered_map>

namespace woz {

namespace fs = std::filesystem;

namespace {

fs::path SciezkaArchiwum(const fs::path& gra, const std::string& archiwum) {
    return ZnajdzSciezke(gra, "models\\" + archiwum);
}

} // namespace

std::array<TStartStopTab, kLiczbaArchiwow> SlotyArchiwow(const std::array<bool, kLiczbaArchiwow>& wybrane) {
    std::array<TStartStopTab, kLiczbaArchiwow> sloty;
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        if (wybrane[static_cast<std::size_t>(i)])
            sloty[static_cast<std::size_t>(i)].archiwum =
                std::string(kArchiwaGry[static_cast<std::size_t>(i)]);
    return sloty;
}

bool SzukajWArchiwum(const fs::path& gra, TStartStopTab& slot, std::vector<TPlikDoWstawienia>& pliki,
                     std::vector<TPlikWImg>& znalezione, int& pozostalo, const TFunkcjaPostepu& postep) {
    // Nothing to search counts as success, so an unchosen archive or a finished search never lands
    // in bezVer2.
    if (pozostalo <= 0 || slot.archiwum.empty()) return true;
    TArchiwumImg archiwum(SciezkaArchiwum(gra, slot.archiwum), TArchiwumImg::Tryb::Odczyt);
    if (!archiwum.Ver2()) return false;

    // The waiting items of each name, in list order: the first of them takes the entry.
    std::unordered_map<std::string, std::deque<std::size_t>> czekajace;
    // Items claimed by an earlier archive are no longer Czeka, so a name found in cutscene.img is
    // not taken again from gta3.img. Two items of one name are claimed by two entries of that
    // name, in list order.
    for (std::size_t i = 0; i < pliki.size(); ++i)
        if (pliki[i].zaznaczony && pliki[i].stan == TStanPliku::Czeka)
            czekajace[MaleLitery1250(pliki[i].nazwa)].push_back(i);

    const std::int64_t razem = archiwum.LiczbaWpisow();
    std::string klucz; // reused: no allocation per entry
    archiwum.Przejdz([&](const TWpisImg& w) {
        if (postep) postep({TEtap::Szukanie, slot.archiwum, w.indeks + 1, razem, w.nazwa});
        // The key is lower-cased by the same Windows-1250 rule as the map's keys, so matching
        // ignores case.
        klucz.assign(w.nazwa);
        for (char& c : klucz)
            c = MalaLitera1250(c);
        auto it = czekajace.find(klucz);
        if (it == czekajace.end() || it->second.empty()) return true;
        const std::size_t i = it->second.front();
        it->second.pop_front();
        pliki[i].stan = TStanPliku::Znaleziony;
        pliki[i].archiwum = slot.archiwum;
        TPlikWImg p = archiwum.PlikWImg(w);
        p.Archiwum = slot.archiwum;
        p.IndeksListy = static_cast<std::int32_t>(i);
        znalezione.push_back(std::move(p));
        // Only appends happen during this walk, so this archive's finds run from start to the last
        // element. With no finds, start and stop stay -1.
        if (slot.start < 0) slot.start = static_cast<std::int32_t>(znalezione.size() - 1);
        --pozostalo;
        // Returning false ends the walk once the last waiting item has been claimed.
        return pozostalo > 0;
    });
    if (slot.start >= 0) slot.stop = static_cast<std::int32_t>(znalezione.size() - 1);
    return true;
}

void WstawDoArchiwum(const fs::path& gra, const TStartStopTab& slot, const std::vector<TPlikWImg>& znalezione,
                     std::vector<TPlikDoWstawienia>& pliki, bool usunZrodla, TWynikZamiany& wynik,
                     const TFunkcjaPostepu& postep) {
    if (slot.archiwum.empty() || slot.start < 0 || slot.stop < slot.start) return;
    TArchiwumImg archiwum(SciezkaArchiwum(gra, slot.archiwum), TArchiwumImg::Tryb::OdczytZapis);
    if (!archiwum.Ver2()) return;

    const fs::path folderKopii = ZnajdzSciezke(gra, "wozo_backup");
    std::error_code ec;
    fs::create_directories(folderKopii, ec);
    // This throws before any backup or write, so a folder that cannot be created leaves the
    // archive unchanged.
    if (ec) throw BladSystemu("Nie można utworzyć folderu kopii zapasowych", folderKopii, ec);

    // Every backup is made before the archive is touched: a failing backup leaves it unchanged.
    std::vector<TZamiana> zamiany;
    std::vector<std::size_t> elementy;
    // Skipped entries get no progress call, so the last step reported can fall short of razem.
    const std::int64_t razem = slot.stop - slot.start + 1;
    for (std::int32_t k = slot.start; k <= slot.stop; ++k) {
        const TPlikWImg& p = znalezione[static_cast<std::size_t>(k)];
        auto& element = pliki.at(static_cast<std::size_t>(p.IndeksListy));
        const auto kopia = SciezkaKopii(gra, p.Nazwa);
        if (!kopia) {
            element.stan = TStanPliku::Pominiety;
            wynik.pominiete.push_back(
                {p.Nazwa, slot.archiwum,
                 "Nazwa wpisu w archiwum nie jest zwykłą nazwą pliku, więc nie można zrobić "
                 "jego kopii zapasowej; wpis pozostawiono bez zmian."});
            continue;
        }
        // kopie counts only backups actually written; an existing backup of the name is kept.
        if (archiwum.ZapiszKopie(p, *kopia)) ++wynik.kopie;
        zamiany.push_back({p, element.zrodlo});
        elementy.push_back(static_cast<std::size_t>(p.IndeksListy));
        if (postep) postep({TEtap::Wstawianie, slot.archiwum, k - slot.start + 1, razem, p.Nazwa});
    }
    if (zamiany.empty()) return;
    wynik.dopisaneBajty += archiwum.ZamienWiele(zamiany);
    // States change only after the batch returns, so if ZamienWiele throws, the items stay
    // Znaleziony.
    for (std::size_t i : elementy)
        pliki[i].stan = TStanPliku::Zamieniony;

    if (usunZrodla)
        for (const auto& z : zamiany)
            if (!fs::remove(z.zrodlo, ec) && ec)
                wynik.problemy.push_back("Nie można usunąć pliku " + SciezkaTekst(z.zrodlo) + ": " +
                                         ec.message());
}

TWynikZamiany ZamienPliki(const fs::path& gra, std::vector<TPlikDoWstawienia>& pliki,
                          const std::array<bool, kLiczbaArchiwow>& wybrane, bool usunZrodla,
                          const TFunkcjaPostepu& postep) {
    const auto start = std::chrono::steady_clock::now();
    TWynikZamiany wynik;
    wynik.sloty = SlotyArchiwow(wybrane);
    // This counter is shared by every archive's search, so once every checked item is found, the
    // remaining archives return without being opened.
    int pozostalo = 0;
    for (const auto& p : pliki)
        if (p.zaznaczony && p.stan == TStanPliku::Czeka) ++pozostalo;

    for (int s : kKolejnoscSzukania) {
        auto& slot = wynik.sloty[static_cast<std::size_t>(s)];
        if (!SzukajWArchiwum(gra, slot, pliki, wynik.znalezione, pozostalo, postep))
            wynik.bezVer2.push_back(slot.archiwum);
    }
    // No archive is opened for writing when the search found nothing.
    if (!wynik.znalezione.empty())
        for (const auto& slot : wynik.sloty)
            WstawDoArchiwum(gra, slot, wynik.znalezione, pliki, usunZrodla, wynik, postep);

    for (const auto& p : wynik.znalezione)
        if (pliki[static_cast<std::size_t>(p.IndeksListy)].stan == TStanPliku::Zamieniony)
            wynik.zamienione.push_back(p.Nazwa);
    for (std::size_t s = 0; s < wynik.sloty.size(); ++s) {
        const auto& slot = wynik.sloty[s];
        // The k >= 0 test skips slots that found nothing, whose start is -1.
        for (std::int32_t k = slot.start; k >= 0 && k <= slot.stop; ++k)
            if (pliki[static_cast<std::size_t>(wynik.znalezione[static_cast<std::size_t>(k)].IndeksListy)]
                    .stan == TStanPliku::Zamieniony)
                wynik.flagi[s] = true;
    }
    // This is reached only when nothing threw; after a Blad, waiting items stay Czeka.
    for (auto& p : pliki)
        if (p.zaznaczony && p.stan == TStanPliku::Czeka) p.stan = TStanPliku::NieZnaleziony;
    wynik.czas =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return wynik;
}

std::vector<TPlikDoWstawienia> PlikiDoPrzywrocenia(const fs::path& gra,
                                                   const std::vector<std::string>& nazwy) {
    std::vector<TPlikDoWstawienia> pliki;
    for (const auto& n : nazwy) {
        const auto kopia = SciezkaKopii(gra, n);
        std::error_code ec;
        // is_regular_file with an error code gives false on failure, so a missing or unreadable
        // backup is left out.
        if (kopia && fs::is_regular_file(*kopia, ec)) pliki.emplace_back(n, *kopia);
    }
    return pliki;
}

} // namespace woz
