#include "core/intake/DodajPojazd.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/img/ArchiwumImg.h"
#include "core/intake/SzukajPlikow.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "core/library/RekordPoj.h"
#include "platform/WpisyFolderu.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// The folder's own name, also for "D:\Mody\Infernus GT\" and ".".
std::string NazwaFolderu(const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec) p = folder;
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
    return NazwaW1250(p);
}

// Up to the first dot, in capitals: "infernus.dff" gives INFERNUS.
std::string NazwaPojazduZPliku(const fs::path& plik) {
    std::string n = NazwaW1250(plik);
    return WielkieLitery1250(n.substr(0, n.find('.')));
}

// A name Windows can create: also no character it reserves ('?' stands for one outside the code page).
bool NazwaPlikuDozwolona(std::string_view n) {
    return CzystaNazwa(n) && n.find_first_of("<>\"|?*") == std::string_view::npos;
}

} // namespace

TFolderPojazdu WczytajFolderPojazdu(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw Blad("Nie można wczytać modu", folder, "Folder nie istnieje.");
    TFolderPojazdu d;
    d.NazwaPoj = NazwaFolderu(folder);
    d.pominiete = PominieteWFolderze(folder);

    std::vector<fs::path> lista;
    const std::size_t ileDFF = SzukajPlikow(folder, "*.dff", lista);
    SzukajPlikow(folder, "*.txd", lista);
    if (lista.empty()) return d;
    d.NazwaGTA = NazwaPojazduZPliku(lista.front());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const bool dff = i < ileDFF;
        fs::path& pierwszy = dff ? d.plikDFF : d.plikTXD;
        if (i == 0 || i == ileDFF)
            pierwszy = lista[i];
        else
            d.inne.push_back({lista[i], true});
    }

    d.readme = ZnajdzReadme(folder);
    for (auto& p : PlikiZrzutow(folder))
        d.zrzuty.push_back({std::move(p), true});
    d.plikWpisow = SzukajWpisowWFolderze(d.NazwaGTA, folder, d.wpisy);
    return d;
}

void SprawdzRozmiarDoArchiwum(const fs::path& plik, const std::string& operacja) {
    std::error_code ec;
    const std::uintmax_t rozmiar = fs::file_size(plik, ec);
    if (ec) return; // the copy that follows reports a file that cannot be read
    constexpr std::uintmax_t kMaks = kMaksSektorowWpisu * 2048;
    if (rozmiar > kMaks)
        throw Blad(operacja, plik,
                   "Plik ma " + std::to_string(rozmiar >> 20) + " MB, a wpis archiwum IMG mieści najwyżej " +
                       std::to_string(kMaksSektorowWpisu) + " sektorów po 2048 bajtów (" +
                       std::to_string(kMaks >> 20) + " MB). Takiego modu nie da się zainstalować.");
}

void ReadmeW1250(const fs::path& skopiowany, std::vector<std::string>& uwagi) {
    std::error_code ec;
    if (!fs::is_regular_file(skopiowany, ec)) return; // not taken, or its copy already reported
    try {
        const std::string bajty = CzytajPlik(skopiowany);
        const std::string tekst = TekstW1250(bajty);
        if (tekst != bajty) ZapiszAtomowo(skopiowany, tekst);
    } catch (const std::exception& e) {
        uwagi.push_back("Plik ReadMe.txt pozostał w swoim kodowaniu: " + std::string(e.what()));
    }
}

int NumerNowegoRekordu(const fs::path& biblioteka, int liczbaRekordow) {
    return NumerNowegoRekordu(RodzajPojazdow(biblioteka), liczbaRekordow);
}

TNowyPojazd NowyPojazd(const TFolderPojazdu& d) {
    TNowyPojazd n;
    n.NazwaModu = d.NazwaPoj.substr(0, 30);
    n.NazwaGTA = WielkieLitery1250(d.NazwaGTA);
    n.plikDFF = d.plikDFF;
    n.plikTXD = d.plikTXD;
    n.readme = d.readme;
    for (const auto& z : d.zrzuty)
        if (z.zaznaczony) n.zrzuty.push_back(z.sciezka);
    for (const auto& p : d.inne)
        if (p.zaznaczony) n.inne.push_back(p.sciezka);
    n.WpisIDE = d.wpisy.WpisIDE;
    n.WpisCFG = d.wpisy.WpisCFG;
    n.WpisCC = d.wpisy.WpisCC;
    n.WpisCM = d.wpisy.WpisCM;
    n.rozpakowane = d.rozpakowane;
    return n;
}

