#include "core/library/Biblioteka.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "platform/PoczatkiPlikow.h"
#include "platform/Utrwalenie.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Moves a file or folder at p beside it (WolnaNazwaObok); returns the name it went to.
fs::path Odloz(const fs::path& p, const char* co) {
    const fs::path obok = WolnaNazwaObok(p);
    std::error_code ec;
    fs::rename(p, obok, ec);
    if (ec) throw BladSystemu(std::string("Nie można odłożyć istniejącego ") + co, p, ec);
    return obok;
}

// Whether p lies inside `folder` (an empty folder holds nothing), by the paths' own parts.
bool WFolderze(const fs::path& p, const fs::path& folder) {
    if (folder.empty()) return false;
    const fs::path wzgledna = p.lexically_normal().lexically_relative(folder.lexically_normal());
    return !wzgledna.empty() && *wzgledna.begin() != ".." && *wzgledna.begin() != ".";
}

// Whether a name (in Windows-1250) ends in ".dat", in any case.
bool KoncowkaDat(std::string_view nazwa1250) {
    return nazwa1250.size() >= 4 && RowneBezWielkosciAscii(nazwa1250.substr(nazwa1250.size() - 4), ".dat");
}

} // namespace

std::string Komunikat(const std::string& co, const fs::path& p, const std::error_code& ec) {
    return co + ": " + SciezkaTekst(p) + " (" + ec.message() + ")";
}

void PrzejrzyjPlikiRekordow(
    const fs::path& folder, std::size_t rozmiar,
    const std::function<void(const fs::path&, int numer, std::optional<std::string_view>)>& f,
    const std::function<void(TNazwaWpisu)>& podfolder) {
    // Each name is made in Windows-1250 once, for both the ending and the number; the numbers of the
    // names taken wait here for their files' bytes, which come in the same order.
    std::vector<int> numery;
    std::size_t nastepny = 0;
    CzytajPoczatkiPlikow(
        folder, rozmiar,
        [&](const fs::path& n) {
            const std::string nazwa = NazwaW1250(n);
            if (!KoncowkaDat(nazwa)) return false;
            numery.push_back(NumerZNazwyPliku(nazwa));
            return true;
        },
        [&](const fs::path& p, std::optional<std::string_view> bajty) { f(p, numery[nastepny++], bajty); },
        TOdczytPoczatkow::Najszybszy, podfolder);
}

fs::path PlikRekordu(const fs::path& folderPlikow, int numer) {
    return ZnajdzSciezke(folderPlikow, NumerRekordu(numer) + ".dat");
}

TOdczytBiblioteki WczytajRekordyPoj(const fs::path& biblioteka) {
    return WczytajRekordy<TRekordPoj>(FolderPlikow(biblioteka, TRodzajModow::Pojazdy), RekordPojZBajtow,
                                      kRozmiarRekorduPoj);
}

void WymagajMiejsca(const TRodzajRekordow& rodzaj, int numer) {
    if (numer < 1 || numer > kMaksRekordow) throw Blad(rodzaj.dodawanie, rodzaj.folderPlikow, rodzaj.pelna);
}

int NumerNowegoRekordu(const TRodzajRekordow& rodzaj, int liczbaRekordow) {
    const int nastepny = std::max(liczbaRekordow, 0) + 1;
    WymagajMiejsca(rodzaj, nastepny);
    std::vector<bool> zajety(kMaksRekordow + 1, false);
    for (const int n : rodzaj.numery())
        if (n >= 1 && n <= kMaksRekordow) zajety[static_cast<std::size_t>(n)] = true;
    if (!zajety[static_cast<std::size_t>(nastepny)]) return nastepny;
    for (int n = 1; n <= kMaksRekordow; ++n)
        if (!zajety[static_cast<std::size_t>(n)]) return n;
    throw Blad(rodzaj.dodawanie, rodzaj.folderPlikow, "Wszystkie numery modów są zajęte.");
}

void WymagajFolderuNumeru(const std::string& operacja, const fs::path& plik, const std::string& f,
                          int numer) {
    if (!CzystaNazwa(f) || NumerZFolderu(f) != numer)
        throw Blad(operacja, plik,
                   "Folder modu „" + Utf8Z1250(f) + "” nie pasuje do numeru " + NumerRekordu(numer) + ".");
}

