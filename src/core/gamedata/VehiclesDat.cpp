/*
 * Converts stock vehicle records between their fixed 128-byte form and TVehIdeOrg, and turns a
 * record into the fifteen text values of a vehicles.ide entry. VehIdeOrgZBajtow and BajtyVehIdeOrg
 * use the same offsets, so writing a record that was read back gives the same field values, and
 * CzytajVehiclesDat passes every record of the file through VehIdeOrgZBajtow.
 */
#include "core/gamedata/VehiclesDat.h"

#include "common/Pola.h"
#include "core/gamedata/PlikRekordow.h"
#include "core/gamedata/VehIde.h"

namespace woz {

namespace {
// Each offset is the one before it plus that field's width: the id takes 2 bytes, the names 15
// each (2, 17, type byte at 32, then 33, 48), anims 63, class 64, frq 65 for 2 bytes, flags 67 for
// 1, and the five rules run from 68 to 68 + 5 × 12 = 128, exactly kRozmiarVehIdeOrg.
enum : std::size_t {
    oId = 0,
    oModel = 2,
    oTxd = 17,
    oTyp = 32,
    oHandling = 33,
    oNazwaGry = 48,
    oAnims = 63,
    oKlasa = 64,
    oFrq = 65,
    oFlagi = 67,
    oReguly = 68
};
} // namespace

TVehIdeOrg VehIdeOrgZBajtow(std::string_view b) {
    TVehIdeOrg r;
    r.Id = CzytajU16(b, oId);
    r.NazwaModelu = CzytajPole(b, oModel, kSzerNazwyOrg);
    r.NazwaTxd = CzytajPole(b, oTxd, kSzerNazwyOrg);
    r.Typ = static_cast<std::uint8_t>(b[oTyp]);
    r.IdHandlingu = CzytajPole(b, oHandling, kSzerNazwyOrg);
    r.NazwaGry = CzytajPole(b, oNazwaGry, kSzerNazwyOrg);
    r.Anims = static_cast<std::uint8_t>(b[oAnims]);
    r.Klasa = static_cast<std::uint8_t>(b[oKlasa]);
    r.Frq = CzytajPole(b, oFrq, kSzerFrqOrg);
    r.Flagi = CzytajPole(b, oFlagi, kSzerFlagOrg);
    // Rule i starts at 68 + 12 i, so the fifth starts at 116 and ends at byte 128.
    for (std::size_t i = 0; i < r.Reguly.size(); ++i)
        r.Reguly[i] = CzytajPole(b, oReguly + i * kSzerRegulyOrg, kSzerRegulyOrg);
    return r;
}

std::string BajtyVehIdeOrg(const TVehIdeOrg& r) {
    // The buffer starts zero-filled, so any byte that no field writes stays zero.
    std::string b(kRozmiarVehIdeOrg, '\0');
    ZapiszU16(b, oId, r.Id);
    ZapiszPole(b, oModel, kSzerNazwyOrg, r.NazwaModelu);
    ZapiszPole(b, oTxd, kSzerNazwyOrg, r.NazwaTxd);
    b[oTyp] = static_cast<char>(r.Typ);
    ZapiszPole(b, oHandling, kSzerNazwyOrg, r.IdHandlingu);
    ZapiszPole(b, oNazwaGry, kSzerNazwyOrg, r.NazwaGry);
    b[oAnims] = static_cast<char>(r.Anims);
    b[oKlasa] = static_cast<char>(r.Klasa);
    ZapiszPole(b, oFrq, kSzerFrqOrg, r.Frq);
    ZapiszPole(b, oFlagi, kSzerFlagOrg, r.Flagi);
    for (std::size_t i = 0; i < r.Reguly.size(); ++i)
        ZapiszPole(b, oReguly + i * kSzerRegulyOrg, kSzerRegulyOrg, r.Reguly[i]);
    return b;
}

int TypVehIdeOrg(const TVehIdeOrg& r) {
    // Only the low 7 bits are used: 0x83 gives 3 ("boat"), while 0x0C gives 12, which is past the
    // ten types, so the result is -1.
    int typ = r.Typ & 0x7F;
    return typ < static_cast<int>(TypyPoj.size()) ? typ : -1;
}

TPolaVehIde WartosciVehIdeOrg(const TVehIdeOrg& r) {
    int typ = TypVehIdeOrg(r);
    TPolaVehIde p;
    p[0] = std::to_string(r.Id);
    p[1] = r.NazwaModelu;
    p[2] = r.NazwaTxd;
    // A type code outside TypyPoj leaves this field empty instead of taking a name.
    p[3] = typ >= 0 ? std::string(TypyPoj[static_cast<std::size_t>(typ)]) : std::string();
    p[4] = r.IdHandlingu;
    p[5] = r.NazwaGry;
    p[6] = std::string(r.Anims < AnimsPoj.size() ? AnimsPoj[r.Anims] : AnimsPoj[0]);
    p[7] = std::string(r.Klasa < KlasyPoj.size() ? KlasyPoj[r.Klasa] : KlasyPoj[0]);
    p[8] = r.Frq;
    p[9] = r.Flagi;
    // Fields 11 to 15 of the entry come from the five rules in order.
    for (std::size_t i = 0; i < r.Reguly.size(); ++i)
        p[10 + i] = r.Reguly[i];
    return p;
}

std::vector<TVehIdeOrg> CzytajVehiclesDat(const std::filesystem::path& plik) {
    std::vector<TVehIdeOrg> wynik;
    for (const auto& r : CzytajRekordy(plik, kRozmiarVehIdeOrg))
        wynik.push_back(VehIdeOrgZBajtow(r));
    return wynik;
}

} // namespace woz
