#include "core/library/ZrzutyPoj.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"

#include <algorithm>
#include <cstdint>

namespace woz {

namespace fs = std::filesystem;

namespace {
TModPoj CzytajModPoj(const fs::path& biblioteka, std::string_view folderModu) {
    const int numer = NumerZFolderu(folderModu);
    if (numer < 1) throw Blad("Nie można otworzyć modu", FolderPliki(biblioteka), "Niepoprawny folder modu.");
    TModPoj m;
    m.plikRekordu = SciezkaRekorduPoj(biblioteka, numer);
    m.rekord = CzytajRekordPoj(m.plikRekordu);
    return m;
}
} // namespace

TModPoj OtworzModPoj(const fs::path& biblioteka, std::string_view folderModu) {
    TModPoj m = CzytajModPoj(biblioteka, folderModu);
    const int numer = NumerZFolderu(folderModu);
    const std::string& f = m.rekord.FolderModu;
    if (!CzystaNazwa(f) || NumerZFolderu(f) != numer)
        throw Blad("Nie można otworzyć modu", m.plikRekordu,
                   "Folder modu „" + Utf8Z1250(f) + "” nie pasuje do numeru " + NumerRekordu(numer) + ".");
    m.folder = FolderPojazdu(biblioteka, f);
    return m;
}

namespace {
TZapisIlosci ZapisIlosci(TModPoj& m) {
    return [&m](int ilosc) {
        m.rekord.IloscZrzutow = static_cast<std::uint8_t>(std::clamp(ilosc, 0, 255));
        ZapiszRekordPoj(m.plikRekordu, m.rekord);
    };
}
} // namespace

TStanZrzutow DodajZrzutPoj(const fs::path& biblioteka, std::string_view folderModu, int pokazany,
                           const fs::path& obraz) {
    TModPoj m = OtworzModPoj(biblioteka, folderModu);
    return DodajZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, obraz, ZapisIlosci(m));
}

TStanZrzutow UsunZrzutPoj(const fs::path& biblioteka, std::string_view folderModu, int pokazany) {
    TModPoj m = OtworzModPoj(biblioteka, folderModu);
    return UsunZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, ZapisIlosci(m));
}

TStanZrzutow UstawPierwszyPoj(const fs::path& biblioteka, std::string_view folderModu, int pokazany) {
    TModPoj m = OtworzModPoj(biblioteka, folderModu);
    return UstawPierwszy(m.folder, m.rekord.IloscZrzutow, pokazany);
}

TRekordPoj UstawOcenyPoj(const fs::path& biblioteka, std::string_view folderModu, int wyglad, int jazda) {
    TModPoj m = CzytajModPoj(biblioteka, folderModu); // ratings touch no file of the folder
    m.rekord.OcenaWyglad = static_cast<std::uint8_t>(std::clamp(wyglad, 0, 10));
    m.rekord.OcenaJazda = static_cast<std::uint8_t>(std::clamp(jazda, 0, 10));
    ZapiszRekordPoj(m.plikRekordu, m.rekord);
    return m.rekord;
}

} // namespace woz
