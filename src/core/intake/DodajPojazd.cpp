#include "core/intake/DodajPojazd.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/intake/SzukajPlikow.h"

#include <algorithm>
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

    lista.clear();
    if (SzukajPlikow(folder, "*readme*.*", lista) > 0) d.readme = lista.front();

    lista.clear();
    SzukajPlikow(folder, "*.bmp", lista);
    SzukajPlikow(folder, "*.jpg", lista);
    for (auto& p : lista)
        d.zrzuty.push_back({std::move(p), true});

    lista.clear();
    SzukajPlikow(folder, "*.txt", lista);
    for (const auto& t : lista) {
        SzukajWpisow(d.NazwaGTA, t, d.wpisy);
        if (!d.wpisy.Puste()) {
            d.plikWpisow = t;
            break;
        }
    }
    return d;
}

int NumerNowegoRekordu(const fs::path& biblioteka, int liczbaRekordow) {
    if (liczbaRekordow >= kMaksRekordow)
        throw Blad("Nie można dodać pojazdu", FolderPliki(biblioteka),
                   "Biblioteka ma już 999 modów pojazdów, a więcej się nie zmieści. Usuń któryś mod, aby "
                   "dodać nowy.");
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

TWynikDodania DodajPojazd(const fs::path& biblioteka, int liczbaRekordow, const TFolderPojazdu& dane) {
    TNowyPojazd n = NowyPojazd(dane);
    if (n.NazwaModu.empty()) throw Blad("Nie można dodać pojazdu", {}, "Podaj nazwę modu.");
    // The model and texture files are named after the replaced vehicle (as the record holds it).
    const std::string gta = n.NazwaGTA.substr(0, 14);
    if ((!n.plikDFF.empty() || !n.plikTXD.empty()) && !NazwaPlikuDozwolona(gta))
        throw Blad("Nie można dodać pojazdu", n.plikDFF.empty() ? n.plikTXD : n.plikDFF,
                   "Nazwa zastępowanego pojazdu „" + Utf8Z1250(gta) + "” nie może być nazwą pliku.");
    const int numer = NumerNowegoRekordu(biblioteka, liczbaRekordow);
    return UtworzRekordPoj(biblioteka, numer - 1, n);
}

} // namespace woz
