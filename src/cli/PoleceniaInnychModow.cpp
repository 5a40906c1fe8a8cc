/*
 * Commands for the library's other (non-vehicle) mods: list, add from a folder or archive with a
 * type, install into the game's archives, delete and rename. A mod number must lie in
 * 1..kMaksInnychModow; NumerModu prints the usage and gives -1 otherwise, which each command turns
 * into exit code 2. The list finishes a half-done deletion first and reads the mod.dat history
 * only when a game was found.
 */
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
    // A wrong word count is passed in as "", which LiczbaArg makes -1, so it also ends in the
    // usage message.
    return ZleUzycie(k, numer < 1 || numer > kMaksInnychModow, uzycie) ? -1 : numer;
}

} // namespace

int PolecenieMody(TKontekst& k, const std::vector<std::string>& args) {
    if (ZleUzycie(k, !args.empty(), "mody")) return 2;
    DokonczUsuwanieCli(k);
    TOdczytZainstalowanychModow zainst;
    // Without a game the history stays empty and the list is still printed.
    if (k.graZnaleziona) zainst = WczytajZainstalowaneMody(k.gra);
    if (zainst.niepelny) k.err << "Uwaga: plik historii mod.dat jest niepełny; wczytano tylko całe wpisy.\n";
    std::vector<TElementModu> lista;
    const TIndeksZainstModow indeks(zainst.tabela);
    for (const auto& p : WczytajInneMody(k.biblioteka).rekordy) {
        lista.push_back(ElementModu(p.numer, p.rekord, indeks));
        lista.back().plik = p.sciezka;
    }
    SortujMody(lista, 0);
    // Each line holds number, state icon, type and rating as numbers, and name, tab-separated.
    for (const auto& e : lista)
        k.out << (e.numer >= 0 ? NumerRekordu(e.numer) : std::string("???")) << '\t' << e.ikonaStanu << '\t'
              << int(e.rekord.TypModu) << '\t' << int(e.rekord.OcenaModu) << '\t'
              << Utf8Z1250(e.rekord.NazwaModu) << '\n';
    return 0;
}

int PolecenieDodajMod(TKontekst& k, const std::vector<std::string>& args) {
    const auto a = RozbierzArgumenty(args, {"--nazwa", "--typ"});
    // --typ is read only when the words could be taken apart.
    const auto typ = a ? a->Opcja("--typ") : std::nullopt;
    // A FOLDER word starting with "--" is refused, so an option not in the list, such as "--typo",
    // is not taken for a folder.
    const bool zle = !a || a->slowa.size() != 1 || a->slowa[0].empty() || a->slowa[0].rfind("--", 0) == 0;
    // A missing --typ, one that is not a number, or one TypModu refuses (the usage names 0-9) is a
    // usage error.
    if (ZleUzycie(k, zle || !typ || !TypModu(LiczbaArg(*typ)),
                  "dodaj-mod FOLDER --typ N [--nazwa NAZWA]  (N: 0-9)"))
        return 2;
    const auto dodaj = [&](TFolderModu& dane) -> TDodanyRekord {
        // As the dialog does when every file it found is ticked: the duplicate rule then reports them.
        for (auto* lista : {&dane.dff, &dane.txd})
            for (auto& p : *lista)
                p.zaznaczony = true;
        // The count of mods already in the library is passed to DodajInnyMod along with the
        // folder's data and the type.
        const int liczba = static_cast<int>(WczytajInneMody(k.biblioteka).rekordy.size());
        return DodajInnyMod(k.biblioteka, liczba, dane, LiczbaArg(*typ));
    };
    // A downloaded .zip, .7z or .rar is unpacked into a temporary folder first.
    return DodajZFolderu<TFolderModu>(k, *a, WczytajFolderModu, &TFolderModu::NazwaModu, dodaj);
}

int PolecenieInstalujMod(TKontekst& k, const std::vector<std::string>& args) {
    const int numer =
        args.size() == 1 ? NumerModu(k, args[0], "instaluj-mod NNN") : NumerModu(k, "", "instaluj-mod NNN");
    if (numer < 0) return 2;
    if (BrakGry(k)) return 1;
    const TInnyMod rekord = CzytajInnyMod(SciezkaRekordu(k.biblioteka, TRodzajModow::Inne, numer));
    TZamianaModu z = InstalacjaInnegoModu(k.biblioteka, rekord);
    // Without any .dff or .txd file the command stops with exit code 1 before the game is touched.
    if (z.pliki.empty()) {
        k.err << "Mod " << NumerRekordu(numer) << " nie ma plików .dff ani .txd.\n";
        return 1;
    }
    const auto wz = WykonajZamianeModu(k.gra, z, TerazDataCzas());
    // Only replaced files and files not found are printed on k.out; files in any other state print
    // nothing.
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
    // When no history was written, no file of the mod was found in the archives: exit code 1 after
    // the summary.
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
    // args[1] is read only after this check, which passes only with exactly two words.
    const int numer = NumerModu(k, args.size() == 2 ? args[0] : "", "zmien-nazwe-modu NNN NAZWA");
    if (numer < 0) return 2;
    // The name printed is the one the record now holds, converted back from CP1250.
    const TInnyMod r = ZmienNazweModu(k.biblioteka, numer, Cp1250ZUtf8(args[1]));
    k.out << Utf8Z1250(r.NazwaModu) << '\n';
    return 0;
}

} // namespace woz::cli
