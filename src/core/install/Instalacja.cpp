#include "core/install/Instalacja.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/Carmods.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/ArchiwumImg.h"
#include "core/install/Przebieg.h"
#include "core/library/RekordPoj.h"
#include "core/library/RodzajModow.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

const char* const kPliki[4] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};

// The data file an entry item names: the text before its first blank.
std::string PlikPozycji(const std::string& tekst) {
    return tekst.substr(0, tekst.find(' '));
}

template <class T> auto WpisPliku(T& i, std::string_view plik) -> decltype(&i.InstWpisIde) {
    if (plik == "vehicles.ide") return &i.InstWpisIde;
    if (plik == "handling.cfg") return &i.InstWpisHandl;
    if (plik == "carcols.dat") return &i.InstWpisCarcols;
    if (plik == "carmods.dat") return &i.InstWpisCarmods;
    return nullptr;
}

std::string Rozszerzenie(const std::string& tekst) {
    auto p = tekst.rfind('.');
    return p == std::string::npos ? std::string() : tekst.substr(p);
}

fs::path Gta3(const fs::path& gra) {
    return ZnajdzSciezke(gra, "models\\gta3.img");
}

} // namespace

TInstalacja InstalacjaModu(const fs::path& biblioteka, const TRekordPoj& r, std::string_view cel,
                           bool jakoInny, const TMagazynDanych& magazyn) {
    const char* operacja = "Nie można zainstalować pojazdu";
    TInstalacja i;
    const std::string stara = MaleLitery1250(r.NazwaGTA);
    const std::string nowa = MaleLitery1250(cel);
    // Onto the mod's own vehicle the entries stay exactly as the mod brings them: rewriting would
    // put the stock values back into its vehicles.ide entry.
    const bool przepisz = jakoInny && nowa != stara;
    if (przepisz && !magazyn.PojazdBezWielkosci(nowa))
        throw Blad(operacja, {}, "„" + Utf8Z1250(cel) + "” nie jest pojazdem z gry.");
    const std::string* wpisy[4] = {&r.WpisIDE, &r.WpisCFG, &r.WpisCC, &r.WpisCM};
    for (int k = 0; k < 4; ++k) {
        std::string wpis = *wpisy[k];
        if (!wpis.empty()) {
            if (przepisz) {
                if (k == 0)
                    wpis = PrzepiszVehIde(magazyn, nowa, wpis);
                else if (k == 1)
                    wpis = PrzepiszHandlCfg(magazyn, nowa, wpis);
                else if (k == 2)
                    wpis = PrzepiszCarcols(stara, nowa, wpis);
                else
                    wpis = PrzepiszCarmods(stara, nowa, wpis);
            }
            i.wpisy.push_back({kPliki[k], true});
        }
        *WpisPliku(i, kPliki[k]) = wpis;
    }
    // The file items name the mod's own vehicle; they are written over the target.
    if (r.JestDFF == 1 || r.JestTXD == 1) {
        // A damaged record must not lead a path out of the mod's folder; refusing it here leaves the
        // game untouched instead of installing the entries without the files.
        if (!CzystaNazwa(r.FolderModu) || !CzystaNazwa(r.NazwaGTA))
            throw Blad(operacja, FolderPlikow(biblioteka, TRodzajModow::Pojazdy),
                       "Folder modu („" + Utf8Z1250(r.FolderModu) + "”) lub nazwa pojazdu („" +
                           Utf8Z1250(r.NazwaGTA) + "”) w pliku modu nie jest zwykłą nazwą.");
        const fs::path folder = SciezkaFolderuModu(biblioteka, TRodzajModow::Pojazdy, r.FolderModu);
        if (r.JestDFF == 1) {
            i.pliki.push_back({stara + ".dff", true});
            i.InstPlikDff = ZnajdzSciezke(folder, r.NazwaGTA + ".dff");
        }
        if (r.JestTXD == 1) {
            i.pliki.push_back({stara + ".txd", true});
            i.InstPlikTxd = ZnajdzSciezke(folder, r.NazwaGTA + ".txd");
        }
    }
    i.InstNazwaPoj = nowa;
    i.InstNazwaModu = r.NazwaModu;
    return i;
}

