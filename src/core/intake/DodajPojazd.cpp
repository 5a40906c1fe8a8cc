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

namespace {
void WymagajMiejscaNaRekord(const fs::path& biblioteka, int liczbaRekordow) {
    if (liczbaRekordow >= kMaksRekordow)
        throw Blad("Nie można dodać pojazdu", FolderPliki(biblioteka),
                   "Biblioteka ma już 999 modów pojazdów, a więcej się nie zmieści. Usuń któryś mod, aby "
                   "dodać nowy.");
}
} // namespace

int NumerNowegoRekordu(const fs::path& biblioteka, int liczbaRekordow) {
    WymagajMiejscaNaRekord(biblioteka, liczbaRekordow);
    std::vector<bool> zajety(kMaksRekordow + 1, false);
    for (const auto& r : WczytajRekordyPoj(biblioteka).rekordy)
        if (r.numer >= 1 && r.numer <= kMaksRekordow) zajety[static_cast<std::size_t>(r.numer)] = true;
    const int nastepny = std::max(liczbaRekordow, 0) + 1;
    if (!zajety[static_cast<std::size_t>(nastepny)]) return nastepny;
    for (int n = 1; n <= kMaksRekordow; ++n)
        if (!zajety[static_cast<std::size_t>(n)]) return n;
    throw Blad("Nie można dodać pojazdu", FolderPliki(biblioteka), "Wszystkie numery modów są zajęte.");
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
    TWynikDodania w;
    // The number is taken and the mod put in place under the lock: a second copy adding at the same
    // time would take the same number.
    WymagajMiejscaNaRekord(biblioteka, liczbaRekordow); // refused before the lock makes any folder
    const TBlokada blokada = BlokadaBiblioteki(biblioteka, "Nie można dodać pojazdu");
    w.numer = NumerNowegoRekordu(biblioteka, liczbaRekordow);
    w.plikRekordu = SciezkaRekorduPoj(biblioteka, w.numer);
    TRekordPoj& r = w.rekord;
    r.NazwaModu = n.NazwaModu.substr(0, 30);
    r.NazwaGTA = gta;
    r.FolderModu = FolderModuDla(w.numer, n.NazwaModu);
    r.WpisIDE = n.WpisIDE;
    r.WpisCFG = n.WpisCFG;
    r.WpisCC = n.WpisCC;
    r.WpisCM = n.WpisCM;

    // The files are copied into a folder of a name no mod can have, renamed into place only once the
    // record is written: a run killed halfway leaves no mod folder without its record.
    const fs::path pliki = FolderPliki(biblioteka);
    const fs::path docelowy = pliki / SciezkaZ1250(r.FolderModu);
    const fs::path folder = pliki / SciezkaZ1250(std::string(kPrefiksDodawanego) + r.FolderModu);
    std::error_code ec;
    // What a killed earlier add left under this name must not mix with the new mod's files.
    fs::remove_all(folder, ec);
    if (ec) throw BladSystemu("Nie można usunąć pozostałości przerwanego dodawania", folder, ec);
    fs::create_directories(folder / "Inne", ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu modu", folder / "Inne", ec);

    try {
        KopiujPlikiPojazdu(n, folder, r, w.nieskopiowane);
        if (!n.readme.empty()) ReadmeW1250(folder / "ReadMe.txt", w.nieskopiowane);
        // A folder of the new mod's name that no listed record owns is kept aside, never mixed with it.
        const bool jestFolder = fs::exists(docelowy, ec);
        if (ec) throw BladSystemu("Nie można sprawdzić folderu modu", docelowy, ec);
        if (jestFolder) {
            const fs::path obok = WolnaNazwaObok(docelowy);
            fs::rename(docelowy, obok, ec);
            if (ec) throw BladSystemu("Nie można odłożyć istniejącego folderu", docelowy, ec);
            w.nieskopiowane.push_back("Folder " + SciezkaTekst(docelowy) +
                                      " nie należał do żadnego modu z listy; odłożono go jako " +
                                      SciezkaTekst(obok));
        }
        // A file that already holds this number is no listed record (NumerNowegoRekordu passes over
        // those): damaged or foreign. It is kept beside the new record under another name.
        const bool zajety = fs::exists(w.plikRekordu, ec);
        if (ec) throw BladSystemu("Nie można sprawdzić pliku modu", w.plikRekordu, ec);
        if (zajety) {
            const fs::path odlozony = WolnaNazwaObok(w.plikRekordu);
            fs::rename(w.plikRekordu, odlozony, ec);
            if (ec) throw BladSystemu("Nie można odłożyć istniejącego pliku", w.plikRekordu, ec);
            w.odlozony = odlozony;
        }
        ZapiszAtomowo(w.plikRekordu, BajtyRekorduPoj(r));
    } catch (...) {
        // Until the record is written nothing of the mod may stay half copied: its folder goes (should
        // that fail too, the next start removes it, by its name).
        std::error_code e;
        fs::remove_all(folder, e);
        throw;
    }
    fs::rename(folder, docelowy, ec);
    if (ec) throw BladSystemu("Nie można przenieść folderu modu na miejsce", docelowy, ec);
    return w;
}

std::vector<std::string> UsunNiedokonczoneDodania(const fs::path& biblioteka) {
    std::vector<std::string> w;
    if (biblioteka.empty()) return w;
    std::optional<TBlokada> blokada;
    try {
        blokada.emplace(biblioteka / ".wozownia.lock", "Nie można uporządkować biblioteki");
        // (the same lock BlokadaBiblioteki takes)
    } catch (const Blad&) {
        // Another copy is adding or deleting right now: its folders are not leftovers. The next
        // start looks again.
        return w;
    }
    // Both kinds of mod add through such a folder: the vehicles in Pliki, the other mods in PlikiInne.
    const auto sprzatnij = [&](const fs::path& pliki, const auto& wczytaj) {
        std::error_code ec;
        if (!fs::is_directory(pliki, ec)) return;
        std::vector<fs::path> tymczasowe;
        for (fs::directory_iterator it(pliki, ec), k; !ec && it != k; it.increment(ec)) {
            std::error_code e;
            if (it->is_directory(e) && !it->is_symlink(e) &&
                FolderTymczasowyDodawania(NazwaW1250(it->path())))
                tymczasowe.push_back(it->path());
        }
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
            if (e)
                w.push_back("Nie usunięto folderu tymczasowego " + SciezkaTekst(t) + " (" + e.message() +
                            ")");
        }
    };
    sprzatnij(FolderPliki(biblioteka), WczytajRekordyPoj);
    sprzatnij(FolderPlikiInne(biblioteka), WczytajInneMody);
    return w;
}

} // namespace woz