TDodanyRekord DodajRekord(const TRodzajRekordow& rodzaj, const TNowyRekord& n) {
    WymagajMiejsca(rodzaj, n.numer);
    TDodanyRekord w;
    w.numer = n.numer;
    w.plikRekordu = rodzaj.plik(n.numer);
    const fs::path docelowy = rodzaj.folderPlikow / SciezkaZ1250(n.FolderModu);
    const fs::path folder =
        rodzaj.folderPlikow / SciezkaZ1250(std::string(kPrefiksDodawanego) + n.FolderModu);
    std::error_code ec;
    // Only a folder of the new mod's name (a damaged record's, an older add's) is moved aside below; a
    // file or link there refuses the add. One that cannot be looked at is reported: taken for missing,
    // the final rename onto it would fail only once the record is written.
    const auto stan = fs::symlink_status(docelowy, ec);
    if (ec && stan.type() != fs::file_type::not_found)
        throw BladSystemu("Nie można sprawdzić folderu modu", docelowy, ec);
    if (fs::exists(stan) && !fs::is_directory(stan))
        throw BladSystemu("Nie można utworzyć folderu modu", docelowy,
                          std::make_error_code(std::errc::not_a_directory));
    // A leftover of an add of this very name, killed before it could clean up: never part of a mod.
    // (Under a file where a folder should be there is none; making the folder then says why.)
    fs::remove_all(folder, ec);
    if (ec && ec != std::errc::not_a_directory)
        throw BladSystemu("Nie można usunąć pozostałości przerwanego dodawania", folder, ec);
    for (const auto& pod :
         rodzaj.podfoldery.empty() ? std::vector<fs::path>{fs::path()} : rodzaj.podfoldery) {
        fs::create_directories(folder / pod, ec);
        if (ec || !fs::is_directory(folder / pod, ec))
            throw BladSystemu("Nie można utworzyć folderu modu", folder / pod,
                              ec ? ec : std::make_error_code(std::errc::not_a_directory));
    }
    try {
        n.kopiuj(folder, w.nieskopiowane);
        // The files reach the disk before the record that says they are there: one flush for all.
        UtrwalFolder(folder, rodzaj.dodawanie);
        if (fs::is_directory(stan))
            w.nieskopiowane.push_back("Folder " + SciezkaTekst(docelowy) +
                                      " nie należał do żadnego modu z listy; odłożono go jako " +
                                      SciezkaTekst(Odloz(docelowy, "folderu")));
        // A file that already holds this number is no listed record (the number is a free one):
        // damaged or foreign. It is kept beside the new record under another name.
        const bool zajety = fs::exists(w.plikRekordu, ec);
        if (ec) throw BladSystemu("Nie można sprawdzić pliku modu", w.plikRekordu, ec);
        if (zajety) w.odlozony = Odloz(w.plikRekordu, "pliku");
        ZapiszAtomowo(w.plikRekordu, n.bajty());
    } catch (...) {
        // Should this fail too, the next start removes the folder, by its name (UsunNiedokonczoneDodania).
        std::error_code e;
        fs::remove_all(folder, e);
        throw;
    }
    // Should the rename fail, the record is written: the next start puts the folder in place.
    fs::rename(folder, docelowy, ec);
    if (ec) throw BladSystemu("Nie można przenieść folderu modu na miejsce", docelowy, ec);
    return w;
}

TWynikDodania UtworzPojazd(const fs::path& biblioteka, int numer, const TNowyPojazd& n) {
    const TRodzajRekordow rodzaj = RodzajPojazdow(biblioteka);
    WymagajMiejsca(rodzaj, numer);
    TWynikDodania w;
    TRekordPoj& r = w.rekord;
    r.NazwaModu = n.NazwaModu.substr(0, 30);
    r.NazwaGTA = n.NazwaGTA.substr(0, 14);
    r.FolderModu = FolderModuDla(numer, n.NazwaModu);
    r.WpisIDE = n.WpisIDE;
    r.WpisCFG = n.WpisCFG;
    r.WpisCC = n.WpisCC;
    r.WpisCM = n.WpisCM;
    TNowyRekord nowy;
    nowy.numer = numer;
    nowy.FolderModu = r.FolderModu;
    nowy.kopiuj = [&](const fs::path& folder, std::vector<std::string>& uwagi) {
        KopiujPlikiPojazdu(n, folder, r, uwagi);
    };
    nowy.bajty = [&] { return BajtyRekorduPoj(r); };
    static_cast<TDodanyRekord&>(w) = DodajRekord(rodzaj, nowy);
    return w;
}