TInstalacja PrzywrocenieWozu(const fs::path& gra, std::string_view pojazd, const TMagazynDanych& magazyn) {
    if (!CzystaNazwa(pojazd))
        throw Blad("Nie można odinstalować pojazdu", gra,
                   "Nazwa pojazdu w historii („" + Utf8Z1250(pojazd) + "”) nie jest zwykłą nazwą pliku.");
    TInstalacja i;
    i.InstNazwaPoj = std::string(pojazd);
    i.InstWpisCarmods = WpisOryginalny(magazyn, "carmods.org", pojazd);
    i.wpisy.push_back({std::string("carmods.dat") + kDopiskOryginalu, true});
    const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
    std::error_code ec;
    for (const char* ext : {".dff", ".txd"}) {
        fs::path kopia = ZnajdzSciezke(kopie, std::string(pojazd) + ext);
        const bool jest = fs::exists(kopia, ec);
        // Taken for missing, the backup would be deleted after the restoration without being put back.
        if (ec) throw BladSystemu("Nie można sprawdzić kopii zapasowej", kopia, ec);
        if (!jest) continue;
        i.pliki.push_back({std::string(pojazd) + ext, true});
        (std::string(ext) == ".dff" ? i.InstPlikDff : i.InstPlikTxd) = kopia;
    }
    i.TrybPrzywracania = true;
    return i;
}

void UzupelnijOryginalne(TInstalacja& i, const TMagazynDanych& magazyn) {
    const char* org[3] = {"vehicles.org", "handling.org", "carcols.org"};
    for (int k = 0; k < 3; ++k) {
        std::string* wpis = WpisPliku(i, kPliki[k]);
        if (!wpis->empty()) continue;
        *wpis = WpisOryginalny(magazyn, org[k], i.InstNazwaPoj);
        i.wpisy.push_back({std::string(kPliki[k]) + kDopiskOryginalu, true});
    }
    for (auto& p : i.wpisy)
        p.wybrany = true;
}

