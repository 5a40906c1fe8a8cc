#include "core/gamedata/VehIde.h"

#include "common/Kodowanie.h"
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/Wiersz.h"

namespace woz {

namespace {
void UsunBialeZPrzodu(std::string& s) {
    std::size_t n = s.find_first_not_of(" \t");
    s.erase(0, n == std::string::npos ? s.size() : n);
}

// Removes everything up to and including the first comma and the blanks after it; false when
// there is no comma.
bool UsunPoleZPrzecinkiem(std::string& s) {
    std::size_t p = s.find(',');
    if (p == std::string::npos) return false;
    s.erase(0, p + 1);
    UsunBialeZPrzodu(s);
    return true;
}
} // namespace

std::string NastepnePole(std::string& reszta) {
    std::string pole = reszta.substr(0, reszta.find(','));
    std::size_t tab = pole.find('\t');
    if (tab != std::string::npos) pole.erase(tab);
    reszta.erase(0, std::min(reszta.size(), pole.size() + 1));
    UsunBialeZPrzodu(reszta);
    return pole;
}

TPolaVehIde PodzielVehIde(std::string_view wpis) {
    TPolaVehIde pola;
    std::string reszta(wpis);
    for (auto& p : pola) {
        if (reszta.empty()) break;
        p = NastepnePole(reszta);
    }
    return pola;
}

std::string ZlaczVehIde(const TPolaVehIde& pola) {
    std::string wynik;
    for (std::size_t i = 0; i < kPolaVehIde; ++i) {
        wynik += pola[i];
        wynik += OdstepyVehIde[i];
    }
    return wynik;
}

std::string ModelZWpisuVehIde(std::string_view wpis) {
    std::string reszta(wpis);
    NastepnePole(reszta);
    return std::string(PrzytnijBiale(NastepnePole(reszta)));
}

std::string PrzepiszVehIde(const TMagazynDanych& magazyn, std::string_view nowaNazwa,
                           std::string_view wpisModu) {
    const TPojazdStock* stock = magazyn.PojazdBezWielkosci(nowaNazwa);
    if (!stock) return {};
    TPolaVehIde pola = WartosciVehIdeOrg(stock->Ide);

    // The mod's type and everything from its anims field on, separators included, stay as the
    // mod has them. An entry whose first six fields are not all comma-ended has no such tail; it
    // is rebuilt from its split fields instead.
    std::string reszta(wpisModu);
    bool przecinki = true;
    for (int i = 0; i < 3 && przecinki; ++i)
        przecinki = UsunPoleZPrzecinkiem(reszta);
    std::string typ = reszta.substr(0, reszta.find(','));
    for (int i = 0; i < 3 && przecinki; ++i)
        przecinki = UsunPoleZPrzecinkiem(reszta);
    if (!przecinki) {
        TPolaVehIde mod = PodzielVehIde(wpisModu);
        mod[0] = pola[0];
        mod[1] = pola[1];
        mod[2] = pola[2];
        mod[4] = pola[4];
        mod[5] = pola[5];
        return ZlaczVehIde(mod);
    }
    std::string wynik;
    for (const std::string* p : {&pola[0], &pola[1], &pola[2], &typ, &pola[4], &pola[5]}) {
        wynik += *p;
        wynik += ", \t";
    }
    return wynik + reszta;
}

int TypZWpisuIDE(std::string_view w) {
    for (int i = 0; i < 3; ++i) {
        auto p = w.find(',');
        if (p != std::string_view::npos) w.remove_prefix(p + 1);
    }
    while (!w.empty() && (w.front() == ' ' || w.front() == '\t'))
        w.remove_prefix(1);
    auto p = w.find(',');
    std::string_view typ = p == std::string_view::npos ? std::string_view() : w.substr(0, p);
    for (std::size_t i = 0; i < TypyPoj.size(); ++i)
        if (RowneBezWielkosciAscii(typ, TypyPoj[i])) return static_cast<int>(i);
    return 0;
}

} // namespace woz