TWynikDodania UtworzRekordPoj(const fs::path& biblioteka, int liczbaRekordow, const TNowyPojazd& n) {
    return UtworzPojazd(biblioteka, liczbaRekordow + 1, n);
}

fs::path WolnaNazwaObok(const fs::path& p) {
    std::error_code ec; // a name that cannot be looked at is taken: the rename into it then says why
    fs::path wolna;
    for (int i = 1; wolna.empty() || fs::exists(fs::symlink_status(wolna, ec)); ++i) {
        wolna = p;
        wolna += i == 1 ? std::string(".bak") : ".bak" + std::to_string(i);
    }
    return wolna;
}

bool KopiujPlik(const fs::path& z, const fs::path& c, std::vector<std::string>& problemy,
                const fs::path& rozpakowane) {
    std::error_code e; // a file that cannot be looked at is tried: the copy then says why
    const auto stan = fs::symlink_status(z, e);
    if (fs::exists(stan) && !fs::is_regular_file(stan)) {
        problemy.push_back("Nie skopiowano pliku: " + SciezkaTekst(z) +
                           " (to nie zwykły plik, tylko dowiązanie albo plik specjalny)");
        return false;
    }
    if (fs::is_regular_file(stan) && WFolderze(z, rozpakowane)) {
        // A name already at `cel` goes first: copying over it would write into whatever it names.
        e.clear();
        fs::remove(c, e);
        if (!e) fs::create_hard_link(z, c, e);
        if (!e) return true;
        // Another disk, or one without second names (FAT): copied as any other file.
    }
    e.clear();
    fs::copy_file(z, c, fs::copy_options::overwrite_existing, e);
    if (!e) return true;
    problemy.push_back(Komunikat("Nie skopiowano pliku", z, e));
    // A copy cut short (a full disk) must not stay as a mod's file; there may be none to remove.
    fs::remove(c, e);
    return false;
}

