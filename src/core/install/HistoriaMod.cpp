#include "core/install/HistoriaMod.h"

#include "core/common/Blad.h"
#include "core/common/Sciezki.h"
#include "platform/ZapisAtomowy.h"

#include <string>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

void UtworzModDat(const fs::path& gra) {
    const fs::path folder = ZnajdzSciezke(gra, "wozo_backup");
    const fs::path plik = ZnajdzSciezke(folder, "mod.dat");
    std::error_code ec;
    if (fs::exists(plik, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu kopii zapasowych", folder, ec);
    std::string naglowek(kSygnaturaModDat);
    naglowek.append(3, '\0'); // padding and a record count of 0
    ZapiszAtomowo(plik, naglowek);
}

} // namespace woz
