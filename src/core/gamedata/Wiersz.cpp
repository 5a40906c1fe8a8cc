/*
 * Small text helpers for data-file lines; all of them work on views of the given bytes, except
 * PrzepiszNazwePojazdu, which edits a copy.
 */
#include "core/gamedata/Wiersz.h"

#include "common/Kodowanie.h"

namespace woz {

namespace {
// Only space and tab count as blanks, so a CR or LF left on a line is not trimmed.
bool Bialy(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

std::string_view PrzytnijBiale(std::string_view s) {
    while (!s.empty() && Bialy(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Bialy(s.back()))
        s.remove_suffix(1);
    return s;
}

bool LiniaKomentarza(std::string_view linia, char znak) {
    std::string_view t = PrzytnijBiale(linia);
    return !t.empty() && t.front() == znak;
}

std::string_view PierwszePole(std::string_view linia) {
    return PrzytnijBiale(linia.substr(0, linia.find(',')));
}

// The header is looked for only until it is found; after that only "end" is looked for, so lines
// {"car", "1", "end"} with naglowek "car" give 2.
int KoniecSekcji(const std::vector<std::string>& linie, std::string_view naglowek) {
    bool wSekcji = false;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        std::string_view t = PrzytnijBiale(linie[i]);
        if (!wSekcji)
            wSekcji = t == naglowek;
        else if (t == "end")
            return static_cast<int>(i);
    }
    return -1;
}

std::string PrzepiszNazwePojazdu(std::string_view stara, std::string_view nowa, std::string_view wpis) {
    std::string wynik(wpis);
    std::string nowaMala = MaleLitery1250(nowa);
    std::string_view pole = PierwszePole(wpis);
    if (!pole.empty() && RowneBezWielkosci(pole, stara)) {
        // pole is a view into wpis, so its distance from wpis.data() is also its position in the
        // copy wynik.
        wynik.replace(static_cast<std::size_t>(pole.data() - wpis.data()), pole.size(), nowaMala);
        return wynik;
    }
    std::string staraMala = MaleLitery1250(stara);
    // find on an empty string would return 0 and insert nowa at the front, so an empty stara is
    // skipped. The search is case-sensitive, so it finds only a lower-case occurrence.
    std::size_t p = staraMala.empty() ? std::string::npos : wynik.find(staraMala);
    if (p != std::string::npos) wynik.replace(p, staraMala.size(), nowaMala);
    return wynik;
}

} // namespace woz
