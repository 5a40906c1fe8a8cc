/*
 * Splits, checks and rejoins handling.cfg entries as text, and puts a new identifier into an entry
 * for install. PodzielHandlCfg and ZlaczHandlCfg are the two directions between a line and the
 * editor's boxes. The split takes any run of blanks as one separator; the join writes the fixed
 * OdstepyHandlCfg spacing. A line split and joined again therefore keeps its values but gets the
 * standard spacing.
 */
#include "core/gamedata/HandlCfg.h"

#include "common/Kodowanie.h"
#include "core/gamedata/Magazyn.h"

namespace woz {

TRodzajWartosci RodzajWartosciHandlCfg(std::size_t i) {
    if (i == 0) return TRodzajWartosci::Dowolna;
    // The 16th and 17th values, drive type and engine type, take letters; every other value except
    // the identifier is a number.
    if (i == 15) return TRodzajWartosci::Naped;
    if (i == 16) return TRodzajWartosci::Silnik;
    return TRodzajWartosci::Liczba;
}

bool PoprawnaWartosc(std::string_view t, TRodzajWartosci rodzaj) {
    std::string_view dozwolone;
    switch (rodzaj) {
    case TRodzajWartosci::Dowolna:
        return true;
    case TRodzajWartosci::Liczba:
        dozwolone = "-.0123456789";
        break;
    case TRodzajWartosci::Naped:
        dozwolone = "4FR";
        break;
    case TRodzajWartosci::Silnik:
        dozwolone = "DEP";
        break;
    }
    // Every character must come from the kind's set; then a few shapes are refused as well.
    // Example: "1.5" passes, while "5.", ".5", "-.5" and "-" are refused.
    if (t.find_first_not_of(dozwolone) != std::string_view::npos) return false;
    return !(t.empty() || t == "-" || t.front() == '.' || t.back() == '.' || t.starts_with("-."));
}

std::vector<std::string> PodzielHandlCfg(std::string_view wpis) {
    std::string t(wpis);
    for (char& c : t)
        if (c == '\t') c = ' ';
    // The trailing space gives the last value an ending blank for find to stop at.
    t += ' ';
    std::vector<std::string> wartosci;
    std::size_t poz = 0;
    // Stops at 36 values; whatever follows is dropped.
    while (poz < t.size() && wartosci.size() < kWartosciHandlCfg) {
        std::size_t spacja = t.find(' ', poz);
        wartosci.push_back(t.substr(poz, spacja - poz));
        // Skips the whole run of blanks, so "a   b" gives two values. A leading blank makes the
        // first find stop at 0 and so gives an empty first value.
        poz = t.find_first_not_of(' ', spacja);
        if (poz == std::string::npos) break;
    }
    return wartosci;
}

std::string ZlaczHandlCfg(const std::vector<std::string>& wartosci) {
    auto w = [&](std::size_t i) -> std::string_view {
        return i < wartosci.size() ? wartosci[i] : std::string_view();
    };
    std::string wynik(w(0));
    for (std::size_t i = 1; i < kWartosciHandlCfg; ++i) {
        // OdstepyHandlCfg[i - 1] is the spacing written before value i.
        wynik += OdstepyHandlCfg[i - 1];
        wynik += w(i);
    }
    return wynik;
}

std::string IdentyfikatorHandlCfg(std::string_view wpis) {
    return std::string(wpis.substr(0, wpis.find_first_of(" \t")));
}

std::string PrzepiszHandlCfg(const TMagazynDanych& magazyn, std::string_view nowaNazwa,
                             std::string_view wpisModu) {
    if (wpisModu.empty()) return {};
    std::string id = magazyn.IdHandlingu(nowaNazwa);
    std::size_t koniec = wpisModu.find_first_of(" \t");
    // An entry without any blank is all identifier, so the result is just the new id.
    if (koniec == std::string_view::npos) koniec = wpisModu.size();
    return id + std::string(wpisModu.substr(koniec));
}

} // namespace woz