namespace {

// The checks of SprawdzInstalacje; the archive (when a file item is chosen) stays open for the run.
std::unique_ptr<TArchiwumImg> Sprawdz(const fs::path& gra, const TInstalacja& i) {
    const char* operacja =
        i.TrybPrzywracania ? "Nie można przywrócić pojazdu" : "Nie można zainstalować pojazdu";
    std::error_code ec;
    if (i.InstNazwaPoj.empty()) throw Blad(operacja, gra, "Nie podano nazwy pojazdu.");
    // With nothing chosen nothing would be written, yet the mod would be recorded as installed.
    const auto wybrany = [](const TPozycjaInstalacji& p) { return p.wybrany; };
    if (std::none_of(i.wpisy.begin(), i.wpisy.end(), wybrany) &&
        std::none_of(i.pliki.begin(), i.pliki.end(), wybrany))
        throw Blad(operacja, gra, "Nie wybrano żadnego wpisu ani pliku. Nic nie zostało zmienione.");
    for (const auto& p : i.wpisy) {
        if (!p.wybrany) continue;
        const std::string nazwa = PlikPozycji(p.tekst);
        const fs::path plik = ZnajdzSciezke(gra, "data\\" + nazwa);
        if (!fs::is_regular_file(plik, ec)) throw Blad(operacja, plik, "Brak pliku gry.");
        // What ZapiszWpisWGrze would refuse halfway through is refused before the first write.
        const std::string* wpis = WpisPliku(i, nazwa);
        if (!wpis) continue;
        if (wpis->size() > kMaksDlugoscWpisu)
            throw Blad(operacja, plik,
                       "Wpis jest dłuższy niż " + std::to_string(kMaksDlugoscWpisu) + " bajtów.");
        if (wpis->find_first_of("\r\n") != std::string::npos)
            throw Blad(operacja, plik, "Wpis zawiera znak końca linii.");
    }
    bool archiwum = false;
    std::uint64_t sektory = 0; // what the chosen files will add to gta3.img
    for (const auto& p : i.pliki) {
        if (!p.wybrany) continue;
        archiwum = true;
        const fs::path zrodlo = Rozszerzenie(p.tekst) == ".dff" ? i.InstPlikDff : i.InstPlikTxd;
        std::ifstream f(zrodlo, std::ios::binary);
        if (zrodlo.empty() || !f)
            throw Blad("Nie można otworzyć pliku modu", zrodlo, "Plik nie istnieje lub jest niedostępny.");
        const std::uint64_t s = ZaokraglijDoSektora(fs::file_size(zrodlo, ec)) / kSektor;
        if (ec) throw BladSystemu("Nie można otworzyć pliku modu", zrodlo, ec);
        if (s > kMaksSektorowWpisu)
            throw Blad(operacja, zrodlo,
                       "Plik zajmuje " + std::to_string(s) +
                           " sektorów po 2048 bajtów, a gra odczytuje rozmiar pliku w archiwum jako liczbę "
                           "16-bitową: najwięcej 65 535 sektorów.");
        sektory += s;
    }
    if (!archiwum) return nullptr;
    if (!CzystaNazwa(i.InstNazwaPoj))
        throw Blad(operacja, gra,
                   "Nazwa pojazdu („" + Utf8Z1250(i.InstNazwaPoj) + "”) nie jest zwykłą nazwą pliku.");
    // Opening it exclusively tells now whether it is missing, in use (the game is running) or damaged.
    auto a = std::make_unique<TArchiwumImg>(Gta3(gra), TArchiwumImg::Tryb::OdczytZapis);
    if (a->Ver2() && ZaokraglijDoSektora(a->Rozmiar()) + sektory * kSektor >= kGranicaArchiwum)
        throw Blad(operacja, a->Sciezka(),
                   "Po dopisaniu plików modu archiwum miałoby 2 GB lub więcej. Przebuduj archiwum, by usunąć "
                   "nieużywane miejsce, i spróbuj ponownie.");
    if (!i.TrybPrzywracania) return a;
    // A restoration is followed by deleting the backups: every one of them must find its entry, or
    // the stock model would be lost with the backup.
    a->WymagajVer2();
    for (const auto& p : i.pliki) {
        if (!p.wybrany) continue;
        const std::string cel = i.InstNazwaPoj + Rozszerzenie(p.tekst);
        if (!a->Znajdz(cel))
            throw Blad(operacja, a->Sciezka(),
                       "W archiwum nie ma pliku „" + Utf8Z1250(cel) +
                           "”, więc nie można przywrócić jego kopii zapasowej. "
                           "Kopie i historia pozostały bez zmian.");
    }
    return a;
}

// Each data file must be replaceable: a temporary file can be made beside it and it can be opened
// for writing (a read-only file, or one held by another program, fails here and not halfway).
void SprawdzZapisywalnosc(const fs::path& plik, const char* operacja) {
    {
        std::fstream f(plik, std::ios::binary | std::ios::in | std::ios::out);
        if (!f) throw Blad(operacja, plik, "Pliku gry nie można zapisać (tylko do odczytu lub zajęty).");
    }
    TZapisTymczasowy proba(plik); // removed again when it goes out of scope
}

void SprawdzMiejsce(const fs::path& folder, std::uint64_t potrzeba, const char* operacja) {
    std::error_code ec;
    const auto s = fs::space(folder, ec);
    // Free space that cannot be told is not checked: a write that fails on a full disk is undone.
    if (ec || s.available >= potrzeba + (1u << 20)) return; // a margin for the folders' own growth
    throw Blad(operacja, folder,
               "Za mało miejsca na dysku: potrzeba " + std::to_string(potrzeba / 1024 + 1) + " KB, wolne " +
                   std::to_string(s.available / 1024) + " KB. Nic nie zostało zmienione.");
}

std::uint64_t Rozmiar(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n; // only an estimate of the space needed; reading the file reports the error
}

} // namespace

void SprawdzInstalacje(const fs::path& gra, const TInstalacja& i) {
    Sprawdz(gra, i);
}

