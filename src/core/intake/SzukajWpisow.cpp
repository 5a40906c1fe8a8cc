#include "core/intake/SzukajWpisow.h"

#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "core/intake/SzukajPlikow.h"

#include <cstdint>
#include <exception>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// A mod's read-me or notes are small; anything past this is no text to search.
constexpr std::uintmax_t kMaksTekstu = 16u << 20;

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}
bool Alnum(char c) {
    return Cyfra(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct TKandydat {
    std::string linia; // as in the file
    std::string male;  // lower case, for the tests
};

bool ZaczynaSieNazwaIPrzecinkiem(const std::string& l, std::string_view nazwa) {
    return l.starts_with(nazwa) && l.find(", ") == nazwa.size();
}

// After the name and its blanks comes a number ("1400.0", "-1", ".5").
bool PoNazwieLiczba(const std::string& m, std::size_t i) {
    while (i < m.size() && (m[i] == ' ' || m[i] == '\t'))
        ++i;
    if (i < m.size() && (m[i] == '-' || m[i] == '.')) ++i;
    return i < m.size() && Cyfra(m[i]);
}

} // namespace

std::string UporzadkujKolory(std::string_view linia) {
    std::size_t i = 0;
    while (i < linia.size() && Alnum(linia[i]))
        ++i;
    std::string wynik(linia.substr(0, i));
    std::vector<std::string> liczby;
    while (i < linia.size()) {
        if (!Cyfra(linia[i])) {
            ++i;
            continue;
        }
        std::size_t p = i;
        while (i < linia.size() && Cyfra(linia[i]))
            ++i;
        std::string_view l = linia.substr(p, i - p);
        std::size_t z = l.find_first_not_of('0');
        liczby.emplace_back(z == std::string_view::npos ? "0" : l.substr(z)); // a number, not its spelling
    }
    for (std::size_t k = 0; k + 1 < liczby.size(); k += 2)
        wynik += ", " + liczby[k] + "," + liczby[k + 1];
    return wynik;
}

void SzukajWpisowWLiniach(std::string_view nazwaDowolna, const std::vector<std::string>& linie,
                          TWpisyPojazdu& wpisy) {
    const std::string nazwa = MaleLitery1250(nazwaDowolna);
    if (nazwa.empty()) return; // every line would mention it
    std::vector<TKandydat> k;
    for (const auto& l : linie) {
        std::string m = MaleLitery1250(l);
        if (m.find(nazwa) == std::string::npos) continue;
        bool byla = false;
        for (const auto& c : k)
            byla = byla || c.linia == l;
        if (!byla) k.push_back({l, std::move(m)});
    }
    auto wez = [&](auto warunek) -> TKandydat* {
        for (auto& c : k)
            if (!c.male.empty() && warunek(c.male)) return &c;
        return nullptr;
    };
    // vehicles.ide: "NNN, name, ..." — a three-digit id, then the name.
    if (auto* c = wez([&](const std::string& m) {
            return m.find(',') == 3 && m.find(nazwa, 4) != std::string::npos;
        })) {
        wpisy.WpisIDE = c->linia;
        c->male.clear();
    }
    // carmods.dat: "name, part_a, part_b, ..."
    if (auto* c = wez([&](const std::string& m) {
            return ZaczynaSieNazwaIPrzecinkiem(m, nazwa) && m.find('_') != std::string::npos;
        })) {
        wpisy.WpisCM = c->linia;
        c->male.clear();
    }
    // carcols.dat: "name, a,b, c,d" — numbers only.
    if (auto* c = wez([&](const std::string& m) {
            return ZaczynaSieNazwaIPrzecinkiem(m, nazwa) && m.find_first_of("_.") == std::string::npos;
        })) {
        // The name is kept as the line spells it, also when it holds more than letters and digits.
        wpisy.WpisCC = c->linia.substr(0, nazwa.size()) + UporzadkujKolory(c->linia.substr(nazwa.size()));
        c->male.clear();
    }
    // handling.cfg: "NAME  mass ..." separated by spaces, no commas. The mass must follow, or a
    // read-me line such as "Sultan by me" would be taken and end the search of further files.
    if (auto* c = wez([&](const std::string& m) {
            return m.starts_with(nazwa + " ") && m.find(',') == std::string::npos &&
                   PoNazwieLiczba(m, nazwa.size());
        }))
        wpisy.WpisCFG = c->linia;
}

bool SzukajWpisow(std::string_view nazwa, const fs::path& plik, TWpisyPojazdu& wpisy) {
    std::error_code ec;
    auto rozmiar = fs::file_size(plik, ec);
    if (ec || rozmiar > kMaksTekstu) return false;
    std::string bajty;
    try {
        bajty = CzytajPlik(plik);
    } catch (const std::exception&) {
        return false; // an unreadable text is no source of entries; the search goes on with the next
    }
    SzukajWpisowWLiniach(nazwa, PodzielLinie(TekstW1250(bajty)), wpisy);
    return true;
}

fs::path SzukajWpisowWFolderze(std::string_view nazwa, const fs::path& folder, TWpisyPojazdu& wpisy) {
    fs::path zrodlo;
    // Fills the still empty entries from one file; pole picks the one entry a fragment may give.
    auto uzupelnij = [&](const fs::path& plik, std::string TWpisyPojazdu::*pole) {
        TWpisyPojazdu z;
        if (!SzukajWpisow(nazwa, plik, z)) return;
        bool dal = false;
        for (auto p : {&TWpisyPojazdu::WpisIDE, &TWpisyPojazdu::WpisCFG, &TWpisyPojazdu::WpisCC,
                       &TWpisyPojazdu::WpisCM}) {
            if ((pole && p != pole) || (z.*p).empty() || !(wpisy.*p).empty()) continue;
            wpisy.*p = z.*p;
            dal = true;
        }
        if (dal && zrodlo.empty()) zrodlo = plik;
    };
    const std::pair<const char*, std::string TWpisyPojazdu::*> fragmenty[] = {
        {"vehicles.ide", &TWpisyPojazdu::WpisIDE},
        {"handling.cfg", &TWpisyPojazdu::WpisCFG},
        {"carcols.dat", &TWpisyPojazdu::WpisCC},
        {"carmods.dat", &TWpisyPojazdu::WpisCM}};
    for (const auto& [maska, pole] : fragmenty) {
        std::vector<fs::path> pliki;
        SzukajPlikow(folder, maska, pliki);
        for (const auto& p : pliki)
            uzupelnij(p, pole);
    }
    for (const auto& t : PlikiTekstowe(folder))
        uzupelnij(t, nullptr);
    return zrodlo;
}

} // namespace woz
