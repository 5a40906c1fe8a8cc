#include "core/install/Instalacja.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/Carmods.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/VehIde.h"
#include "core/gamedata/Wiersz.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/ArchiwumImg.h"
#include "core/library/RekordPoj.h"

#include <fstream>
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
            throw Blad(operacja, FolderPliki(biblioteka),
                       "Folder modu („" + Utf8Z1250(r.FolderModu) + "”) lub nazwa pojazdu („" +
                           Utf8Z1250(r.NazwaGTA) + "”) w pliku modu nie jest zwykłą nazwą.");
        const fs::path folder = FolderPojazdu(biblioteka, r.FolderModu);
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
        if (!fs::exists(kopia, ec)) continue;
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

void SprawdzInstalacje(const fs::path& gra, const TInstalacja& i) {
    const char* operacja =
        i.TrybPrzywracania ? "Nie można przywrócić pojazdu" : "Nie można zainstalować pojazdu";
    std::error_code ec;
    if (i.InstNazwaPoj.empty()) throw Blad(operacja, gra, "Nie podano nazwy pojazdu.");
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
    if (!archiwum) return;
    if (!CzystaNazwa(i.InstNazwaPoj))
        throw Blad(operacja, gra,
                   "Nazwa pojazdu („" + Utf8Z1250(i.InstNazwaPoj) + "”) nie jest zwykłą nazwą pliku.");
    // Opening it exclusively tells now whether it is missing, in use (the game is running) or damaged.
    TArchiwumImg a(Gta3(gra), TArchiwumImg::Tryb::OdczytZapis);
    if (a.Ver2() && ZaokraglijDoSektora(a.Rozmiar()) + sektory * kSektor >= kGranicaArchiwum)
        throw Blad(operacja, a.Sciezka(),
                   "Po dopisaniu plików modu archiwum miałoby 2 GB lub więcej. Przebuduj archiwum, by usunąć "
                   "nieużywane miejsce, i spróbuj ponownie.");
    if (!i.TrybPrzywracania) return;
    // A restoration is followed by deleting the backups: every one of them must find its entry, or
    // the stock model would be lost with the backup.
    a.WymagajVer2();
    for (const auto& p : i.pliki) {
        if (!p.wybrany) continue;
        const std::string cel = i.InstNazwaPoj + Rozszerzenie(p.tekst);
        if (!a.Znajdz(cel))
            throw Blad(operacja, a.Sciezka(),
                       "W archiwum nie ma pliku „" + Utf8Z1250(cel) +
                           "”, więc nie można przywrócić jego kopii zapasowej. "
                           "Kopie i historia pozostały bez zmian.");
    }
}

std::string ZamienPlikWGta3(const fs::path& gra, const TInstalacja& i, std::string_view cel) {
    const std::string celS(cel);
    const fs::path zrodlo = Rozszerzenie(celS) == ".dff" ? i.InstPlikDff : i.InstPlikTxd;
    TArchiwumImg a(Gta3(gra), TArchiwumImg::Tryb::OdczytZapis);
    if (!a.Ver2()) return {};
    auto wpis = a.Znajdz(celS);
    if (!wpis) return {};
    if (!i.TrybPrzywracania) {
        if (!CzystaNazwa(i.InstNazwaPoj))
            throw Blad("Nie można zrobić kopii zapasowej", gra, "Nazwa pojazdu nie jest zwykłą nazwą pliku.");
        const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
        std::error_code ec;
        fs::create_directories(kopie, ec);
        if (ec) throw BladSystemu("Nie można utworzyć folderu kopii zapasowych", kopie, ec);
        a.ZapiszKopie(*wpis, ZnajdzSciezke(kopie, i.InstNazwaPoj + Rozszerzenie(celS)));
    }
    a.Zamien(*wpis, zrodlo);
    return " - " + celS;
}

std::vector<std::string> WykonajInstalacje(const fs::path& gra, const TInstalacja& i,
                                           const TMagazynDanych& magazyn, double czas) {
    SprawdzInstalacje(gra, i);
    std::vector<std::string> podsumowanie = {"Wykonane operacje", "", "Wpisy do plików GTA:"};
    for (const auto& p : i.wpisy) {
        if (!p.wybrany) continue;
        const std::string plik = PlikPozycji(p.tekst);
        const std::string* wpis = WpisPliku(i, plik);
        if (!wpis) continue;
        std::string w = ZapiszWpisWGrze(gra, plik, i.InstNazwaPoj, *wpis, magazyn);
        if (!w.empty()) podsumowanie.push_back(Utf8Z1250(w));
    }
    podsumowanie.push_back("");
    podsumowanie.push_back("Zamienione pliki:");
    for (const auto& p : i.pliki) {
        if (!p.wybrany) continue;
        std::string w = ZamienPlikWGta3(gra, i, i.InstNazwaPoj + Rozszerzenie(p.tekst));
        if (!w.empty()) podsumowanie.push_back(Utf8Z1250(w));
    }
    if (!i.InstNazwaModu.empty()) DopiszInstDat(gra, i.InstNazwaModu, i.InstNazwaPoj, czas);
    return podsumowanie;
}

void ZakonczOdinstalowanie(const fs::path& gra, std::string_view pojazd,
                           const std::vector<TRekordInst>& pozostale) {
    ZapiszInstDat(gra, pozostale);
    const fs::path kopie = ZnajdzSciezke(gra, "wozo_backup");
    std::error_code ec;
    if (!CzystaNazwa(pojazd)) return;
    for (const char* ext : {".dff", ".txd"})
        fs::remove(ZnajdzSciezke(kopie, std::string(pojazd) + ext), ec);
}

} // namespace woz
