#include "core/intake/DodajMod.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/intake/SzukajPlikow.h"
#include "core/library/Biblioteka.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace woz {

namespace fs = std::filesystem;

namespace {

std::vector<TPlikDoWyboru> Znalezione(const fs::path& folder, std::initializer_list<const char*> maski) {
    std::vector<fs::path> lista;
    for (const char* m : maski)
        SzukajPlikow(folder, m, lista);
    std::vector<TPlikDoWyboru> w;
    for (auto& p : lista)
        w.push_back({std::move(p), true});
    return w;
}

// The ticked files grouped by name ignoring case (the fold RowneBezWielkosci compares with), each
// name converted once: a group of two or more holds duplicates, its first in list order the one kept.
struct TGrupyNazw {
    std::vector<std::string> nazwy;                                    // Windows-1250, per file
    std::unordered_map<std::string, std::vector<std::size_t>> wgNazwy; // ticked files, in list order
};

TGrupyNazw GrupujNazwy(const std::vector<TPlikDoWyboru>& lista) {
    TGrupyNazw g;
    g.nazwy.reserve(lista.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        g.nazwy.push_back(NazwaW1250(lista[i].sciezka));
        if (lista[i].zaznaczony) g.wgNazwy[MaleLitery1250(g.nazwy.back())].push_back(i);
    }
    return g;
}

// Of several files with one name only the first found stays ticked.
void OdznaczPowtorzone(std::vector<TPlikDoWyboru>& lista) {
    const TGrupyNazw g = GrupujNazwy(lista);
    for (const auto& [nazwa, pliki] : g.wgNazwy)
        for (std::size_t k = 1; k < pliki.size(); ++k)
            lista[pliki[k]].zaznaczony = false;
}

std::string Sciezka1250(const fs::path& p) {
    std::string s = Cp1250ZUtf8(SciezkaTekst(p));
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// The short paths of one clashing name, then the empty line. Short paths are lower case, but two
// files whose short paths would read the same (dup.dff and DUP.DFF in one folder, on a system that
// tells them apart) are shown as spelled, so the report names each file.
void DopiszSciezkiGrupy(std::vector<std::string>& raport, const std::vector<fs::path>& grupa,
                        const std::string& n) {
    std::vector<std::string> krotkie, pelne;
    for (const auto& p : grupa) {
        pelne.push_back(Sciezka1250(p));
        krotkie.push_back(SkrocSciezke(pelne.back(), n));
    }
    std::unordered_map<std::string, int> ile;
    for (const auto& k : krotkie)
        ++ile[k];
    for (std::size_t k = 0; k < krotkie.size(); ++k) {
        const bool takaSama = ile[krotkie[k]] > 1;
        // The short form is the path's tail in lower case, as many bytes long as the spelled tail.
        const std::size_t ogon = krotkie[k].size() - 4;
        raport.push_back(takaSama && ogon <= pelne[k].size()
                             ? "...\\" + pelne[k].substr(pelne[k].size() - ogon)
                             : krotkie[k]);
    }
    raport.emplace_back();
}

void SprawdzListe(std::vector<TPlikDoWyboru>& lista, std::vector<std::string>& raport) {
    if (lista.size() < 2) return;
    const TGrupyNazw g = GrupujNazwy(lista);
    // Reported in the order of each name's first file, that file first.
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (!lista[i].zaznaczony) continue;
        const auto& pliki = g.wgNazwy.at(MaleLitery1250(g.nazwy[i]));
        if (pliki.size() < 2 || pliki.front() != i) continue;
        const std::string& n = g.nazwy[i];
        raport.push_back(n + ":");
        std::vector<fs::path> grupa = {lista[i].sciezka};
        for (std::size_t k = 1; k < pliki.size(); ++k) {
            grupa.push_back(lista[pliki[k]].sciezka);
            lista[pliki[k]].zaznaczony = false;
        }
        DopiszSciezkiGrupy(raport, grupa, n);
    }
}

} // namespace

