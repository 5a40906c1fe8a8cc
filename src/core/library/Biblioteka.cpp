#include "core/library/Biblioteka.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

std::string Komunikat(const std::string& co, const fs::path& p, const std::error_code& ec) {
    return co + ": " + SciezkaTekst(p) + " (" + ec.message() + ")";
}

bool KoncowkaDat(const fs::path& p) {
    std::string n = NazwaW1250(p);
    return n.size() >= 4 && RowneBezWielkosciAscii(std::string_view(n).substr(n.size() - 4), ".dat");
}

std::optional<std::string> CzytajPoczatek(const fs::path& p, std::size_t rozmiar) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::string b(rozmiar, '\0');
    f.read(b.data(), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<std::size_t>(f.gcount()));
    return b;
}

namespace {

// A file we cannot read is skipped like a foreign one.
std::optional<TRekordPoj> CzytajJesliRekord(const fs::path& p) {
    const auto b = CzytajPoczatek(p, kRozmiarRekorduPoj);
    return b ? RekordPojZBajtow(*b) : std::nullopt;
}

} // namespace

TOdczytBiblioteki WczytajRekordyPoj(const fs::path& biblioteka) {
    TOdczytBiblioteki w;
    fs::path pliki = FolderPliki(biblioteka);
    std::error_code ec;
    if (!fs::is_directory(pliki, ec)) return w;
    for (fs::directory_iterator it(pliki, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2) || !KoncowkaDat(it->path())) continue;
        if (auto r = CzytajJesliRekord(it->path()))
            w.rekordy.push_back({NumerZNazwyPliku(NazwaW1250(it->path())), it->path(), *r});
        else
            w.pominiete.push_back(it->path());
    }
    return w;
}

