/*
 * Handles recovery after an interrupted operation: clearing leftovers, refusing work while a run
 * journal is present, and the napraw command that describes, undoes, completes or discards an
 * interrupted run. PrzebiegWToku only checks whether the journal file exists. PolecenieNapraw
 * reads the journal, and a journal that cannot be read can only be discarded with porzuc.
 */
#include "cli/Cli.h"

#include "common/Blad.h"
#include "core/install/Porzadki.h"
#include "core/install/Przebieg.h"
#include "core/intake/DodajPojazd.h"

#include <optional>

namespace woz::cli {

namespace fs = std::filesystem;

// Finishes pending deletions first, then removes leftovers newer than start from the game (only if
// it was found, else an empty path) and the library, and finally half-done additions; every
// problem is only a warning.
void UsunPozostalosciCli(TKontekst& k, fs::file_time_type start) {
    DokonczUsuwanieCli(k);
    const auto w = UsunPozostalosci(k.graZnaleziona ? k.gra : fs::path(), k.biblioteka, start);
    for (const auto& p : w.problemy)
        k.err << "Uwaga: " << p << '\n';
    for (const auto& p : UsunNiedokonczoneDodania(k.biblioteka))
        k.err << "Uwaga: " << p << '\n';
}

bool PrzebiegWToku(TKontekst& k) {
    if (!k.graZnaleziona) return false;
    std::error_code ec;
    // A failed existence check counts as no journal, so the command goes ahead rather than being
    // blocked.
    if (!fs::exists(SciezkaPrzebiegu(k.gra), ec)) return false;
    k.err << "Błąd: poprzednia operacja na grze została przerwana i nie jest skończona. Uruchom "
             "„wozownia-cli napraw”, aby zobaczyć, co zostało w połowie, i cofnąć albo dokończyć ją "
             "(napraw cofnij | napraw dokoncz).\n";
    return true;
}

// napraw [cofnij|dokoncz|porzuc]: an interrupted run, described, undone or completed.
int PolecenieNapraw(TKontekst& k, const std::vector<std::string>& args) {
    const std::string co = args.size() == 1 ? args[0] : std::string();
    // With no argument the run is only described.
    if (ZleUzycie(k, args.size() > 1 || (!co.empty() && co != "cofnij" && co != "dokoncz" && co != "porzuc"),
                  "napraw [cofnij|dokoncz|porzuc]"))
        return 2;
    if (BrakGry(k)) return 1;
    std::optional<TDziennik> d;
    try {
        d = PrzerwanyPrzebieg(k.gra);
    } catch (const Blad& b) {
        // A journal that cannot be read cannot be undone or completed, so porzuc, which deletes
        // it, is the only way forward.
        if (co == "porzuc") {
            PorzucPrzebieg(k.gra);
            k.out << "Usunięto uszkodzony dziennik.\n";
            return 0;
        }
        k.err << "Błąd: " << b.what() << "\nNie da się go użyć; „napraw porzuc” usuwa go.\n";
        return 1;
    }
    if (!d) {
        k.out << "Nic do naprawy.\n";
        return 0;
    }
    if (co.empty()) {
        for (const auto& l : OpisPrzerwanego(*d))
            k.out << l << '\n';
        // The hint names both commands when both apply, only dokoncz when only it applies, and
        // cofnij in every other case.
        const bool cofnij = MoznaCofnac(*d), dokoncz = MoznaDokonczyc(*d);
        k.out << (cofnij && dokoncz ? "Użyj: napraw cofnij | napraw dokoncz\n"
                  : dokoncz         ? "Użyj: napraw dokoncz\n"
                                    : "Użyj: napraw cofnij\n");
        // Describing returns 1 so that a script sees that something is still left to repair.
        return 1;
    }
    // porzuc is refused for a readable journal, since that journal can still be undone or
    // completed.
    if (co == "porzuc") {
        k.err << "Dziennik jest poprawny: użyj „napraw cofnij” albo „napraw dokoncz”.\n";
        return 2;
    }
    if (co == "cofnij") {
        CofnijPrzerwany(k.gra);
        k.out << "Cofnięto przerwaną operację: " << d->opis << '\n';
    } else {
        DokonczPrzerwany(k.gra);
        k.out << "Dokończono przerwaną operację: " << d->opis << '\n';
    }
    return 0;
}

} // namespace woz::cli
