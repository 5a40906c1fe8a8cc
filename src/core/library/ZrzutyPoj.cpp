#include "core/library/ZrzutyPoj.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace woz {

namespace fs = std::filesystem;

namespace {

TZapisIlosci ZapisIlosci(TModPoj& m) {
    return [&m](int ilosc) {
        m.rekord.IloscZrzutow = static_cast<std::uint8_t>(std::clamp(ilosc, 0, 255));
        ZapiszRekordPoj(m.plikRekordu, m.rekord);
    };
}

TRekordPoj Zmien(const fs::path& biblioteka, int numer, const std::function<void(TRekordPoj&)>& zmiana) {
    TModPoj m = OtworzModPoj(biblioteka, numer);
    zmiana(m.rekord);
    ZapiszRekordPoj(m.plikRekordu, m.rekord);
    return *RekordPojZBajtow(BajtyRekorduPoj(m.rekord)); // as stored: texts cut to their fields
}

} // namespace

TModPoj OtworzModPoj(const fs::path& biblioteka, int numer) {
    if (numer < 1 || numer > kMaksRekordow)
        throw Blad("Nie można otworzyć modu", FolderPliki(biblioteka),
                   "Niepoprawny numer modu: " + std::to_string(numer) + ".");
    TModPoj m;
    m.plikRekordu = SciezkaRekorduPoj(biblioteka, numer);
    m.rekord = CzytajRekordPoj(m.plikRekordu);
    WymagajFolderuNumeru("Nie można otworzyć modu", m.plikRekordu, m.rekord.FolderModu, numer);
    m.folder = FolderPojazdu(biblioteka, m.rekord.FolderModu);
    return m;
}

TStanZrzutow DodajZrzutPoj(const fs::path& biblioteka, int numer, int pokazany, const fs::path& obraz) {
    TModPoj m = OtworzModPoj(biblioteka, numer);
    return DodajZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, obraz, ZapisIlosci(m));
}

TStanZrzutow UsunZrzutPoj(const fs::path& biblioteka, int numer, int pokazany) {
    TModPoj m = OtworzModPoj(biblioteka, numer);
    return UsunZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, ZapisIlosci(m));
}

TStanZrzutow UstawPierwszyPoj(const fs::path& biblioteka, int numer, int pokazany) {
    TModPoj m = OtworzModPoj(biblioteka, numer);
    return UstawPierwszy(m.folder, m.rekord.IloscZrzutow, pokazany);
}

TRekordPoj UstawOcenyPoj(const fs::path& biblioteka, int numer, int wyglad, int jazda) {
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) {
        r.OcenaWyglad = static_cast<std::uint8_t>(std::clamp(wyglad, 0, 10));
        r.OcenaJazda = static_cast<std::uint8_t>(std::clamp(jazda, 0, 10));
    });
}

TRekordPoj ZmienNazwePoj(const fs::path& biblioteka, int numer, std::string_view nazwa) {
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) { r.NazwaModu = std::string(nazwa.substr(0, 30)); });
}

TRekordPoj UstawWpisPoj(const fs::path& biblioteka, int numer, int k, const std::string& tekst) {
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) { UstawWpisRekordu(r, k, tekst); });
}

} // namespace woz