std::vector<std::string> WykonajInstalacje(const fs::path& gra, const TInstalacja& i,
                                           const TMagazynDanych& magazyn, double czas) {
    const char* operacja =
        i.TrybPrzywracania ? "Nie można przywrócić pojazdu" : "Nie można zainstalować pojazdu";
    WymagajBrakuPrzebiegu(gra, operacja);
    std::unique_ptr<TArchiwumImg> a = Sprawdz(gra, i);

    // The backup folder must exist before anything else is written: the journal lives there.
    const TBlokada blokada = BlokadaGry(gra, operacja);
    const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
    std::error_code ec;
    fs::create_directories(kopie, ec);
    if (ec || !fs::is_directory(kopie, ec))
        throw Blad(operacja, kopie,
                   "Nie można utworzyć folderu kopii zapasowych. Nic nie zostało zmienione.");

    // The plan: every data file it rewrites, every entry it replaces, the history's new content.
    TDziennik d;
    d.rodzaj = i.TrybPrzywracania ? "odinstalowanie" : "instalacja";
    d.opis = i.TrybPrzywracania ? "przywracanie oryginalnego pojazdu " + Utf8Z1250(i.InstNazwaPoj)
                                : "instalacja modu „" + Utf8Z1250(i.InstNazwaModu) + "” na pojazd " +
                                      Utf8Z1250(i.InstNazwaPoj);
    std::uint64_t miejsceDane = 0, miejsceKopie = 0, miejsceArchiwum = 0;
    for (const auto& p : i.wpisy) {
        if (!p.wybrany || !WpisPliku(i, PlikPozycji(p.tekst))) continue;
        const std::string wzgl = "data\\" + PlikPozycji(p.tekst);
        const fs::path plik = ZnajdzSciezke(gra, wzgl);
        SprawdzZapisywalnosc(plik, operacja);
        DodajPlikDoDziennika(d, gra, wzgl);
        miejsceDane += Rozmiar(plik) + kMaksDlugoscWpisu + 2;
        miejsceKopie += 2 * Rozmiar(plik); // its old and new content in the journal
    }
    std::vector<TZamiana> zamiany;
    std::vector<std::pair<TPlikWImg, fs::path>> noweKopie;
    std::vector<std::string> zamienione;
    if (a && a->Ver2()) {
        for (const auto& p : i.pliki) {
            if (!p.wybrany) continue;
            const std::string cel = i.InstNazwaPoj + Rozszerzenie(p.tekst);
            auto wpis = a->Znajdz(cel);
            if (!wpis) continue;
            const fs::path zrodlo = Rozszerzenie(cel) == ".dff" ? i.InstPlikDff : i.InstPlikTxd;
            std::string kopia;
            if (!i.TrybPrzywracania) {
                // A backup under one of the program's own names would overwrite, and later delete, it.
                if (NazwaWlasna(cel))
                    throw Blad(operacja, a->Sciezka(),
                               "Nazwa „" + Utf8Z1250(cel) +
                                   "” należy do plików programu i nie może być nazwą kopii zapasowej.");
                kopia = cel;
                const bool jestKopia = fs::exists(ZnajdzSciezke(kopie, kopia), ec);
                // Taken for missing, the stock backup would be overwritten by the modded file.
                if (ec) throw BladSystemu(operacja, ZnajdzSciezke(kopie, kopia), ec);
                if (!jestKopia) {
                    noweKopie.push_back({*wpis, ZnajdzSciezke(kopie, kopia)});
                    miejsceKopie += static_cast<std::uint64_t>(wpis->RozmiarDanych);
                } else {
                    miejsceKopie += static_cast<std::uint64_t>(wpis->RozmiarDanych); // the journal's copy
                }
            } else {
                miejsceKopie += static_cast<std::uint64_t>(wpis->RozmiarDanych);
            }
            DodajWpisDoDziennika(d, gra, *a, *wpis, kopia);
            zamiany.push_back({*wpis, zrodlo});
            zamienione.push_back(cel);
            miejsceArchiwum += ZaokraglijDoSektora(Rozmiar(zrodlo)) + kSektor;
        }
    }
    const std::string wzglInst = "wozo_backup\\inst.dat";
    std::optional<std::string> nowaHistoria;
    std::vector<std::string> usunPoZakonczeniu;
    if (i.TrybPrzywracania) {
        // The vehicle's records go with its backups once it is restored.
        std::vector<TRekordInst> zostaja;
        for (const auto& r : ZasadaDuplikatow(CzytajInstDat(SciezkaInstDat(gra)).rekordy))
            if (r.NazwaGTA != i.InstNazwaPoj) zostaja.push_back(r);
        std::string tresc;
        for (const auto& r : zostaja)
            tresc += BajtyRekorduInst(r);
        nowaHistoria = tresc;
        if (CzystaNazwa(i.InstNazwaPoj))
            for (const char* ext : {".dff", ".txd"})
                usunPoZakonczeniu.push_back(i.InstNazwaPoj + ext);
    } else if (!i.InstNazwaModu.empty()) {
        const fs::path inst = SciezkaInstDat(gra);
        const bool jest = fs::exists(inst, ec);
        // Taken for missing, the history would be rewritten with only the new record.
        if (ec) throw BladSystemu(operacja, inst, ec);
        std::string tresc = jest ? CzytajPlik(inst) : std::string();
        // A file cut short loses its partial record before the new one is appended.
        tresc.resize(tresc.size() - tresc.size() % kRozmiarRekorduInst);
        nowaHistoria =
            tresc + BajtyRekorduInst({czas, i.InstNazwaModu.substr(0, 30), i.InstNazwaPoj.substr(0, 14)});
    }
    if (nowaHistoria) {
        DodajPlikDoDziennika(d, gra, wzglInst, nowaHistoria);
        miejsceKopie += 3 * nowaHistoria->size() + kRozmiarRekorduInst;
    }
    SprawdzMiejsce(ZnajdzSciezke(gra, "data"), miejsceDane + miejsceKopie + miejsceArchiwum, operacja);
    if (a) SprawdzMiejsce(a->Sciezka().parent_path(), miejsceArchiwum + miejsceDane + miejsceKopie, operacja);
    SprawdzMiejsce(kopie, miejsceKopie + miejsceDane + miejsceArchiwum, operacja);

    // The journal, its own copies and the new backups reach the disk together, with one sync of
    // wozo_backup, before the first game file changes; the data files then share one sync of data.
    std::optional<TWspolneUtrwalenie> razem;
    razem.emplace();
    TPrzebieg przebieg(gra, std::move(d));
    std::vector<std::string> podsumowanie = {"Wykonane operacje", "", "Wpisy do plików GTA:"};
    try {
        if (a) przebieg.ZrobKopie(*a);
        for (const auto& [wpis, kopia] : noweKopie)
            a->ZapiszKopie(wpis, kopia);
        razem->Utrwal();
        razem.emplace();
        for (const auto& p : i.wpisy) {
            if (!p.wybrany) continue;
            const std::string plik = PlikPozycji(p.tekst);
            const std::string* wpis = WpisPliku(i, plik);
            if (!wpis) continue;
            std::string w = ZapiszWpisWGrze(gra, plik, i.InstNazwaPoj, *wpis, magazyn);
            if (!w.empty()) podsumowanie.push_back(Utf8Z1250(w));
        }
        razem->Utrwal();
        razem.reset();
        podsumowanie.push_back("");
        podsumowanie.push_back("Zamienione pliki:");
        // The model and the textures go in as one batch.
        if (!zamiany.empty()) a->ZamienWiele(zamiany);
        for (const auto& c : zamienione)
            podsumowanie.push_back(Utf8Z1250(" - " + c));
        przebieg.ZapisyGotowe({}, usunPoZakonczeniu);
        a.reset();
        przebieg.Zakoncz();
    } catch (...) {
        // The undo's own saves are each made durable at once, not left to the batch.
        razem.reset();
        a.reset();
        // What was written is put back, so a failed run leaves the game as it was.
        przebieg.CofnijPoBledzie(std::current_exception(), operacja);
    }
    return podsumowanie;
}

bool ZmienionoGta3(const TInstalacja& inst, const std::vector<std::string>& podsumowanie) {
    for (const auto& l : podsumowanie)
        if (l == " - " + inst.InstNazwaPoj + ".dff" || l == " - " + inst.InstNazwaPoj + ".txd") return true;
    return false;
}

} // namespace woz
