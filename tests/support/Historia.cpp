/*
 * Reads every record from the game's inst.dat, appends the new one last, and writes the whole list
 * back through ZapiszInstDat.
 */
#include "support/Historia.h"

#include "core/install/HistoriaInst.h"

namespace woz::test {

void DopiszHistorie(const std::filesystem::path& gra, const std::string& nazwaModu,
                    const std::string& nazwaPoj, double czas) {
    auto rekordy = CzytajInstDat(SciezkaInstDat(gra)).rekordy;
    rekordy.push_back({czas, nazwaModu, nazwaPoj});
    ZapiszInstDat(gra, rekordy);
}

} // namespace woz::test
