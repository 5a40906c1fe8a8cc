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
    std::string folder;
    std::optional<std::string> nazwa;
    bool zle = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--nazwa" && i + 1 < args.size())
            nazwa = args[++i];
        else if (folder.empty() && !args[i].empty() && args[i] != "--nazwa")
            folder = args[i];
        else
            zle = true;
    }
    if (zle || folder.empty()) {
        k.err << "Użycie: dodaj-pojazd FOLDER [--nazwa NAZWA]\n";
        return 2;
    }
    // A downloaded archive is unpacked into a temporary folder, removed once the mod is copied.
    const auto zrodlo = OtworzFolderModu(k, folder);
    TFolderPojazdu dane = WczytajFolderPojazdu(zrodlo->Folder());
    ZglosPominieteZFolderu(k, dane.pominiete);
    if (nazwa) dane.NazwaPoj = Cp1250ZUtf8(*nazwa);
    const int liczba = static_cast<int>(WczytajRekordyPoj(k.biblioteka).rekordy.size());
    TWynikDodania w = DodajPojazd(k.biblioteka, liczba, dane);
    ZglosDodanie(k, w);
    return 0;
}

} // namespace woz::cli
