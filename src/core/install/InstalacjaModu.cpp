#include "core/install/InstalacjaModu.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"
#include "core/library/RekordPoj.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

struct TPrzerwanie {};

// mod.dat must take one more record, or the archives would change with nothing to undo them.
void SprawdzHistorie(const fs::path& gra) {
    UtworzModDat(gra);
    const fs::path plik = SciezkaModDat(gra);
    const std::string dane = CzytajPlik(plik);
    if (dane.size() < kNaglowekModDat || std::string_view(dane).substr(0, 7) != kSygnaturaModDat)
        throw Blad("Nie można zainstalować modu", plik, "Plik historii jest uszkodzony (zły nagłówek).");
    if (CzytajU16(dane, 8) == 0xFFFF)
        throw Blad("Nie można zainstalować modu", plik,
                   "Historia ma już 65535 wpisów. Odinstaluj któryś mod, aby zrobić miejsce.");
}

void SprawdzZrodla(const std::vector<TPlikDoWstawienia>& pliki) {
    for (const auto& p : pliki) {
        if (!p.zaznaczony || p.stan != TStanPliku::Czeka) continue;
        std::error_code ec;
        std::ifstream f(p.zrodlo, std::ios::binary);
        if (!fs::is_regular_file(p.zrodlo, ec) || !f)
            throw Blad("Nie można odczytać pliku modu", p.zrodlo,
                       "Plik nie istnieje lub nie można go otworzyć.");
    }
}

std::array<std::uint8_t, 4> Flagi(const std::array<bool, kLiczbaArchiwow>& f) {
    std::array<std::uint8_t, 4> w{};
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        w[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i)] ? 1 : 0;
    return w;
}

// What a run stopped halfway had written, recorded like a finished installation so the history
// window can put the backups back.
void ZapiszCzesciowa(const fs::path& gra, const TZamianaModu& z, double czas) {
    std::vector<std::string> nazwy;
    std::array<bool, kLiczbaArchiwow> flagi{};
    for (const auto& p : z.pliki) {
        if (p.stan != TStanPliku::Zamieniony) continue;
        nazwy.push_back(p.nazwa);
        for (int i = 0; i < kLiczbaArchiwow; ++i)
            if (p.archiwum == kArchiwaGry[static_cast<std::size_t>(i)])
                flagi[static_cast<std::size_t>(i)] = true;
    }
    if (!nazwy.empty()) DopiszModDat(gra, z.NazwaModu, Flagi(flagi), nazwy, czas);
}

// A full disk found before the first write, not halfway through it (where even undoing may not fit):
// the backups, the journal's copies, the appended sources and mod.dat's new copy, with a margin.
void SprawdzMiejsce(const fs::path& gra, const TWynikZamiany& w,
                    const std::vector<TPlikDoWstawienia>& pliki) {
    std::uint64_t potrzeba = 1u << 20;
    for (const auto& z : w.znalezione) {
        potrzeba += 2 * static_cast<std::uint64_t>(z.RozmiarDanych);
        std::error_code ec;
        const auto n = fs::file_size(pliki[static_cast<std::size_t>(z.IndeksListy)].zrodlo, ec);
        if (!ec) potrzeba += ZaokraglijDoSektora(n) + kSektor;
    }
    for (const char* folder : {"models", "wozo_backup"}) {
        const fs::path f = ZnajdzSciezke(gra, folder);
        std::error_code ec;
        const auto s = fs::space(f, ec);
        if (ec || s.available >= potrzeba) continue; // a size that cannot be read is no refusal
        throw Blad("Nie można zainstalować modu", f,
                   "Za mało miejsca na dysku: potrzeba " + std::to_string(potrzeba / 1024 + 1) +
                       " KB, wolne " + std::to_string(s.available / 1024) +
                       " KB. Nic nie zostało zmienione.");
    }
}

} // namespace

