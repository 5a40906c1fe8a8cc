/*
 * Wraps single game edits made outside a run, checking first that no interrupted run's journal is
 * pending.
 */
#include "core/install/ZmianyGry.h"

#include "core/gamedata/WpisWGrze.h"
#include "core/install/Przebieg.h"

namespace woz {

namespace fs = std::filesystem;

std::string TestujWpisWGrze(const fs::path& gra, std::string_view plik, std::string_view nazwa,
                            std::string_view wpis, const TMagazynDanych& magazyn) {
    // The lock is held across the journal check and the write, so no run can begin in between.
    const TBlokada blokada = BlokadaGry(gra, "Nie można zapisać wpisu w pliku gry");
    WymagajBrakuPrzebiegu(gra, "Nie można zapisać wpisu w pliku gry");
    return ZapiszWpisWGrze(gra, plik, nazwa, wpis, magazyn);
}

TWynikPrzebudowy PrzebudujArchiwumGry(const fs::path& gra, const fs::path& archiwum,
                                      const TFunkcjaPostepu& postep, const std::atomic<bool>* przerwij) {
    WymagajBrakuPrzebiegu(gra, "Nie można przebudować archiwum");
    return PrzebudujArchiwum(archiwum, postep, przerwij);
}

} // namespace woz