TWynikDodania UtworzRekordPoj(const fs::path& biblioteka, int liczbaRekordow, const TNowyPojazd& n) {
    TWynikDodania w;
    w.numer = liczbaRekordow + 1;
    if (w.numer > kMaksRekordow)
        throw Blad("Nie można dodać pojazdu", FolderPliki(biblioteka),
                   "Biblioteka ma już 999 modów pojazdów, a więcej się nie zmieści. Usuń któryś mod, aby "
                   "dodać nowy.");
    w.plikRekordu = SciezkaRekorduPoj(biblioteka, w.numer);
    std::error_code ec;

    TRekordPoj& r = w.rekord;
    r.NazwaModu = n.NazwaModu.substr(0, 30);
    r.NazwaGTA = n.NazwaGTA.substr(0, 14);
    r.FolderModu = FolderModuDla(w.numer, n.NazwaModu);
    fs::path folder = FolderPliki(biblioteka) / SciezkaZ1250(r.FolderModu);
    fs::create_directories(folder / "Inne", ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu modu", folder / "Inne", ec);

    KopiujPlikiPojazdu(n, folder, r, w.nieskopiowane);
    r.WpisIDE = n.WpisIDE;
    r.WpisCFG = n.WpisCFG;
    r.WpisCC = n.WpisCC;
    r.WpisCM = n.WpisCM;
    // A file that already holds this number is not listed (damaged or foreign). It is kept beside
    // the new record under another name instead of being overwritten.
    if (fs::exists(w.plikRekordu, ec)) {
        const fs::path odlozony = WolnaNazwaObok(w.plikRekordu);
        fs::rename(w.plikRekordu, odlozony, ec);
        if (ec) throw BladSystemu("Nie można odłożyć istniejącego pliku", w.plikRekordu, ec);
        w.odlozony = odlozony;
    }
    ZapiszAtomowo(w.plikRekordu, BajtyRekorduPoj(r));
    return w;
}

fs::path WolnaNazwaObok(const fs::path& p) {
    std::error_code ec;
    fs::path wolna;
    for (int i = 1; wolna.empty() || fs::exists(fs::symlink_status(wolna, ec)); ++i) {
        wolna = p;
        wolna += i == 1 ? std::string(".bak") : ".bak" + std::to_string(i);
    }
    return wolna;
}

void KopiujPlikiPojazdu(const TNowyPojazd& n, const fs::path& folder, TRekordPoj& r,
                        std::vector<std::string>& nieskopiowane) {
    auto kopiuj = [&](const fs::path& z, const fs::path& c) {
        std::error_code e;
        fs::copy_file(z, c, fs::copy_options::overwrite_existing, e);
        if (e) nieskopiowane.push_back(Komunikat("Nie skopiowano pliku", z, e));
    };
    const std::string gta(r.NazwaGTA);
    if (!n.plikDFF.empty()) {
        r.JestDFF = 1;
        kopiuj(n.plikDFF, folder / SciezkaZ1250(gta + ".dff"));
    }
    if (!n.plikTXD.empty()) {
        r.JestTXD = 1;
        kopiuj(n.plikTXD, folder / SciezkaZ1250(gta + ".TXD"));
    }
    if (!n.readme.empty()) kopiuj(n.readme, folder / "ReadMe.txt");
    int licznik = 0;
    for (const auto& z : n.zrzuty) {
        if (licznik == 255) break; // the count is one byte
        ++licznik;
        // Path pieces keep the source's own spelling, also outside the code page.
        fs::path cel = folder / ("scr_" + std::to_string(licznik));
        cel += z.extension();
        kopiuj(z, cel);
    }
    r.IloscZrzutow = static_cast<std::uint8_t>(licznik);
    int k = 0;
    for (const auto& p : n.inne) {
        fs::path cel = folder / "Inne" / (std::to_string(++k) + "_");
        cel += p.filename();
        kopiuj(p, cel);
    }
}

std::vector<std::string> PrzeniesPliki(const fs::path& zrodlo, const fs::path& cel, bool kopiuj) {
    std::vector<std::string> problemy;
    std::error_code ec;
    std::vector<fs::path> pliki;
    for (fs::directory_iterator it(zrodlo, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code e;
        if (!it->is_directory(e)) pliki.push_back(it->path());
    }
    for (const auto& p : pliki) {
        std::error_code e;
        if (kopiuj) {
            fs::path c = cel / p.filename();
            // A rename within one disk moves the file whole; across disks copy, then delete.
            fs::rename(p, c, e);
            if (!e) continue;
            e.clear();
            fs::copy_file(p, c, fs::copy_options::overwrite_existing, e);
            if (e) {
                problemy.push_back(Komunikat("Nie przeniesiono pliku", p, e));
                continue; // the source stays
            }
        }
        fs::remove(p, e);
        if (e) problemy.push_back(Komunikat("Nie usunięto pliku", p, e));
    }
    fs::remove(zrodlo, ec); // fails harmlessly while the folder still holds something
    return problemy;
}

namespace {

// A whole record file, with whatever follows the record; empty when it cannot be read, which counts
// as no record.
std::optional<std::string> CzytajRekord(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return std::nullopt;
    return b;
}

// Moves the mod folder stary to nowy. The whole folder is renamed when it can be; otherwise files
// are moved one by one (the subfolders first), and on any failure what was moved goes back. Returns
// false when the mod's files are still (all) in stary.
bool PrzeniesFolderModu(const fs::path& stary, const fs::path& nowy, const std::vector<fs::path>& podfoldery,
                        std::vector<std::string>& problemy) {
    std::error_code ec;
    auto utworz = [&] {
        for (const auto& f : podfoldery.empty() ? std::vector<fs::path>{fs::path()} : podfoldery) {
            fs::create_directories(nowy / f, ec);
            if (ec) {
                problemy.push_back(Komunikat("Nie można utworzyć folderu", nowy / f, ec));
                return false;
            }
        }
        return true;
    };
    if (!fs::exists(stary, ec)) return utworz();
    if (!fs::exists(nowy, ec)) {
        fs::rename(stary, nowy, ec);
        if (!ec) return true;
        ec.clear();
    }
    if (!utworz()) return false;
    std::vector<std::string> p;
    for (const auto& f : podfoldery)
        for (auto& m : PrzeniesPliki(stary / f, nowy / f, true))
            p.push_back(std::move(m));
    for (auto& m : PrzeniesPliki(stary, nowy, true))
        p.push_back(std::move(m));
    if (p.empty()) return true;
    // Put back what moved, so that the record still finds all its files under its old folder.
    for (const auto& f : podfoldery) {
        fs::create_directories(stary / f, ec);
        PrzeniesPliki(nowy / f, stary / f, true);
    }
    fs::create_directories(stary, ec);
    PrzeniesPliki(nowy, stary, true);
    problemy.insert(problemy.end(), p.begin(), p.end());
    return false;
}

int NajwyzszyRekord(const fs::path& biblioteka) {
    int najwyzszy = -1;
    for (const auto& p : WczytajRekordyPoj(biblioteka).rekordy)
        najwyzszy = std::max(najwyzszy, p.numer);
    return najwyzszy;
}

} // namespace

TWynikUsuniecia UsunRekord(const TRodzajRekordow& rodzaj, int numer) {
    TWynikUsuniecia w;
    const fs::path plikS = rodzaj.plik(numer);
    std::error_code ec;
    if (!fs::is_regular_file(plikS, ec))
        throw Blad("Nie można usunąć modu", plikS, "Plik modu nie istnieje.");
    const auto bajty = CzytajRekord(plikS);
    const auto folder = bajty ? rodzaj.folderModu(*bajty) : std::nullopt;
    // A file without the signature is not ours: it is never changed, moved or deleted.
    if (!folder) throw Blad("Nie można usunąć modu", plikS, rodzaj.nieRekord);

    // Only a folder that names this record may go with it: a damaged FolderModu must not take
    // another mod's files (or anything outside the library) along.
    if (CzystaNazwa(*folder) && NumerZFolderu(*folder) == numer) {
        const fs::path f = rodzaj.folder(*folder);
        for (const auto& pod : rodzaj.podfoldery)
            for (auto& p : PrzeniesPliki(f / pod, {}, false))
                w.problemy.push_back(p);
        for (auto& p : PrzeniesPliki(f, {}, false))
            w.problemy.push_back(p);
    } else if (!folder->empty()) {
        w.problemy.push_back("Folder modu „" + Utf8Z1250(*folder) + "” nie pasuje do numeru " +
                             NumerRekordu(numer) + " i nie został usunięty.");
    }
    fs::remove(plikS, ec);
    if (ec) throw BladSystemu("Nie można usunąć pliku modu", plikS, ec);

    // The highest-numbered record takes the freed number. It is looked up on disk rather than
    // assumed to be N, so a gap in the numbering never strands a mod's files.
    const int ostatni = rodzaj.najwyzszyNumer();
    if (ostatni <= numer) return w;
    const fs::path plikL = rodzaj.plik(ostatni);
    const auto bajtyL = CzytajRekord(plikL);
    const auto stary = bajtyL ? rodzaj.folderModu(*bajtyL) : std::nullopt;
    if (!stary) return w;
    if (!CzystaNazwa(*stary) || NumerZFolderu(*stary) != ostatni) {
        w.problemy.push_back("Mod " + NumerRekordu(ostatni) +
                             " ma niepoprawny folder i nie został przenumerowany.");
        return w;
    }
    const std::string nowy = NumerRekordu(numer) + stary->substr(3);
    if (!PrzeniesFolderModu(rodzaj.folder(*stary), rodzaj.folderPlikow / SciezkaZ1250(nowy),
                            rodzaj.podfoldery, w.problemy)) {
        // The record keeps its number and its folder; only a gap remains.
        w.problemy.push_back("Mod " + NumerRekordu(ostatni) + " zachował swój numer.");
        return w;
    }
    // The renumbered record is written under its new name first; only then does the old file go.
    ZapiszAtomowo(plikS, rodzaj.zNowymFolderem(*bajtyL, nowy));
    fs::remove(plikL, ec);
    if (ec) w.problemy.push_back(Komunikat("Nie usunięto pliku", plikL, ec));
    w.przenumerowany = ostatni;
    return w;
}

TWynikUsuniecia UsunPojazd(const fs::path& biblioteka, int numer) {
    TRodzajRekordow rodzaj;
    rodzaj.folderPlikow = FolderPliki(biblioteka);
    rodzaj.folder = [&biblioteka](std::string_view f) { return FolderPojazdu(biblioteka, f); };
    rodzaj.podfoldery = {"Inne"};
    rodzaj.plik = [&biblioteka](int n) { return SciezkaRekorduPoj(biblioteka, n); };
    UstawUkladRekordu<TRekordPoj>(rodzaj, RekordPojZBajtow, BajtyRekorduPoj, kRozmiarRekorduPoj);
    rodzaj.najwyzszyNumer = [&biblioteka] { return NajwyzszyRekord(biblioteka); };
    rodzaj.nieRekord = "Plik nie jest plikiem modu pojazdu Wozowni.";
    return UsunRekord(rodzaj, numer);
}

} // namespace woz
