/*
 * Builds a read-only health report of a game folder, then offers one repair: putting stock data
 * lines back for a vehicle. SprawdzGre appends findings in a fixed order: the archives, unreadable
 * data files, vehicles whose lines differ from stock, history rows without backups, backups no row
 * owns, and finally one entry per recorded other mod. The two histories (inst.dat after the
 * duplicate rule, and mod.dat) are read once and used three times: to explain changed lines, to
 * find missing backups, and to mark which backup files are owned. PrzywrocWpisyStock writes only
 * under the game lock and only when no interrupted run's journal is pending.
 */
#include "core/install/SprawdzenieGry.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Liczebniki.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Magazyn.h"
#include "core/img/RaportArchiwum.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// The four data files compared per vehicle; the index into this array is also the index into the
// lines cache in SprawdzGre.
constexpr std::array<TPlikDanych, 4> kPliki = {TPlikDanych::VehIde, TPlikDanych::HandlCfg,
                                               TPlikDanych::Carcols, TPlikDanych::Carmods};

// Below 1 MiB it rounds up to whole KB, so 1536 bytes gives "2 KB" and 0 gives "0 KB". Above that
// it rounds to the nearest tenth of a MB with a Polish decimal comma: 1572864 bytes gives
// (15728640 + 524288) >> 20 = 15, shown as "1,5 MB".
std::string Rozmiar(std::uint64_t b) {
    if (b < (1u << 20)) return std::to_string((b + 1023) / 1024) + " KB";
    const std::uint64_t dziesiate = (b * 10 + (1u << 19)) >> 20;
    return std::to_string(dziesiate / 10) + "," + std::to_string(dziesiate % 10) + " MB";
}

