#include "cli/Cli.h"
#include "cli/FolderModu.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/install/InstalacjaModu.h"
#include "core/intake/DodajMod.h"
#include "core/library/InnyMod.h"
#include "core/library/ListaModow.h"
#include "core/library/RekordPoj.h"
#include "platform/Czas.h"

#include <optional>
#include <system_error>

namespace woz::cli {

namespace fs = std::filesystem;

namespace {

int NumerModu(TKontekst& k, const std::string& arg, const char* uzycie) {
    const int numer = LiczbaArg(arg);
    if (numer < 1 || numer > kMaksInnychModow) {
        k.err << "Użycie: " << uzycie << '\n';
        return -1;
    }
    return numer;
}

} // namespace

int PolecenieMody(TKontekst& k, const std::vector<std::string>& args) {
    if (!args.empty()) {
        k.err << "Użycie: mody\n";
        return 2;
    }
    DokonczUsuwanieCli(k);
    TOdczytZainstalowanychModow zainst;
    if (k.graZnaleziona) zainst = WczytajZainstalowaneMody(k.gra);
    if (zainst.niepelny) k.err << "Uwaga: plik historii mod.dat jest niepełny; wczytano tylko całe wpisy.\n";
    std::vector<TElementModu> lista;
    const TIndeksZainstModow indeks(zainst.tabela);
    for (const auto& p : WczytajInneMody(k.biblioteka).rekordy) {
        lista.push_back(ElementModu(p.numer, p.rekord, indeks));
        lista.back().plik = p.sciezka;
    }
    SortujMody(lista, 0);
    for (const auto& e : lista)
        k.out << (e.numer >= 0 ? NumerRekordu(e.numer) : std::string("???")) << '\t' << e.ikonaStanu << '\t'
              << int(e.rekord.TypModu) << '\t' << int(e.rekord.OcenaModu) << '\t'
              << Utf8Z1250(e.rekord.NazwaModu) << '\n';
    return 0;
}

int PolecenieDodajMod(TKontekst& k, const std::vector<std::string>& args) {
    std::string folder;
    std::optional<std::string> nazwa;
    int typ = -1;
    bool zle = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--nazwa" && i + 1 < args.size() && !nazwa)
            nazwa = args[++i];
        else if (args[i] == "--typ" && i + 1 < args.size() && typ < 0)
            typ = LiczbaArg(args[++i]);
        else if (folder.empty() && !args[i].empty() && args[i].rfind("--", 0) != 0)
            folder = args[i];
        else
            zle = true;
    }
    if (zle || folder.empty() || !TypModu(typ)) {
        k.err << "Użycie: dodaj-mod FOLDER --typ N [--nazwa NAZWA]  (N: 0-9)\n";
        return 2;
    }
    // A downloaded .zip, .7z or .rar is unpacked into a temporary folder first.
    const auto zrodlo = OtworzFolderModu(k, folder);
    TFolderModu dane = WczytajFolderModu(zrodlo->Folder());
    ZglosPominieteZFolderu(k, dane.pominiete);
    if (nazwa) dane.NazwaModu = Cp1250ZUtf8(*nazwa);
    // As the dialog does when every file it found is ticked: the duplicate rule then reports them.
    for (auto* lista : {&dane.dff, &dane.txd})
        for (auto& p : *lista)
            p.zaznaczony = true;
    const int liczba = static_cast<int>(WczytajInneMody(k.biblioteka).rekordy.size());
    TWynikDodaniaModu w = DodajInnyMod(k.biblioteka, liczba, dane, typ);
    ZglosDodanie(k, w);
    return 0;
}

int PolecenieInstalujMod(TKontekst& k, const std::vector<std::string>& args) {
    const int numer =
        args.size() == 1 ? NumerModu(k, args[0], "instaluj-mod NNN") : NumerModu(k, "", "instaluj-mod NNN");
    if (numer < 0) return 2;
    if (!k.graZnaleziona) {
        k.err << "Nie znaleziono gry GTA San Andreas.\n";
        return 1;
    }
    const TInnyMod rekord = CzytajInnyMod(SciezkaRekorduModu(k.biblioteka, numer));
    TZamianaModu z = InstalacjaInnegoModu(k.biblioteka, rekord);
    if (z.pliki.empty()) {
        k.err << "Mod " << NumerRekordu(numer) << " nie ma plików .dff ani .txd.\n";
        return 1;
    }
    const auto wz = WykonajZamianeModu(k.gra, z, TerazDataCzas());
    for (const auto& p : z.pliki) {
        if (p.stan == TStanPliku::Zamieniony)
            k.out << Utf8Z1250(p.nazwa) << '\t' << p.archiwum << '\n';
        else if (p.stan == TStanPliku::NieZnaleziony)
            k.out << Utf8Z1250(p.nazwa) << "\tnie znaleziono\n";
    }
    for (const auto& p : wz.wynik.pominiete)
        k.err << "Uwaga: " << Utf8Z1250(p.nazwa) << " (" << p.archiwum << "): " << p.powod << '\n';
    for (const auto& a : wz.wynik.bezVer2)
        k.err << "Uwaga: " << a << " nie jest archiwum IMG (VER2); pominięto.\n";
    k.out << "Gotowe. Czas operacji " << CzasOperacjiTekst(wz.wynik.czas) << '\n';
    if (!wz.zapisanoHistorie) {
        k.err << "Nie znaleziono żadnego pliku modu w archiwach; mod nie został zainstalowany.\n";
        return 1;
    }
    return 0;
}

int PolecenieUsunMod(TKontekst& k, const std::vector<std::string>& args) {
    const int numer = NumerModu(k, args.size() == 1 ? args[0] : "", "usun-mod NNN");
    if (numer < 0) return 2;
    auto w = UsunInnyMod(k.biblioteka, numer);
    for (const auto& p : w.problemy)
        k.err << "Uwaga: " << p << '\n';
    return 0;
}

int PolecenieZmienNazweModu(TKontekst& k, const std::vector<std::string>& args) {
    const int numer = NumerModu(k, args.size() == 2 ? args[0] : "", "zmien-nazwe-modu NNN NAZWA");
    if (numer < 0) return 2;
    const TInnyMod r = ZmienNazweModu(k.biblioteka, numer, Cp1250ZUtf8(args[1]));
    k.out << Utf8Z1250(r.NazwaModu) << '\n';
    return 0;
}

} // namespace woz::cli