TOdczytZainstalowanychModow WczytajZainstalowaneMody(const fs::path& gra) {
    TOdczytZainstalowanychModow w;
    if (gra.empty()) return w;
    const auto odczyt = CzytajModDat(gra);
    for (const auto& r : odczyt.rekordy)
        w.tabela.push_back({r.NazwaModu, true});
    w.niepelny = odczyt.niepelny;
    return w;
}

TZamianaModu InstalacjaInnegoModu(const fs::path& biblioteka, const TInnyMod& rekord) {
    const std::string& f = rekord.FolderModu;
    if (!CzystaNazwa(f) || NumerZFolderu(f) < 1)
        throw Blad("Nie można zainstalować modu", FolderPlikow(biblioteka, TRodzajModow::Inne),
                   "Folder modu „" + Utf8Z1250(f) + "” nie jest poprawną nazwą folderu.");
    TZamianaModu z;
    const fs::path folder = SciezkaFolderuModu(biblioteka, TRodzajModow::Inne, f);
    const TPlikiModu pliki = PlikiModu(folder);
    for (const auto* lista : {&pliki.dff, &pliki.txd})
        for (const auto& n : *lista)
            z.pliki.emplace_back(n, folder / SciezkaZ1250(n));
    if (const TTypModu* t = TypModu(rekord.TypModu)) {
        z.wszystkie = t->wszystkie;
        z.archiwa = t->archiwa;
    }
    z.NazwaModu = rekord.NazwaModu;
    return z;
}

bool CosZamieniono(const std::vector<TPlikDoWstawienia>& pliki) {
    for (const auto& p : pliki)
        if (p.stan == TStanPliku::Zamieniony) return true;
    return false;
}