// Strips trailing dots and spaces from an error reason so it can sit inside parentheses in the
// middle of a sentence.
std::string BezKropki(std::string s) {
    while (!s.empty() && (s.back() == '.' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Trailing spaces, tabs and carriage returns are dropped so a line differing only in line ending
// or padding does not count as changed.
std::string Przytnij(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// Joins at most `ile` names; the rest are only counted. With 8 names and the default 6 this yields
// six names and " i jeszcze 2".
std::string Lista(const std::vector<std::string>& nazwy, std::size_t ile = 6) {
    std::string w;
    for (std::size_t i = 0; i < nazwy.size() && i < ile; ++i)
        w += (i ? ", " : "") + nazwy[i];
    if (nazwy.size() > ile) w += " i jeszcze " + std::to_string(nazwy.size() - ile);
    return w;
}

std::string ListaPlikow(const std::vector<TPlikDanych>& pliki) {
    std::vector<std::string> n;
    for (auto p : pliki)
        n.emplace_back(NazwaPlikuGry(p));
    return Lista(n);
}

// The checks run in order and stop at the first that applies. Missing file, unopenable, not
// version 2, damaged, and out of order are problems, and later checks rely on the earlier ones
// passing. Out-of-order data is both a problem and a rebuild candidate. Dead space alone only
// suggests a rebuild and is not a problem.
TUstalenie UstalenieArchiwum(const fs::path& gra, std::string_view nazwa) {
    TUstalenie u;
    u.rodzaj = TRodzajUstalenia::Archiwum;
    u.przedmiot = std::string(nazwa);
    u.archiwum = ZnajdzSciezke(gra, "models\\" + std::string(nazwa));
    std::error_code ec;
    if (!fs::is_regular_file(u.archiwum, ec)) {
        u.problem = true;
        u.opis = "Brak archiwum models\\" + std::string(nazwa) +
                 ", więc gra nie wczyta modeli, które powinny w nim leżeć.";
        return u;
    }
    TRaportArchiwum r;
    try {
        r = RaportArchiwum(u.archiwum);
    } catch (const Blad& b) {
        u.problem = true;
        u.opis = "Archiwum nie daje się otworzyć (" + BezKropki(b.Powod()) +
                 "), więc nie da się sprawdzić, czy gra wczyta je poprawnie.";
        return u;
    }
    if (!r.ver2) {
        u.problem = true;
        u.opis = "To nie jest archiwum IMG w wersji 2, więc gra go nie wczyta, a Wozownia go nie zmieni.";
    } else if (!r.usterka.empty()) {
        u.problem = true;
        u.opis = "Archiwum jest uszkodzone (" + BezKropki(r.usterka) +
                 "), więc gra może się przy nim wysypać, a Wozownia go nie zmieni.";
    } else if (r.wpisyNieWKolejnosci > 0) {
        u.problem = true;
        u.przebudowa = true;
        u.opis = std::to_string(r.wpisyNieWKolejnosci) + " z " +
                 Policz(r.liczbaWpisow, "wpisu", "wpisów", "wpisów") + " " +
                 Odmiana(r.wpisyNieWKolejnosci, "ma", "mają", "ma") +
                 " dane poza kolejnością katalogu (martwe miejsce: " + Rozmiar(r.martweMiejsce) +
                 "), więc gra może wczytać nieaktualne dane sąsiednich wpisów, dopóki archiwum nie zostanie "
                 "przebudowane.";
    } else if (r.martweMiejsce > 0) {
        u.przebudowa = true;
        u.opis = "Martwe miejsce zajmuje " + Rozmiar(r.martweMiejsce) +
                 "; gra działa poprawnie, a przebudowa tylko zmniejszy plik.";
    } else {
        u.opis = "Archiwum jest w porządku: " + std::to_string(r.liczbaWpisow) +
                 " wpisów, bez martwego miejsca, dane w kolejności katalogu.";
    }
    return u;
}

// Names that CzystaNazwa rejects count as having no backup and are never looked up. A file-system
// error also yields false.
bool MaKopie(const fs::path& kopie, const std::string& nazwa) {
    if (!CzystaNazwa(nazwa)) return false;
    std::error_code ec;
    return fs::is_regular_file(ZnajdzSciezke(kopie, nazwa), ec);
}

} // namespace

// Only findings flagged as problems count, so explained vehicle lines, other-mod entries and
// healthy archives are left out.
int TRaportGry::Problemy() const {
    return static_cast<int>(
        std::count_if(ustalenia.begin(), ustalenia.end(), [](const auto& u) { return u.problem; }));
}

TRaportGry SprawdzGre(const fs::path& gra, const TMagazynDanych& magazyn) {
    std::error_code ec;
    // The only throw here; every later failure becomes a finding or is treated as absent.
    if (!fs::is_directory(gra, ec)) throw Blad("Nie można sprawdzić gry", gra, "Folder gry nie istnieje.");
    TRaportGry raport;
    auto& wynik = raport.ustalenia;

    for (auto nazwa : kArchiwaGry)
        wynik.push_back(UstalenieArchiwum(gra, nazwa));

    // The game's data files, read once each.
    std::array<std::optional<std::vector<std::string>>, 4> linie;
    for (std::size_t i = 0; i < kPliki.size(); ++i) {
        const std::string nazwa(NazwaPlikuGry(kPliki[i]));
        try {
            // A file that fails to read leaves its slot empty, so the vehicle loop below skips
            // that file instead of reporting every vehicle as changed.
            linie[i] = WczytajLinie(ZnajdzSciezke(gra, "data\\" + nazwa));
        } catch (const Blad& b) {
            TUstalenie u;
            u.rodzaj = TRodzajUstalenia::PlikDanych;
            u.problem = true;
            u.przedmiot = "data\\" + nazwa;
            u.opis = "Nie można odczytać pliku (" + BezKropki(b.Powod()) +
                     "), więc gra się nie uruchomi, a jego wpisów nie da się sprawdzić.";
            wynik.push_back(u);
        }
    }

    const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
    // The duplicate rule is applied in memory only; unlike the history window, this check never
    // rewrites inst.dat.
    const auto historiaPoj = ZasadaDuplikatow(CzytajInstDat(SciezkaInstDat(gra)).rekordy);
    std::map<std::string, std::string> modPojazdu; // vehicle (lower case) -> mod name
    for (const auto& r : historiaPoj)
        modPojazdu[MaleLitery1250(r.NazwaGTA)] = r.NazwaModu;

    for (const auto& poj : magazyn.Pojazdy()) {
        const std::string& nazwa = poj.Ide.NazwaModelu;
        TUstalenie u;
        u.pojazd = nazwa;
        for (std::size_t i = 0; i < kPliki.size(); ++i) {
            if (!linie[i]) continue;
            // A missing line (n < 0) compares as an empty string. A vehicle absent both from the
            // game file and from the store therefore matches and is not reported.
            const int n = ZnajdzWpis(*linie[i], kPliki[i], KluczWpisu(magazyn, kPliki[i], nazwa));
            const std::string wGrze =
                n < 0 ? std::string() : Przytnij((*linie[i])[static_cast<std::size_t>(n)]);
            const std::string stock = Przytnij(WpisOryginalny(magazyn, NazwaPlikuOrg(kPliki[i]), nazwa));
            if (wGrze != stock) u.pliki.push_back(kPliki[i]);
        }
        // Vehicles whose lines all match stock produce no finding at all.
        if (u.pliki.empty()) continue;
        u.przedmiot = Utf8Z1250(nazwa);
        auto it = modPojazdu.find(MaleLitery1250(nazwa));
        if (it != modPojazdu.end()) {
            u.rodzaj = TRodzajUstalenia::WpisWyjasniony;
            u.opis = "Wpisy w " + ListaPlikow(u.pliki) +
                     " różnią się od oryginału, bo zainstalowany jest mod „" + Utf8Z1250(it->second) +
                     "”; jego odinstalowanie przywróci oryginał.";
        } else {
            u.rodzaj = TRodzajUstalenia::WpisNiewyjasniony;
            u.problem = true;
            u.opis =
                "Wpisy w " + ListaPlikow(u.pliki) +
                " różnią się od oryginału, choć historia nie zna takiej instalacji, więc gra używa danych "
                "zmienionych poza Wozownią, których odinstalowanie nie cofnie.";
        }
        wynik.push_back(u);
    }

    // History rows and the backups they own.
    std::set<std::string> wlasne; // lower case
    for (const auto& r : historiaPoj) {
        const std::string poj = MaleLitery1250(r.NazwaGTA);
        wlasne.insert(poj + ".dff");
        wlasne.insert(poj + ".txd");
        // Both names are marked owned even when only one backup exists, and either backup is
        // enough to skip the finding. This is the same rule that makes a vehicle row uninstallable
        // in the history window.
        if (MaKopie(kopie, poj + ".dff") || MaKopie(kopie, poj + ".txd")) continue;
        TUstalenie u;
        u.rodzaj = TRodzajUstalenia::BrakKopii;
        u.problem = true;
        u.przedmiot = "historia pojazdów: " + Utf8Z1250(r.NazwaModu) + " (" + Utf8Z1250(poj) + ")";
        u.opis = "Brak kopii zapasowych " + Utf8Z1250(poj) + ".dff i " + Utf8Z1250(poj) +
                 ".txd, więc odinstalowanie nie przywróci oryginalnego modelu ani tekstur tego pojazdu.";
        wynik.push_back(u);
    }
    const auto historiaModow = CzytajModDat(gra).rekordy;
    for (const auto& r : historiaModow) {
        std::vector<std::string> brak;
        for (const auto& p : r.pliki) {
            // Each mod file is marked owned whether or not its backup exists, so a missing backup
            // is never also reported as an orphan.
            wlasne.insert(MaleLitery1250(p));
            if (!MaKopie(kopie, p)) brak.push_back(Utf8Z1250(p));
        }
        if (brak.empty()) continue;
        TUstalenie u;
        u.rodzaj = TRodzajUstalenia::BrakKopii;
        u.problem = true;
        u.przedmiot = "historia modów: " + Utf8Z1250(r.NazwaModu);
        u.opis = "Brak kopii zapasowych " + Lista(brak) +
                 ", więc odinstalowanie tego modu nie przywróci tych wpisów archiwów.";
        wynik.push_back(u);
    }

    std::vector<std::string> sieroty;
    // A missing or unreadable backup folder sets ec on construction, and the loop then adds no
    // orphans.
    for (auto it = fs::directory_iterator(kopie, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string n = NazwaW1250(it->path());
        const std::string m = MaleLitery1250(n);
        // The program's own files (histories, journal, lock) and temporary files are not backups.
        if (NazwaWlasna(n) || n.empty() || n[0] == '.' || !it->is_regular_file(ec)) continue;
        // Matching is done in lower case, so a backup spelled with different letter case from its
        // history row still counts as owned.
        if (!wlasne.count(m)) sieroty.push_back(n);
    }
    // Directory order is unspecified, so orphans are sorted case-insensitively to give a stable
    // report.
    std::sort(sieroty.begin(), sieroty.end(),
              [](const auto& a, const auto& b) { return MaleLitery1250(a) < MaleLitery1250(b); });
    for (const auto& n : sieroty) {
        TUstalenie u;
        u.rodzaj = TRodzajUstalenia::KopiaBezWlasciciela;
        u.problem = true;
        u.przedmiot = "wozo_backup\\" + Utf8Z1250(n);
        u.opis =
            "Żaden wiersz historii nie odwołuje się do tej kopii, więc Wozownia jej nie użyje, a zajmuje ona "
            "tylko miejsce na dysku.";
        wynik.push_back(u);
    }

    // Informational only (problem stays false); mods with no recorded files get no entry.
    for (const auto& r : historiaModow) {
        if (r.pliki.empty()) continue;
        std::vector<std::string> archiwa, nazwy;
        for (int i = 0; i < kLiczbaArchiwow; ++i)
            if (r.wArchiwum[static_cast<std::size_t>(i)])
                archiwa.emplace_back(kArchiwaGry[static_cast<std::size_t>(i)]);
        for (const auto& p : r.pliki)
            nazwy.push_back(Utf8Z1250(p));
        TUstalenie u;
        u.rodzaj = TRodzajUstalenia::WpisModu;
        u.przedmiot = "mod „" + Utf8Z1250(r.NazwaModu) + "”";
        u.opis = "Mod zastąpił " +
                 Policz(static_cast<std::int64_t>(r.pliki.size()), "wpis", "wpisy", "wpisów") + " w " +
                 (archiwa.empty() ? std::string("archiwach") : Lista(archiwa)) + " (" + Lista(nazwy) +
                 "), a gra używa ich, dopóki mod nie zostanie odinstalowany.";
        wynik.push_back(u);
    }
    return raport;
}

// The lock is taken before the journal check, so no run can start between the check and the
// writes.
std::vector<TPlikDanych> PrzywrocWpisyStock(const fs::path& gra, std::string_view pojazd,
                                            const std::vector<TPlikDanych>& pliki,
                                            const TMagazynDanych& magazyn) {
    // Undoing a pending run later would put its own old lines back over these.
    const TBlokada blokada = BlokadaGry(gra, "Nie można przywrócić oryginalnych wpisów");
    WymagajBrakuPrzebiegu(gra, "Nie można przywrócić oryginalnych wpisów");
    std::vector<TPlikDanych> zmienione;
    for (auto p : pliki) {
        const std::string stock = WpisOryginalny(magazyn, NazwaPlikuOrg(p), pojazd);
        // ZapiszWpisWGrze returns a non-empty result when it replaced or removed the line, and
        // only then is the file reported as changed.
        if (!ZapiszWpisWGrze(gra, NazwaPlikuGry(p), pojazd, stock, magazyn).empty()) zmienione.push_back(p);
    }
    return zmienione;
}

} // namespace woz