bool FolderTymczasowyDodawania(std::string_view nazwa) {
    return nazwa.size() > kPrefiksDodawanego.size() &&
           nazwa.substr(0, kPrefiksDodawanego.size()) == kPrefiksDodawanego;
}

bool PojazdMaCoInstalowac(const TNowyPojazd& n) {
    const auto niePusty = [](const std::string& w) {
        return w.find_first_not_of(" \t\r\n") != std::string::npos;
    };
    return !n.plikDFF.empty() || !n.plikTXD.empty() || niePusty(n.WpisIDE) || niePusty(n.WpisCFG) ||
           niePusty(n.WpisCC) || niePusty(n.WpisCM);
}

TWynikDodania DodajPojazd(const fs::path& biblioteka, int liczbaRekordow, const TFolderPojazdu& dane) {
    TNowyPojazd n = NowyPojazd(dane);
    if (n.NazwaModu.empty()) throw Blad("Nie można dodać pojazdu", {}, "Podaj nazwę modu.");
    if (!PojazdMaCoInstalowac(n))
        throw Blad("Nie można dodać pojazdu", {},
                   "Mod nie ma ani modelu, ani tekstury, ani wpisu do plików gry, więc nie byłoby czego "
                   "instalować.");
    // The model and texture files are named after the replaced vehicle (as the record holds it).
    const std::string gta = n.NazwaGTA.substr(0, 14);
    if ((!n.plikDFF.empty() || !n.plikTXD.empty()) && !NazwaPlikuDozwolona(gta))
        throw Blad("Nie można dodać pojazdu", n.plikDFF.empty() ? n.plikTXD : n.plikDFF,
                   "Nazwa zastępowanego pojazdu „" + Utf8Z1250(gta) + "” nie może być nazwą pliku.");
    for (const auto& p : {n.plikDFF, n.plikTXD})
        if (!p.empty()) SprawdzRozmiarDoArchiwum(p, "Nie można dodać pojazdu");
    // The number is taken and the mod put in place under the lock: a second copy adding at the same
    // time would take the same number.
    const TRodzajRekordow rodzaj = RodzajPojazdow(biblioteka);
    WymagajMiejsca(rodzaj, std::max(liczbaRekordow, 0) + 1); // refused before the lock makes any folder
    const TBlokada blokada = BlokadaBiblioteki(biblioteka, rodzaj.dodawanie);
    TWynikDodania w = UtworzPojazd(biblioteka, NumerNowegoRekordu(rodzaj, liczbaRekordow), n);
    if (!n.readme.empty())
        ReadmeW1250(SciezkaFolderuModu(biblioteka, TRodzajModow::Pojazdy, w.rekord.FolderModu) / "ReadMe.txt",
                    w.nieskopiowane);
    return w;
}