TWynikZamianyModu WykonajZamianeModu(const fs::path& gra, TZamianaModu& z, double czas,
                                     const TFunkcjaPostepu& postep, const std::atomic<bool>* przerwij) {
    const auto start = std::chrono::steady_clock::now();
    if (gra.empty()) throw Blad("Nie można zmienić archiwów", {}, "Nie wskazano folderu gry.");
    TWynikZamianyModu wz;
    TWynikZamiany& w = wz.wynik;
    std::optional<TPrzebieg> przebieg;
    const TBlokada blokada = BlokadaGry(gra, "Nie można zainstalować modu");
    SprawdzHistorie(gra);
    SprawdzZrodla(z.pliki);

    // This program's own files (the history, the journal, temporary names) never become backups: an
    // entry of such a name is left alone and reported.
    for (auto& p : z.pliki)
        if (p.zaznaczony && p.stan == TStanPliku::Czeka && NazwaWlasna(p.nazwa)) {
            p.stan = TStanPliku::Pominiety;
            w.pominiete.push_back({p.nazwa, {}, "Ta nazwa należy do plików programu w wozo_backup."});
        }

    std::array<bool, kLiczbaArchiwow> wybrane = z.archiwa;
    if (z.wszystkie) wybrane = {true, true, true, true};
    w.sloty = SlotyArchiwow(wybrane);
    int pozostalo = 0;
    for (const auto& p : z.pliki)
        if (p.zaznaczony && p.stan == TStanPliku::Czeka) ++pozostalo;

    const TFunkcjaPostepu szukanie = [&](const TPostep& p) {
        if (przerwij && przerwij->load()) throw TPrzerwanie{};
        if (postep) postep(p);
    };
    try {
        for (int s : kKolejnoscSzukania) {
            auto& slot = w.sloty[static_cast<std::size_t>(s)];
            if (przerwij && przerwij->load()) throw TPrzerwanie{};
            if (!SzukajWArchiwum(gra, slot, z.pliki, w.znalezione, pozostalo, szukanie))
                w.bezVer2.push_back(slot.archiwum);
        }
    } catch (const TPrzerwanie&) {
        for (auto& p : z.pliki)
            if (p.stan == TStanPliku::Znaleziony) {
                p.stan = TStanPliku::Czeka;
                p.archiwum.clear();
            }
        wz.przerwano = true;
        w.znalezione.clear();
        return wz;
    }

    if (!w.znalezione.empty()) {
        // Every archive to be written must open for writing (not held by the game) before the
        // first of them changes.
        for (const auto& slot : w.sloty)
            if (!slot.archiwum.empty() && slot.start >= 0)
                TArchiwumImg(ZnajdzSciezke(gra, "models\\" + slot.archiwum), TArchiwumImg::Tryb::OdczytZapis);
        SprawdzMiejsce(gra, w, z.pliki);
        // The journal: every entry about to be replaced and mod.dat as they are now, so a run
        // killed halfway can be undone at the next start.
        TDziennik d;
        d.rodzaj = "mod";
        d.opis = "instalacja modu „" + Utf8Z1250(z.NazwaModu) + "”";
        std::vector<std::unique_ptr<TArchiwumImg>> archiwa;
        for (const auto& slot : w.sloty) {
            if (slot.archiwum.empty() || slot.start < 0) continue;
            archiwa.push_back(std::make_unique<TArchiwumImg>(ZnajdzSciezke(gra, "models\\" + slot.archiwum),
                                                             TArchiwumImg::Tryb::Odczyt));
            for (std::int32_t i = slot.start; i <= slot.stop; ++i) {
                const TPlikWImg& wpis = w.znalezione[static_cast<std::size_t>(i)];
                DodajWpisDoDziennika(d, gra, *archiwa.back(), wpis,
                                     CzystaNazwa(wpis.Nazwa) ? wpis.Nazwa : "");
            }
        }
        DodajPlikDoDziennika(d, gra, "wozo_backup\\mod.dat");
        przebieg.emplace(gra, std::move(d));
        try {
            for (const auto& a : archiwa)
                przebieg->ZrobKopie(*a);
            archiwa.clear();
            for (const auto& slot : w.sloty)
                WstawDoArchiwum(gra, slot, w.znalezione, z.pliki, false, w, postep);
        } catch (...) {
            archiwa.clear();
            const auto blad = std::current_exception();
            // What was written is recorded, so the history can undo it; the journal then has no more
            // to do. When nothing was written, or recording fails too, the run is undone instead.
            if (CosZamieniono(z.pliki)) {
                try {
                    ZapiszCzesciowa(gra, z, czas);
                    przebieg->Zakoncz();
                } catch (const std::exception&) {
                    for (auto& p : z.pliki)
                        if (p.stan == TStanPliku::Zamieniony) p.stan = TStanPliku::Czeka;
                    przebieg->CofnijPoBledzie(blad, "Nie można zainstalować modu");
                }
                std::rethrow_exception(blad);
            }
            przebieg->CofnijPoBledzie(blad, "Nie można zainstalować modu");
        }
    }

    for (const auto& p : w.znalezione)
        if (z.pliki[static_cast<std::size_t>(p.IndeksListy)].stan == TStanPliku::Zamieniony) {
            w.zamienione.push_back(p.Nazwa);
            for (int i = 0; i < kLiczbaArchiwow; ++i)
                if (p.Archiwum == kArchiwaGry[static_cast<std::size_t>(i)])
                    w.flagi[static_cast<std::size_t>(i)] = true;
        }
    for (auto& p : z.pliki)
        if (p.zaznaczony && p.stan == TStanPliku::Czeka) p.stan = TStanPliku::NieZnaleziony;
    try {
        if (!w.zamienione.empty()) {
            DopiszModDat(gra, z.NazwaModu, Flagi(w.flagi), w.zamienione, czas);
            wz.zapisanoHistorie = true;
        }
        if (przebieg) przebieg->Zakoncz();
    } catch (...) {
        // The history could not take the record: the archives go back as they were.
        if (!przebieg) throw;
        wz.zapisanoHistorie = false;
        for (auto& p : z.pliki)
            if (p.stan == TStanPliku::Zamieniony) p.stan = TStanPliku::Czeka;
        przebieg->CofnijPoBledzie(std::current_exception(), "Nie można zainstalować modu");
    }
    w.czas = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return wz;
}

} // namespace woz
