/*
 * Undoes recorded installations. A vehicle is restored by building a restoring installation and
 * passing it to WykonajInstalacje. An other mod is restored in several steps: its mod.dat record
 * is read and the archives are searched for the backed-up names. The found entries and mod.dat are
 * journaled, the entries are copied, and the backups are written in. The journal then takes
 * mod.dat's new content and the backups to delete before it is completed. Once the journal exists,
 * any failure undoes the run.
 */
#include "core/install/Odinstalowanie.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/install/Przebieg.h"
#include "core/install/WierszeHistorii.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace woz {

namespace fs = std::filesystem;

// The name check keeps a stale position from restoring another mod's files: on a mismatch the loop
// breaks and both fields stay default, so nothing is restored.
TPrzywrocenieModu PrzywrocenieModu(const fs::path& gra, std::size_t pozycja, const std::string& nazwaModu) {
    TPrzywrocenieModu p;
    for (const auto& r : CzytajModDat(gra).rekordy) {
        if (r.pozycja != pozycja) continue;
        if (r.NazwaModu != nazwaModu) break;
        for (int i = 0; i < kLiczbaArchiwow; ++i)
            p.archiwa[i] = r.wArchiwum[i] != 0;
        p.pliki = PlikiDoPrzywrocenia(gra, r.pliki);
        break;
    }
    return p;
}

std::vector<std::string> OdinstalujPojazdZHistorii(const fs::path& gra, const std::string& pojazd,
                                                   const TMagazynDanych& magazyn, double czas) {
    const auto w = WierszePojazdow(gra);
    int wybrany = -1;
    // When several rows carry this vehicle's name, the last one wins.
    for (std::size_t i = 0; i < w.wiersze.size(); ++i)
        if (w.wiersze[i].trzecia == pojazd) wybrany = static_cast<int>(i);
    if (wybrany < 0)
        throw Blad("Nie można odinstalować pojazdu", gra,
                   "W historii instalacji nie ma pojazdu „" + Utf8Z1250(pojazd) + "”.");
    // A row whose icon is not 0 is refused with the no-backup message before any file is touched.
    if (w.wiersze[static_cast<std::size_t>(wybrany)].ikona != 0)
        throw Blad("Nie można odinstalować pojazdu", gra,
                   "Brak kopii zapasowej pojazdu „" + Utf8Z1250(pojazd) + "” w folderze wozo_backup.");
    TInstalacja inst = PrzywrocenieWozu(gra, pojazd, magazyn);
    UzupelnijOryginalne(inst, magazyn);
    // The run's journal also drops the vehicle's history rows and deletes its backups on completion.
    return WykonajInstalacje(gra, inst, magazyn, czas);
}