namespace {

// Whether a name in Pliki or PlikiInne, as the system gives it, is an add's temporary folder. The
// prefix is compared first: a full library holds a thousand mod folders of each kind.
bool NazwaTymczasowegoFolderu(TNazwaWpisu nazwa) {
    return NazwaZaczynaSieOd(nazwa, kPrefiksDodawanego) &&
           FolderTymczasowyDodawania(NazwaSystemowaW1250(nazwa));
}

// One kind's temporary folders put in place or removed; the library's lock is held. `wczytaj` reads
// the kind's records.
template <class W>
void DokonczDodania(const fs::path& biblioteka, const fs::path& pliki, const W& wczytaj,
                    std::vector<std::string>& w) {
    std::error_code ec;
    if (!fs::is_directory(pliki, ec)) return;
    std::vector<fs::path> tymczasowe;
    PrzejrzyjFolder(pliki, [&](const TWpisFolderu& wpis) {
        if (wpis.rodzaj == TRodzajWpisu::Folder && NazwaTymczasowegoFolderu(wpis.nazwa))
            tymczasowe.push_back(pliki / fs::path(wpis.nazwa));
    });
    if (tymczasowe.empty()) return;
    const auto rekordy = wczytaj(biblioteka).rekordy;
    for (const auto& t : tymczasowe) {
        const std::string nazwa = NazwaW1250(t).substr(kPrefiksDodawanego.size());
        const fs::path docelowy = pliki / SciezkaZ1250(nazwa);
        std::error_code e;
        // Killed between writing the record and the rename: the record names the folder, so it is put
        // in place.
        const bool maRekord = std::any_of(rekordy.begin(), rekordy.end(),
                                          [&](const auto& r) { return r.rekord.FolderModu == nazwa; });
        if (maRekord && !fs::exists(docelowy, e)) {
            fs::rename(t, docelowy, e);
            if (!e) continue;
        }
        fs::remove_all(t, e);
        if (e) w.push_back("Nie usunięto folderu tymczasowego " + SciezkaTekst(t) + " (" + e.message() + ")");
    }
}

// Takes the lock for DokonczDodania: nothing while another running copy holds it (it is adding or
// deleting, so its folders are not leftovers; the next start looks again).
std::optional<TBlokada> BlokadaPorzadkow(const fs::path& biblioteka) {
    return ProbujBlokadeBiblioteki(biblioteka, "Nie można uporządkować biblioteki");
}

// A kind's records read as `wczytaj(podfolder)` reads them, after DokonczDodania on its folder. The
// folder is listed once for both: only where that listing shows a temporary folder is the lock taken,
// the folder looked at again under it and the records read once more.
template <class W, class C>
auto PoDodaniach(const fs::path& biblioteka, TRodzajModow rodzaj, const W& wczytaj,
                 const C& wczytajBiblioteke) {
    bool tymczasowy = false;
    auto odczyt =
        wczytaj([&](TNazwaWpisu nazwa) { tymczasowy = tymczasowy || NazwaTymczasowegoFolderu(nazwa); });
    if (!tymczasowy) return odczyt;
    std::vector<std::string> problemy;
    try {
        if (const auto blokada = BlokadaPorzadkow(biblioteka))
            DokonczDodania(biblioteka, FolderPlikow(biblioteka, rodzaj), wczytajBiblioteke, problemy);
    } catch (const std::exception& e) {
        // The lock file could not be made: told, and the next start tries again.
        problemy.push_back(e.what());
    }
    odczyt = wczytaj({});
    odczyt.problemy = std::move(problemy);
    return odczyt;
}

} // namespace

std::vector<std::string> UsunNiedokonczoneDodania(const fs::path& biblioteka) {
    std::vector<std::string> w;
    if (biblioteka.empty()) return w;
    const auto blokada = BlokadaPorzadkow(biblioteka);
    if (!blokada) return w;
    // Both kinds of mod add through such a folder: the vehicles in Pliki, the other mods in PlikiInne.
    DokonczDodania(biblioteka, FolderPlikow(biblioteka, TRodzajModow::Pojazdy), WczytajRekordyPoj, w);
    DokonczDodania(biblioteka, FolderPlikow(biblioteka, TRodzajModow::Inne), WczytajInneMody, w);
    return w;
}

TOdczytBiblioteki WczytajRekordyPojPoDodaniach(const fs::path& biblioteka) {
    if (biblioteka.empty()) return WczytajRekordyPoj(biblioteka);
    return PoDodaniach(
        biblioteka, TRodzajModow::Pojazdy,
        [&](const std::function<void(TNazwaWpisu)>& podfolder) {
            return WczytajRekordy<TRekordPoj>(FolderPlikow(biblioteka, TRodzajModow::Pojazdy),
                                              RekordPojZBajtow, kRozmiarRekorduPoj, podfolder);
        },
        WczytajRekordyPoj);
}

TOdczytInnychModow WczytajInneModyPoDodaniach(const fs::path& biblioteka) {
    if (biblioteka.empty()) return WczytajInneMody(biblioteka);
    return PoDodaniach(
        biblioteka, TRodzajModow::Inne,
        [&](const std::function<void(TNazwaWpisu)>& podfolder) {
            return WczytajRekordy<TInnyMod>(FolderPlikow(biblioteka, TRodzajModow::Inne), InnyModZBajtow,
                                            kRozmiarInnegoModu, podfolder);
        },
        WczytajInneMody);
}

} // namespace woz