void KopiujPlikiPojazdu(const TNowyPojazd& n, const fs::path& folder, TRekordPoj& r,
                        std::vector<std::string>& nieskopiowane) {
    auto kopiuj = [&](const fs::path& z, const fs::path& c) {
        KopiujPlik(z, c, nieskopiowane, n.rozpakowane);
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
    // A missing folder has nothing to move; one that cannot be listed is reported.
    if (ec && ec != std::errc::no_such_file_or_directory)
        problemy.push_back(Komunikat("Nie można odczytać folderu", zrodlo, ec));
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
    std::error_code e;
    fs::remove(zrodlo, e); // fails harmlessly while the folder still holds something
    return problemy;
}

namespace {

// A whole record file, with whatever follows the record; empty when it cannot be read, which counts
// as no record.
std::optional<std::string> CzytajRekord(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::string b = CzytajStrumien(f);
    if (f.bad()) return std::nullopt;
    return b;
}

// Moves the mod folder stary to nowy. The whole folder is renamed when it can be; otherwise files
// are moved one by one (the subfolders first), and on any failure what was moved goes back. Returns
// true when the mod's files are all in nowy; false when the move failed, its files then back in
// stary, except any that could not be put back (they stay in nowy, each named in problemy).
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
    const bool jestStary = fs::exists(stary, ec);
    if (ec) {
        // Taken for missing, the mod would be renumbered onto an empty folder, its files left behind.
        problemy.push_back(Komunikat("Nie można sprawdzić folderu modu", stary, ec));
        return false;
    }
    if (!jestStary) return utworz();
    if (!fs::exists(nowy, ec)) {
        fs::rename(stary, nowy, ec);
        if (!ec) return true;
    }
    // Not renamed whole (the target exists, cannot be looked at, or another disk): file by file.
    ec.clear();
    if (!utworz()) return false;
    std::vector<std::string> p;
    for (const auto& f : podfoldery)
        for (auto& m : PrzeniesPliki(stary / f, nowy / f, true))
            p.push_back(std::move(m));
    for (auto& m : PrzeniesPliki(stary, nowy, true))
        p.push_back(std::move(m));
    if (p.empty()) return true;
    // Put back what moved, so that the record still finds all its files under its old folder. What
    // cannot be put back is named, so the user can find the file.
    auto cofnij = [&](const fs::path& f) {
        fs::create_directories(stary / f, ec);
        if (ec) p.push_back(Komunikat("Nie można odtworzyć folderu", stary / f, ec));
        for (auto& m : PrzeniesPliki(nowy / f, stary / f, true))
            p.push_back("Nie przywrócono pliku do folderu modu: " + m);
    };
    for (const auto& f : podfoldery)
        cofnij(f);
    cofnij({});
    problemy.insert(problemy.end(), p.begin(), p.end());
    return false;
}

// A deletion with renumbering is planned whole, written into a journal beside the records, and then
// carried out phase by phase, the journal rewritten after each one. A run killed at any point leaves
// the journal, and the next run repeats the phase it names: every phase can be repeated safely.
constexpr const char* kDziennikUsuwania = "usuwanie.woz";
constexpr const char* kNaglowekDziennika = "WOZOWNIA USUWANIE 1";

struct TPlanUsuniecia {
    // Next to do: 0 delete the folder, 1 the record, 2 move the last mod's folder, 3 write its record
    // under the freed number, 4 remove its old record and the journal.
    int faza = 0;
    int numer = 0;           // the deleted record
    std::string folder;      // its folder, only when it names the record (else empty: nothing is deleted)
    int ostatni = 0;         // the record taking the freed number, or 0
    std::string stary, nowy; // its folder now and under the freed number
};

fs::path SciezkaDziennika(const TRodzajRekordow& rodzaj) {
    return rodzaj.folderPlikow / kDziennikUsuwania;
}

void Krok(const TRodzajRekordow& rodzaj, int& krok) {
    if (rodzaj.poKroku) rodzaj.poKroku(krok);
    ++krok;
}

void ZapiszPlan(const TRodzajRekordow& rodzaj, const TPlanUsuniecia& p, int& krok) {
    ZapiszAtomowo(SciezkaDziennika(rodzaj),
                  ZlaczLinie({kNaglowekDziennika, std::to_string(p.faza), std::to_string(p.numer), p.folder,
                              std::to_string(p.ostatni), p.stary, p.nowy}));
    Krok(rodzaj, krok);
}

int Liczba(const std::string& s) {
    if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(s);
}

// The plan of a journal; nothing when it is not one of ours (then it is never acted on).
std::optional<TPlanUsuniecia> CzytajPlan(const fs::path& dziennik) {
    const auto l = WczytajLinie(dziennik);
    if (l.size() != 7 || l[0] != kNaglowekDziennika) return std::nullopt;
    TPlanUsuniecia p;
    p.faza = Liczba(l[1]);
    p.numer = Liczba(l[2]);
    p.folder = l[3];
    p.ostatni = Liczba(l[4]);
    p.stary = l[5];
    p.nowy = l[6];
    const auto folderOk = [](const std::string& f, int n) { return CzystaNazwa(f) && NumerZFolderu(f) == n; };
    if (p.faza < 0 || p.faza > 4 || p.numer < 1 || p.ostatni < 0 ||
        (!p.folder.empty() && !folderOk(p.folder, p.numer)) ||
        (p.ostatni > 0 &&
         (p.ostatni <= p.numer || !folderOk(p.stary, p.ostatni) || !folderOk(p.nowy, p.numer))))
        return std::nullopt;
    return p;
}

// Carries the plan out from its phase on. Throws Blad, the journal kept, when a record file cannot be
// removed or written: the next run tries again.
void Wykonaj(const TRodzajRekordow& rodzaj, TPlanUsuniecia& p, TWynikUsuniecia& w, int& krok) {
    std::error_code ec;
    const fs::path plikS = rodzaj.plik(p.numer);
    if (p.faza == 0) {
        if (!p.folder.empty()) {
            const fs::path f = rodzaj.folder(p.folder);
            for (const auto& pod : rodzaj.podfoldery)
                for (auto& m : PrzeniesPliki(f / pod, {}, false))
                    w.problemy.push_back(m);
            for (auto& m : PrzeniesPliki(f, {}, false))
                w.problemy.push_back(m);
            Krok(rodzaj, krok);
        }
        p.faza = 1;
        ZapiszPlan(rodzaj, p, krok);
    }
    if (p.faza == 1) {
        // Until phase 3 the file under the number can only be the deleted record.
        fs::remove(plikS, ec);
        if (ec) throw BladSystemu("Nie można usunąć pliku modu", plikS, ec);
        Krok(rodzaj, krok);
        p.faza = p.ostatni > 0 ? 2 : 4;
        ZapiszPlan(rodzaj, p, krok);
    }
    if (p.faza == 2) {
        if (!PrzeniesFolderModu(rodzaj.folder(p.stary), rodzaj.folderPlikow / SciezkaZ1250(p.nowy),
                                rodzaj.podfoldery, w.problemy)) {
            // The record keeps its number and its folder; only a gap remains.
            w.problemy.push_back("Mod " + NumerRekordu(p.ostatni) + " zachował swój numer.");
            p.ostatni = 0;
            p.faza = 4;
        } else {
            Krok(rodzaj, krok);
            p.faza = 3;
        }
        ZapiszPlan(rodzaj, p, krok);
    }
    if (p.faza == 3) {
        // The renumbered record is written under its new name first; only then does the old file go.
        const fs::path plikL = rodzaj.plik(p.ostatni);
        const auto bajtyL = CzytajRekord(plikL);
        if (!bajtyL || !rodzaj.folderModu(*bajtyL))
            throw Blad("Nie można przenumerować modu", plikL, "Plik modu zniknął albo został zmieniony.");
        ZapiszAtomowo(plikS, rodzaj.zNowymFolderem(*bajtyL, p.nowy));
        Krok(rodzaj, krok);
        p.faza = 4;
        ZapiszPlan(rodzaj, p, krok);
    }
    if (p.ostatni > 0) {
        const fs::path plikL = rodzaj.plik(p.ostatni);
        fs::remove(plikL, ec);
        if (ec) throw BladSystemu("Nie można usunąć pliku modu", plikL, ec);
        Krok(rodzaj, krok);
        w.przenumerowany = p.ostatni;
    }
    const fs::path dziennik = SciezkaDziennika(rodzaj);
    fs::remove(dziennik, ec);
    // Left behind, it only repeats the finished last phase on the next run.
    if (ec) w.problemy.push_back(Komunikat("Nie usunięto dziennika usuwania", dziennik, ec));
    Krok(rodzaj, krok);
}

// A deletion a killed run left half done, finished. Throws Blad when it cannot be.
TWynikUsuniecia Dokoncz(const TRodzajRekordow& rodzaj, int& krok) {
    TWynikUsuniecia w;
    const fs::path dziennik = SciezkaDziennika(rodzaj);
    std::error_code ec;
    const auto stan = fs::symlink_status(dziennik, ec);
    // A journal that cannot be looked at must not be taken for none: the next plan would replace it.
    if (ec && stan.type() != fs::file_type::not_found)
        throw BladSystemu("Nie można sprawdzić dziennika usuwania", dziennik, ec);
    if (!fs::is_regular_file(stan)) return w;
    auto p = CzytajPlan(dziennik);
    if (!p) {
        // Never written by us (it is saved whole): acting on it could delete a mod's files.
        fs::path obok = WolnaNazwaObok(dziennik);
        fs::rename(dziennik, obok, ec);
        if (ec) throw BladSystemu("Nie można odłożyć nieznanego dziennika usuwania", dziennik, ec);
        w.problemy.push_back("Dziennik usuwania " + SciezkaTekst(dziennik) +
                             " nie pochodził z Wozowni; odłożono go jako " + SciezkaTekst(obok) + ".");
        return w;
    }
    w.problemy.push_back("Dokończono przerwane usuwanie modu " + NumerRekordu(p->numer) + ".");
    Wykonaj(rodzaj, *p, w, krok);
    return w;
}

} // namespace

