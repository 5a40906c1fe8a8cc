/*
 * Checks and builds the vehicles.ide and handling.cfg entries the editor pages save, and finds the
 * stock vehicle and starting values a page opens with. Each Wpis...ZPol call checks the split
 * values first and joins them only when every value passes. Wynik then turns that outcome into a
 * TWpisEdytora. The SprawdzWpis functions run a whole line through the same split, check and join.
 * The Otworz functions look the stock vehicle up in the store by the mod entry when there is one,
 * else by model name.
 */
#include "core/gamedata/EdytorWpisow.h"

#include "core/gamedata/Magazyn.h"
#include "core/gamedata/Wiersz.h"

namespace woz {

namespace {
// Values 1 to 11 are in every stock vehicle's line; boats and some planes end there.
constexpr std::size_t kWymaganePolaVehIde = 11;

// A refused value leaves wpis empty and zaDlugi false. Only an entry whose values all passed is
// measured against kMaksDlugoscWpisu, and a too-long one is dropped, not kept.
TWpisEdytora Wynik(int blad, std::string wpis) {
    TWpisEdytora w;
    w.bladnePole = blad;
    if (blad >= 0) return w;
    if (wpis.size() > kMaksDlugoscWpisu)
        w.zaDlugi = true;
    else
        w.wpis = std::move(wpis);
    return w;
}
} // namespace

int SprawdzVehIde(const TPolaVehIde& pola) {
    // Index of the last non-empty value; it stays 0 when every value is empty.
    std::size_t ostatniNiepusty = 0;
    for (std::size_t i = 0; i < kPolaVehIde; ++i)
        if (!pola[i].empty()) ostatniNiepusty = i;
    for (std::size_t i = 0; i < kPolaVehIde; ++i) {
        const std::string& p = pola[i];
        if (p.find_first_of(",#\r\n") != std::string::npos) return static_cast<int>(i);
        // Gaps are refused but trailing empties past the eleventh pass. Example: values 0 to 11
        // and 13 filled, 12 empty: ostatniNiepusty is 13, so 12 is refused. With 13 also empty, 12
        // passes.
        if (p.empty() && (i < kWymaganePolaVehIde || i < ostatniNiepusty)) return static_cast<int>(i);
    }
    return -1;
}

int SprawdzHandlCfg(const std::vector<std::string>& wartosci) {
    // Starts at 1, so the identifier is never checked.
    for (std::size_t i = 1; i < kWartosciHandlCfg; ++i) {
        // Values past the vector's end are checked as empty, which no checked kind accepts. A
        // vector of 20 passing values therefore returns 20.
        std::string_view w = i < wartosci.size() ? std::string_view(wartosci[i]) : std::string_view();
        if (!PoprawnaWartosc(w, RodzajWartosciHandlCfg(i))) return static_cast<int>(i);
    }
    return -1;
}

TWpisEdytora WpisVehIdeZPol(const TPolaVehIde& pola) {
    int blad = SprawdzVehIde(pola);
    // The join runs only after the check passed; on failure Wynik ignores the empty text it gets.
    return Wynik(blad, blad < 0 ? ZlaczVehIde(pola) : std::string());
}

TWpisEdytora WpisHandlCfgZPol(const std::vector<std::string>& wartosci) {
    int blad = SprawdzHandlCfg(wartosci);
    return Wynik(blad, blad < 0 ? ZlaczHandlCfg(wartosci) : std::string());
}

TWpisEdytora SprawdzWpisVehIde(std::string_view linia) {
    return WpisVehIdeZPol(PodzielVehIde(linia));
}

TWpisEdytora SprawdzWpisHandlCfg(std::string_view linia) {
    return WpisHandlCfgZPol(PodzielHandlCfg(linia));
}

TOtwarcieWpisu OtworzVehIde(const TMagazynDanych& magazyn, std::string_view wpisModu,
                            std::string_view nazwa) {
    TOtwarcieWpisu o;
    // With a mod entry the name is not used at all: the vehicle comes from the entry's first three
    // characters.
    o.stock = wpisModu.empty() ? magazyn.PojazdPoNazwie(nazwa) : magazyn.PojazdPoId(wpisModu);
    if (!o.stock) return o;
    TPolaVehIde org = WartosciVehIdeOrg(o.stock->Ide);
    // org holds the stock record's values; mod below holds the same number of values, split from
    // the mod line or copied.
    o.org.assign(org.begin(), org.end());
    o.zModu = !wpisModu.empty();
    if (o.zModu) {
        TPolaVehIde mod = PodzielVehIde(wpisModu);
        o.mod.assign(mod.begin(), mod.end());
    } else {
        o.mod = o.org;
    }
    return o;
}

TOtwarcieWpisu OtworzHandlCfg(const TMagazynDanych& magazyn, std::string_view wpisModu,
                              std::string_view nazwa) {
    TOtwarcieWpisu o;
    // With a mod entry the vehicle is found through its handling identifier, the entry's text
    // before the first blank.
    o.stock = wpisModu.empty() ? magazyn.PojazdPoNazwie(nazwa)
                               : magazyn.PojazdPoIdentyfikatorze(IdentyfikatorHandlCfg(wpisModu));
    if (!o.stock) return o;
    // org starts as 36 empty values, so a vehicle without a handling record still fills all 36
    // boxes.
    o.org.assign(kWartosciHandlCfg, std::string());
    if (o.stock->Handling)
        o.org.assign(o.stock->Handling->Wartosci.begin(), o.stock->Handling->Wartosci.end());
    o.zModu = !wpisModu.empty();
    if (o.zModu) {
        o.mod = PodzielHandlCfg(wpisModu);
        // Pads a short split with empty values. The split never gives more than 36, so nothing is
        // cut.
        o.mod.resize(kWartosciHandlCfg);
    } else {
        o.mod = o.org;
    }
    return o;
}

std::string EtykietaPolaVehIde(std::size_t i) {
    // An index past the captions gets the last caption.
    return std::string(EtykietyVehIde[std::min(i, EtykietyVehIde.size() - 1)]);
}

std::string EtykietaPolaHandlCfg(std::size_t i) {
    // Values 4 to 6 are X, Y and Z of one row, so they get its caption first, for example "centre
    // of mass: X:".
    if (i >= 4 && i <= 6)
        return std::string(kEtykietaSrodkaMasy) + " " + std::string(EtykietyEdytoraHandlCfg[i]);
    return std::string(EtykietyEdytoraHandlCfg[std::min(i, kWartosciHandlCfg - 1)]);
}

} // namespace woz
