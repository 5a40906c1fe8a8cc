/*
 * The img subcommands on IMG version 2 archives: list, extract, replace, check and rebuild. Those
 * that open the archive through TArchiwumImg call WymagajVer2 before reading any entry; sprawdz
 * instead reads RaportArchiwum and reports a file without the VER2 marker itself. PolecenieImg
 * picks the subcommand by its first word together with an exact word count, and anything else
 * prints the usage with exit code 2.
 */
#include "cli/Cli.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Liczebniki.h"
#include "common/Sciezki.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/Przebudowa.h"
#include "core/img/RaportArchiwum.h"
#include "platform/Konsola.h"
#include "platform/Proces.h"

#include <iostream>

namespace woz::cli {

namespace {

constexpr const char* kUzycieImg = "Użycie:\n"
                                   "  img lista ARCHIWUM\n"
                                   "  img wyciagnij ARCHIWUM NAZWA PLIK\n"
                                   "  img zamien ARCHIWUM PLIK...\n"
                                   "  img sprawdz ARCHIWUM\n"
                                   "  img przebuduj ARCHIWUM\n";

int Lista(TKontekst& k, const std::filesystem::path& sciezka) {
    TArchiwumImg a(sciezka, TArchiwumImg::Tryb::Odczyt);
    a.WymagajVer2();
    // The callback returns true so the walk goes on; each entry prints index, offset, size and
    // name, tab-separated.
    a.Przejdz([&](const TWpisImg& w) {
        k.out << w.indeks << '\t' << w.offset << '\t' << w.rozmiar << '\t' << Utf8Z1250(w.nazwa) << '\n';
        return true;
    });
    return 0;
}

int Wyciagnij(TKontekst& k, const std::filesystem::path& sciezka, const std::string& nazwa,
              const std::filesystem::path& cel) {
    TArchiwumImg a(sciezka, TArchiwumImg::Tryb::Odczyt);
    a.WymagajVer2();
    // The name given in UTF-8 is converted to CP1250 to be matched with the archive's names.
    auto p = a.Znajdz(Cp1250ZUtf8(nazwa));
    if (!p) {
        k.err << "Błąd: Nie znaleziono pliku „" << nazwa << "” w archiwum " << SciezkaTekst(sciezka) << ".\n";
        return 1;
    }
    a.Wyciagnij(*p, cel);
    return 0;
}

int Zamien(TKontekst& k, const std::filesystem::path& sciezka, const std::vector<std::string>& pliki) {
    // Opened for reading and writing, as ZamienWiele writes the new contents into this archive.
    TArchiwumImg a(sciezka, TArchiwumImg::Tryb::OdczytZapis);
    a.WymagajVer2();
    std::vector<std::filesystem::path> zrodla;
    std::vector<std::string> nazwy;
    for (const auto& plik : pliki) {
        zrodla.push_back(SciezkaArg(plik));
        // Each source file's own name picks the entry it replaces: a file a.dff replaces the entry
        // a.dff.
        nazwy.push_back(NazwaW1250(zrodla.back()));
    }
    // One walk of the directory for all the names: a walk per name reads it whole each time.
    const auto wpisy = a.ZnajdzWiele(nazwy);
    std::vector<TZamiana> zamiany;
    std::vector<std::string> brakujace;
    // wpisy[i] answers nazwy[i]; each name not in the archive is collected rather than stopping at
    // the first.
    for (std::size_t i = 0; i < zrodla.size(); ++i) {
        if (wpisy[i])
            zamiany.push_back({*wpisy[i], zrodla[i]});
        else
            brakujace.push_back(Utf8Z1250(nazwy[i]));
    }
    // Replacing is all or nothing: if any name is missing, every missing name is listed, nothing
    // is written, and the exit code is 1.
    if (!brakujace.empty()) {
        k.err << "Błąd: Archiwum " << SciezkaTekst(sciezka) << " nie zawiera plików:";
        for (const auto& n : brakujace)
            k.err << " " << n;
        k.err << "\nNiczego nie zamieniono.\n";
        return 1;
    }
    const auto dopisane = a.ZamienWiele(zamiany);
    k.out << "Zamieniono plików: " << zamiany.size() << " (dopisano "
          << Policz(static_cast<std::int64_t>(dopisane), "bajt", "bajty", "bajtów") << ")\n";
    return 0;
}

int Sprawdz(TKontekst& k, const std::filesystem::path& sciezka) {
    const auto r = RaportArchiwum(sciezka);
    // Without the VER2 marker no figures are printed, only the error, with exit code 1.
    if (!r.ver2) {
        k.err << "Błąd: To nie jest archiwum IMG: " << SciezkaTekst(sciezka)
              << "\nPlik nie zaczyna się znacznikiem „VER2” (archiwum IMG w wersji 2).\n";
        return 1;
    }
    // The figures go to k.out as one "key: value" line each, so scripts can read them.
    k.out << "rozmiar: " << r.rozmiarPliku << '\n'
          << "wpisy: " << r.liczbaWpisow << '\n'
          << "poczatek_danych: " << r.poczatekDanych << '\n'
          << "martwe_miejsce: " << r.martweMiejsce << '\n'
          << "nie_w_kolejnosci: " << r.wpisyNieWKolejnosci << '\n'
          << "poza_plikiem: " << r.wpisyPozaPlikiem << '\n'
          << "rozmiar_po_przebudowie: " << r.rozmiarPoPrzebudowie << '\n'
          << "przebudowa: " << (r.przebudowaZalecana ? "tak" : "nie") << '\n';
    // With a defect the figures are still printed, then the defect goes to both streams and the
    // exit code is 1.
    if (r.usterka.empty()) return 0;
    k.out << "usterka: " << r.usterka << '\n';
    k.err << "Błąd: Archiwum jest uszkodzone: " << SciezkaTekst(sciezka) << '\n' << r.usterka << '\n';
    return 1;
}

int Przebuduj(TKontekst& k, const std::filesystem::path& sciezka) {
    // Progress is drawn only when k.err is the real std::cerr on a terminal, so a stream given by
    // tests gets none.
    const bool terminal = &k.err == &std::cerr && BledyNaTerminalu();
    std::int64_t ostatniProcent = -1;
    TFunkcjaPostepu postep;
    if (terminal)
        postep = [&](const TPostep& p) {
            // Whole percent by integer division: 37 done of 200 gives 3700 / 200 = 18; a total of
            // 0 counts as 100.
            const std::int64_t procent = p.razem > 0 ? p.zrobione * 100 / p.razem : 100;
            // The line is redrawn only when the percent changes, so at most 101 times; the leading
            // "\r" writes over the previous one.
            if (procent == ostatniProcent) return;
            ostatniProcent = procent;
            k.err << "\rPrzebudowa " << Utf8Z1250(p.archiwum) << ": " << p.zrobione << " z "
                  << Policz(p.razem, "wpisu", "wpisów", "wpisów") << " (" << procent << "%)" << std::flush;
        };
    const auto w = PrzebudujArchiwum(sciezka, postep);
    // Ends the progress line so the summary starts on a line of its own.
    if (terminal) k.err << '\n';
    k.out << "Przebudowano archiwum: " << SciezkaTekst(sciezka) << '\n'
          << "wpisy: " << w.liczbaWpisow << '\n'
          << "rozmiar_przed: " << w.rozmiarPrzed << '\n'
          << "rozmiar_po: " << w.rozmiarPo << '\n'
          << "czas: " << CzasOperacjiTekst(w.czas) << '\n';
    // The replaced archive is freed at its last close, which at a gigabyte takes half a second: a
    // helper process holds it past this command's end, as the windows let it go off their thread.
    if (k.procesWlasny && w.stareArchiwum) {
        // Both streams are flushed before ZwolnijUsunietePoZakonczeniu is called, so the command's
        // output is written first.
        k.out.flush();
        k.err.flush();
        ZwolnijUsunietePoZakonczeniu();
    }
    return 0;
}

} // namespace

int PolecenieImg(TKontekst& k, const std::vector<std::string>& args) {
    // No words give "", which matches no subcommand, so the usage is printed.
    const std::string pod = args.empty() ? "" : args[0];
    if (pod == "lista" && args.size() == 2) return Lista(k, SciezkaArg(args[1]));
    if (pod == "wyciagnij" && args.size() == 4)
        return Wyciagnij(k, SciezkaArg(args[1]), args[2], SciezkaArg(args[3]));
    // zamien needs the archive and at least one file; every word after the archive is a file.
    if (pod == "zamien" && args.size() >= 3)
        return Zamien(k, SciezkaArg(args[1]), std::vector<std::string>(args.begin() + 2, args.end()));
    if (pod == "sprawdz" && args.size() == 2) return Sprawdz(k, SciezkaArg(args[1]));
    if (pod == "przebuduj" && args.size() == 2) return Przebuduj(k, SciezkaArg(args[1]));
    k.err << kUzycieImg;
    return 2;
}

} // namespace woz::cli