TBlokada BlokadaBiblioteki(const fs::path& biblioteka, const std::string& operacja) {
    std::error_code ec;
    fs::create_directories(biblioteka, ec); // a failure shows when the lock file cannot be made
    return TBlokada(biblioteka / ".wozownia.lock", operacja);
}

std::optional<TBlokada> ProbujBlokadeBiblioteki(const fs::path& biblioteka, const std::string& operacja) {
    try {
        return std::optional<TBlokada>(std::in_place, biblioteka / ".wozownia.lock", operacja);
    } catch (const Blad&) {
        // Held by another running copy (or not to be made): the caller's clean-up waits for a later run.
        return std::nullopt;
    }
}

TWynikUsuniecia UsunRekord(const TRodzajRekordow& rodzaj, int numer) {
    const TBlokada blokada = BlokadaBiblioteki(rodzaj.folderPlikow.parent_path(), "Nie można usunąć modu");
    int krok = 0;
    // A deletion left half done is finished first: the journal holds one at a time.
    TWynikUsuniecia w = Dokoncz(rodzaj, krok);
    w.przenumerowany = -1;
    const fs::path plikS = rodzaj.plik(numer);
    std::error_code ec;
    if (!fs::is_regular_file(plikS, ec))
        throw Blad("Nie można usunąć modu", plikS, "Plik modu nie istnieje.");
    const auto bajty = CzytajRekord(plikS);
    const auto folder = bajty ? rodzaj.folderModu(*bajty) : std::nullopt;
    // A file without the signature is not ours: it is never changed, moved or deleted.
    if (!folder) throw Blad("Nie można usunąć modu", plikS, rodzaj.nieRekord);

    TPlanUsuniecia p;
    p.numer = numer;
    // Only a folder that names this record may go with it: a damaged FolderModu must not take
    // another mod's files (or anything outside the library) along.
    if (CzystaNazwa(*folder) && NumerZFolderu(*folder) == numer)
        p.folder = *folder;
    else if (!folder->empty())
        w.problemy.push_back("Folder modu „" + Utf8Z1250(*folder) + "” nie pasuje do numeru " +
                             NumerRekordu(numer) + " i nie został usunięty.");

    // The highest-numbered record takes the freed number. It is looked up on disk rather than
    // assumed to be N, so a gap in the numbering never strands a mod's files.
    const auto numery = rodzaj.numery();
    const int ostatni = numery.empty() ? -1 : *std::max_element(numery.begin(), numery.end());
    if (ostatni > numer) {
        const auto bajtyL = CzytajRekord(rodzaj.plik(ostatni));
        const auto stary = bajtyL ? rodzaj.folderModu(*bajtyL) : std::nullopt;
        if (stary && (!CzystaNazwa(*stary) || NumerZFolderu(*stary) != ostatni)) {
            w.problemy.push_back("Mod " + NumerRekordu(ostatni) +
                                 " ma niepoprawny folder i nie został przenumerowany.");
        } else if (stary) {
            p.ostatni = ostatni;
            p.stary = *stary;
            p.nowy = NumerRekordu(numer) + stary->substr(3);
        }
    }
    fs::create_directories(rodzaj.folderPlikow, ec); // it holds the record, so it is there
    ZapiszPlan(rodzaj, p, krok);
    Wykonaj(rodzaj, p, w, krok);
    return w;
}

