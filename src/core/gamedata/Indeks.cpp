/*
 * Builds the two trees of TIndeks from the stock vehicles. Each vehicle with a known group goes
 * under that group in both trees. The visible tree gets a copy of its node before its fields are
 * added. The full tree gets the node with its vehicles.ide and handling.cfg subtrees and is then
 * sorted by name. That sorted order becomes Kolejnosc, the order in which the store's lookups
 * search.
 */
#include "core/gamedata/Indeks.h"

#include "core/gamedata/VehIde.h"

#include <algorithm>

namespace woz {

namespace {
TWezelIndeksu Wezel(std::string tekst, int ikona, int ikonaWybrana = -1) {
    TWezelIndeksu w;
    w.Tekst = std::move(tekst);
    w.Ikona = ikona;
    // A negative selected icon means the node keeps the same icon when selected.
    w.IkonaWybrana = ikonaWybrana < 0 ? ikona : ikonaWybrana;
    return w;
}

std::string Nawias(std::string_view przed, std::string_view wartosc) {
    return std::string(przed) + "[" + std::string(wartosc) + "]";
}

TWezelIndeksu WezelVehIde(const TVehIdeOrg& r) {
    static constexpr std::array<std::string_view, 10> kEtykiety = {
        "Id: ",        "Model name: ", "Txd name: ", "Type: ", "Handling id: ",
        "Game name: ", "Anims: ",      "Class: ",    "Frq: ",  "Flags: "};
    TPolaVehIde p = WartosciVehIdeOrg(r);
    TWezelIndeksu w = Wezel("vehicles.ide", kIkonaVehIde);
    for (std::size_t i = 0; i < kEtykiety.size(); ++i)
        w.Dzieci.push_back(Wezel(Nawias(kEtykiety[i], p[i]), kIkonaPolaVehIde));
    TWezelIndeksu reguly = Wezel("Comprules", kIkonaPolaVehIde);
    // The values from the eleventh on are the comprules; each becomes an uncaptioned child of one
    // Comprules node.
    for (std::size_t i = 10; i < kPolaVehIde; ++i)
        reguly.Dzieci.push_back(Wezel(Nawias("", p[i]), kIkonaRegulyVehIde));
    w.Dzieci.push_back(std::move(reguly));
    return w;
}

TWezelIndeksu WezelHandlCfg(const std::optional<THandlCfgOrg>& r) {
    TWezelIndeksu w = Wezel("handling.cfg", kIkonaHandlCfg);
    // A vehicle without a handling record still gets a handling.cfg node, with no children.
    if (r)
        for (std::size_t i = 0; i < kWartosciHandlCfg; ++i)
            w.Dzieci.push_back(Wezel(Nawias(EtykietyHandlCfg[i], r->Wartosci[i]), kIkonaWartosciHandlCfg));
    return w;
}

TWezelIndeksu Grupy() {
    TWezelIndeksu korzen = Wezel(std::string(kKorzenIndeksu), kIkonaKorzenia);
    for (std::size_t g = 0; g < GrupyIndeksu.size(); ++g)
        korzen.Dzieci.push_back(Wezel(std::string(GrupyIndeksu[g]), kIkonaGrupy + static_cast<int>(g),
                                      kIkonaGrupyWybranej + static_cast<int>(g)));
    return korzen;
}
} // namespace

int GrupaTypu(int typ) {
    // A type code outside TypyPoj has no group; the caller skips such vehicles.
    if (typ < 0 || typ >= static_cast<int>(TypyPoj.size())) return -1;
    auto it = std::find(GrupyIndeksu.begin(), GrupyIndeksu.end(), TypyPoj[static_cast<std::size_t>(typ)]);
    return static_cast<int>(it - GrupyIndeksu.begin());
}

TIndeks BudujIndeks(const std::vector<TPojazdStock>& pojazdy) {
    TIndeks ix;
    ix.Pelny = Grupy();
    ix.Widoczny = Grupy();
    for (std::size_t i = 0; i < pojazdy.size(); ++i) {
        const TPojazdStock& p = pojazdy[i];
        int g = GrupaTypu(p.Typ);
        // Vehicles without a group are left out of both trees and of Kolejnosc.
        if (g < 0) continue;
        TWezelIndeksu w = Wezel(p.Ide.NazwaModelu, kIkonaPojazdu + g);
        w.Pojazd = static_cast<int>(i);
        // The copy is pushed before its subtrees are added, which is why the visible tree has
        // nothing below a vehicle.
        ix.Widoczny.Dzieci[static_cast<std::size_t>(g)].Dzieci.push_back(w);
        w.Dzieci.push_back(WezelVehIde(p.Ide));
        w.Dzieci.push_back(WezelHandlCfg(p.Handling));
        ix.Pelny.Dzieci[static_cast<std::size_t>(g)].Dzieci.push_back(std::move(w));
    }
    // The full tree lists each group's vehicles by name, byte by byte; the visible one keeps the
    // store's order.
    for (auto& grupa : ix.Pelny.Dzieci) {
        // stable_sort keeps the store's order among vehicles with equal names.
        std::stable_sort(grupa.Dzieci.begin(), grupa.Dzieci.end(),
                         [](const TWezelIndeksu& a, const TWezelIndeksu& b) { return a.Tekst < b.Tekst; });
        // Kolejnosc follows the groups in GrupyIndeksu order, then the sorted names within each
        // group.
        for (const auto& w : grupa.Dzieci)
            ix.Kolejnosc.push_back(w.Pojazd);
    }
    return ix;
}

} // namespace woz
