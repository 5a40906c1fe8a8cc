#include "cli/Cli.h"
#include "cli/FolderModu.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/intake/DodajPojazd.h"
#include "core/library/Biblioteka.h"

#include <optional>

namespace woz::cli {

// dodaj-pojazd FOLDER|ARCHIWUM [--nazwa NAZWA]: what the add dialog stores when everything it found stays
// ticked.
int PolecenieDodajPojazd(TKontekst& k, const std::vector<std::string>& args) {
    const auto a = RozbierzArgumenty(args, {"--nazwa"});
    if (ZleUzycie(k, !a || a->slowa.size() != 1 || a->slowa[0].empty(),
                  "dodaj-pojazd FOLDER [--nazwa NAZWA]"))
        return 2;
    const auto dodaj = [&](TFolderPojazdu& dane) -> TDodanyRekord {
        const int liczba = static_cast<int>(WczytajRekordyPoj(k.biblioteka).rekordy.size());
        return DodajPojazd(k.biblioteka, liczba, dane);
    };
    // A downloaded archive is unpacked into a temporary folder, removed once the mod is copied.
    return DodajZFolderu<TFolderPojazdu>(k, *a, WczytajFolderPojazdu, &TFolderPojazdu::NazwaPoj, dodaj);
}

} // namespace woz::cli