std::vector<std::string> DokonczUsuwanie(const TRodzajRekordow& rodzaj) {
    std::error_code ec;
    if (!fs::is_directory(rodzaj.folderPlikow, ec)) return {}; // no library yet: nothing half done
    // Another running copy is adding or deleting right now: a deletion journal is its own, and it (or
    // the next run) finishes it.
    const auto blokada =
        ProbujBlokadeBiblioteki(rodzaj.folderPlikow.parent_path(), "Nie można dokończyć usuwania modu");
    if (!blokada) return {};
    try {
        int krok = 0;
        return Dokoncz(rodzaj, krok).problemy;
    } catch (const Blad& b) {
        return {b.what()};
    }
}

TRodzajRekordow RodzajPojazdow(const fs::path& biblioteka) {
    TRodzajRekordow rodzaj = RodzajRekordow<TRekordPoj>(biblioteka, TRodzajModow::Pojazdy, RekordPojZBajtow,
                                                        BajtyRekorduPoj, kRozmiarRekorduPoj);
    rodzaj.podfoldery = {"Inne"};
    rodzaj.nieRekord = "Plik nie jest plikiem modu pojazdu Wozowni.";
    rodzaj.dodawanie = "Nie można dodać pojazdu";
    rodzaj.pelna =
        "Biblioteka ma już 999 modów pojazdów, a więcej się nie zmieści. Usuń któryś mod, aby dodać "
        "nowy.";
    return rodzaj;
}

TWynikUsuniecia UsunPojazd(const fs::path& biblioteka, int numer) {
    return UsunRekord(RodzajPojazdow(biblioteka), numer);
}

} // namespace woz
