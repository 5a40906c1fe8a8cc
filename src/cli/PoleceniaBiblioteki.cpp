/*
 * Lists and deletes vehicle mods in the library. The list first finishes any deletion a killed run
 * left half done. It then joins each library record with the game's inst.dat install history,
 * orders the elements with SortujPojazdy by its column 0, and prints one tab-separated line per
 * record.
 */
#include "cli/Cli.h"

#include "common/Kodowanie.h"
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/ListaPojazdow.h"
#include "core/library/Usuwanie.h"

namespace woz::cli {

void DokonczUsuwanieCli(TKontekst& k) {
    for (const auto& p : DokonczUsuwanie(k.biblioteka))
        k.err << "Uwaga: " << p << '\n';
}

int PoleceniePojazdy(TKontekst& k, const std::vector<std::string>&) {
    DokonczUsuwanieCli(k);
    auto zainst = WczytajZainstPoj(k.gra);
    // A truncated inst.dat still yields its whole entries; the list goes on with those and only
    // warns.
    if (zainst.niepelny) k.err << "Uwaga: plik historii inst.dat jest niepełny; wczytano tylko całe wpisy.\n";
    std::vector<TElementPoj> lista;
    const auto typPojazdu = TypPojazduCli(k);
    // The index over the install history is built once and shared by every record's ElementPoj
    // call.
    const TIndeksZainstPoj indeks(zainst.tabela);
    for (const auto& p : WczytajRekordyPoj(k.biblioteka).rekordy) {
        lista.push_back(ElementPoj(p.numer, p.rekord, indeks, typPojazdu));
        // ElementPoj is not given the record's path, so it is set on the element here.
        lista.back().plik = p.sciezka;
    }
    SortujPojazdy(lista, 0);
    for (const auto& e : lista) {
        k.out << (e.numer >= 0 ? NumerRekordu(e.numer) : std::string("???")) << '\t' << e.ikonaStanu << '\t'
              << e.ikonaTypu << '\t' << e.ikonaOceny << '\t' << Utf8Z1250(e.rekord.NazwaGTA) << '\t'
              << Utf8Z1250(e.rekord.NazwaModu) << '\n';
    }
    return 0;
}

int PolecenieUsunPojazd(TKontekst& k, const std::vector<std::string>& args) {
    int numer = args.size() == 1 ? LiczbaArg(args[0]) : -1;
    // A wrong word count leaves -1, and so does "abc", so both, like "0" or a number above
    // kMaksRekordow, are usage errors with exit code 2.
    if (ZleUzycie(k, numer < 1 || numer > kMaksRekordow, "usun-pojazd NNN")) return 2;
    auto w = UsunPojazd(k.biblioteka, numer);
    for (const auto& p : w.problemy)
        k.err << "Uwaga: " << p << '\n';
    // Problems met while deleting are warnings only: the exit code stays 0.
    return 0;
}

} // namespace woz::cli