TFolderModu WczytajFolderModu(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Blad("Nie można przeszukać folderu", folder, "Folder nie istnieje.");
    TFolderModu d;
    fs::path f = folder;
    if (f.filename().empty()) f = f.parent_path(); // a trailing separator
    d.NazwaModu = NazwaW1250(f);
    d.pominiete = PominieteWFolderze(folder);
    d.dff = Znalezione(folder, {"*.dff"});
    d.txd = Znalezione(folder, {"*.txd"});
    d.readme = ZnajdzReadme(folder);
    for (auto& p : PlikiZrzutow(folder))
        d.zrzuty.push_back({std::move(p), true});
    OdznaczPowtorzone(d.dff);
    OdznaczPowtorzone(d.txd);
    return d;
}

std::string SkrocSciezke(const std::string& sciezka, const std::string& nazwa) {
    std::string s = MaleLitery1250(sciezka);
    std::string szukana(1, '\\'); // appended: GCC 12 warns of a false overflow in "\\" + a temporary
    szukana += MaleLitery1250(nazwa);
    for (;;) {
        const std::size_t ukosnik = s.find('\\');
        const std::size_t gdzie = s.find(szukana);
        if (ukosnik == std::string::npos || gdzie == std::string::npos || ukosnik >= gdzie) break;
        s.erase(0, ukosnik + 1);
    }
    return "...\\" + s;
}

std::vector<std::string> SprawdzPowtorzenia(std::vector<TPlikDoWyboru>& dff,
                                            std::vector<TPlikDoWyboru>& txd) {
    std::vector<std::string> raport;
    SprawdzListe(dff, raport);
    SprawdzListe(txd, raport);
    return raport;
}

std::string TekstPowtorzen(const std::vector<std::string>& raport) {
    std::string t = "Przynajmniej jeden z plików do dodania się powtarza\n\n";
    for (const auto& l : raport)
        t += Utf8Z1250(l) + "\n";
    t += "\nPliki txd i dff o tej samej nazwie można dodać do programu tylko w różnych mod-ach";
    return t;
}

TWynikDodaniaModu DodajInnyMod(const fs::path& biblioteka, int liczbaModow, TFolderModu& d, int typ) {
    const auto raport = SprawdzPowtorzenia(d.dff, d.txd);
    if (!raport.empty()) throw Blad("Nie można dodać modu", {}, TekstPowtorzen(raport));
    if (d.NazwaModu.empty()) throw Blad("Nie można dodać modu", {}, "Mod musi mieć nazwę.");
    if (!TypModu(typ)) throw Blad("Nie można dodać modu", {}, "Wybierz typ modu.");
    if (d.dff.empty() && d.txd.empty())
        throw Blad("Nie można dodać modu", {}, "W folderze nie ma plików .dff ani .txd.");
    for (const auto* lista : {&d.dff, &d.txd})
        for (const auto& p : *lista)
            if (p.zaznaczony) SprawdzRozmiarDoArchiwum(p.sciezka, "Nie można dodać modu");
    // The number is taken and the mod put in place under the lock (see DodajPojazd).
    const TBlokada blokada = BlokadaBiblioteki(biblioteka, "Nie można dodać modu");
    const int numer = NumerNowegoModu(biblioteka, liczbaModow);
    TNowyInnyMod n;
    n.NazwaModu = d.NazwaModu.substr(0, 30);
    n.TypModu = typ;
    for (const auto& p : d.dff)
        if (p.zaznaczony) {
            n.pliki.push_back(p.sciezka);
            ++n.IloscDFF;
        }
    for (const auto& p : d.txd)
        if (p.zaznaczony) {
            n.pliki.push_back(p.sciezka);
            ++n.IloscTXD;
        }
    n.readme = d.readme;
    for (const auto& z : d.zrzuty)
        if (z.zaznaczony) n.zrzuty.push_back(z.sciezka);
    n.rozpakowane = d.rozpakowane;
    TWynikDodaniaModu w = UtworzInnyMod(biblioteka, numer, n);
    if (!n.readme.empty())
        ReadmeW1250(SciezkaFolderuModu(biblioteka, TRodzajModow::Inne, w.rekord.FolderModu) / "ReadMe.txt",
                    w.nieskopiowane);
    return w;
}

} // namespace woz