TOdinstalowanieModu OdinstalujModZHistorii(const fs::path& gra, std::size_t pozycja,
                                           const TFunkcjaPostepu& postep) {
    // Without a backup folder there is no history to undo (and no folder is made for the lock).
    std::optional<TBlokada> blokada;
    std::error_code ec;
    if (fs::is_directory(ZnajdzSciezke(gra, "wozo_backup"), ec))
        blokada.emplace(ZnajdzSciezke(gra, "wozo_backup\\wozownia.lock"), "Nie można odinstalować modu");
    const auto w = WierszeModow(gra);
    const TWierszHistorii* wiersz = nullptr;
    // The positions of every other row, kept when mod.dat is rewritten at the end.
    std::vector<std::size_t> pozostale;
    for (const auto& r : w.wiersze) {
        if (r.pozycja == pozycja)
            wiersz = &r;
        else
            pozostale.push_back(r.pozycja);
    }
    if (!wiersz)
        throw Blad("Nie można odinstalować modu", SciezkaModDat(gra),
                   "W historii instalacji nie ma wpisu na pozycji " + std::to_string(pozycja) + ".");
    auto p = PrzywrocenieModu(gra, pozycja, wiersz->nazwa);
    // Checked after the record is read but before any write: a pending journal from an earlier run
    // blocks this one.
    WymagajBrakuPrzebiegu(gra, "Nie można odinstalować modu");
    // A name of the program's own files (inst.dat, mod.dat, the journal) is no backup: never put into
    // an archive, never deleted.
    std::vector<TPominietyPlik> wlasne;
    std::erase_if(p.pliki, [&](const TPlikDoWstawienia& x) {
        if (!NazwaWlasna(x.nazwa)) return false;
        wlasne.push_back(
            {x.nazwa, "", "Nazwa należy do plików programu, więc nie jest kopią zapasową; pominięto."});
        return true;
    });

    // Found first, written after the journal: the entries it puts back are known before any write.
    TOdinstalowanieModu wynik;
    TWynikZamiany& wz = wynik.wynik;
    wz.pominiete = wlasne;
    wz.sloty = SlotyArchiwow(p.archiwa);
    // Counts the ticked backups still to be found; the same counter is passed to every archive's
    // search.
    int pozostalo = 0;
    for (const auto& plik : p.pliki)
        pozostalo += plik.zaznaczony ? 1 : 0;
    for (int s : kKolejnoscSzukania)
        if (!SzukajWArchiwum(gra, wz.sloty[static_cast<std::size_t>(s)], p.pliki, wz.znalezione, pozostalo,
                             postep))
            wz.bezVer2.push_back(std::string(kArchiwaGry[static_cast<std::size_t>(s)]));
    for (auto& plik : p.pliki)
        if (plik.stan == TStanPliku::Czeka) plik.stan = TStanPliku::NieZnaleziony;

    TDziennik d;
    d.rodzaj = "odinstalowanie-modu";
    d.opis = "odinstalowanie modu „" + Utf8Z1250(wiersz->nazwa) + "”";
    std::vector<std::unique_ptr<TArchiwumImg>> archiwa;
    for (const auto& slot : wz.sloty) {
        if (slot.archiwum.empty() || slot.start < 0) continue;
        // Every archive to be written must open for writing (not held by the game) before the journal
        // is written: a refusal then leaves nothing behind.
        TArchiwumImg(ZnajdzSciezke(gra, "models\\" + slot.archiwum), TArchiwumImg::Tryb::OdczytZapis);
        archiwa.push_back(std::make_unique<TArchiwumImg>(ZnajdzSciezke(gra, "models\\" + slot.archiwum),
                                                         TArchiwumImg::Tryb::Odczyt));
        // Each found entry in the slot's range [start, stop] of znalezione is journaled with an
        // empty backup name, so DodajWpisDoDziennika gives it a copy under the journal's own name.
        for (std::int32_t i = slot.start; i <= slot.stop; ++i)
            DodajWpisDoDziennika(d, gra, *archiwa.back(), wz.znalezione[static_cast<std::size_t>(i)], "");
    }
    DodajPlikDoDziennika(d, gra, "wozo_backup\\mod.dat");
    // The constructor refuses a pending journal or a held history file, clears leftover copies and
    // saves the journal before any write.
    TPrzebieg przebieg(gra, std::move(d));
    try {
        for (const auto& a : archiwa)
            przebieg.ZrobKopie(*a);
        archiwa.clear();
        // The backups go only when the run completes, so an undone run still has them.
        for (int s = 0; s < kLiczbaArchiwow; ++s)
            WstawDoArchiwum(gra, wz.sloty[static_cast<std::size_t>(s)], wz.znalezione, p.pliki, false, wz,
                            postep);
        for (const auto& z : wz.znalezione)
            if (p.pliki[static_cast<std::size_t>(z.IndeksListy)].stan == TStanPliku::Zamieniony)
                wz.zamienione.push_back(z.Nazwa);
        // Backups put back are deleted on completion; the rest are reported as not restored and
        // stay on disk.
        std::vector<std::string> usuwane;
        for (const auto& plik : p.pliki)
            if (plik.stan == TStanPliku::Zamieniony)
                usuwane.push_back(plik.nazwa);
            else
                wynik.nieprzywrocone.push_back(plik.nazwa);
        std::vector<std::size_t> pozycje = pozostale;
        for (const auto& r : CzytajModDat(gra).rekordy)
            if (std::find(pozostale.begin(), pozostale.end(), r.pozycja) == pozostale.end())
                pozycje.push_back(r.pozycja);
        // mod.dat's new content and the deletions go into the journal as one record; Zakoncz then
        // writes mod.dat and removes those backups.
        przebieg.ZapisyGotowe({{"wozo_backup\\mod.dat", TrescModDat(gra, pozycje, usuwane)}}, usuwane);
        przebieg.Zakoncz();
        // The file list with its final states is handed back only when the run completed.
        wynik.pliki = std::move(p.pliki);
    } catch (...) {
        archiwa.clear();
        // Puts the journaled entries and mod.dat back and rethrows the original error, or a
        // combined one when undoing fails too.
        przebieg.CofnijPoBledzie(std::current_exception(), "Nie można odinstalować modu");
    }
    return wynik;
}

} // namespace woz
