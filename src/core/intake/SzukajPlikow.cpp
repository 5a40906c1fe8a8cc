#include "core/intake/SzukajPlikow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

bool Glob(std::string_view n, std::string_view m) {
    // Iterative match with one backtrack point for the last '*'.
    std::size_t i = 0, j = 0, gwiazdka = std::string_view::npos, powrot = 0;
    while (i < n.size()) {
        if (j < m.size() && m[j] == '*') {
            gwiazdka = j++;
            powrot = i;
        } else if (j < m.size() && (m[j] == '?' || MalaLitera1250(m[j]) == MalaLitera1250(n[i]))) {
            ++i;
            ++j;
        } else if (gwiazdka != std::string_view::npos) {
            j = gwiazdka + 1;
            i = ++powrot;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == '*')
        ++j;
    return j == m.size();
}

struct TWpis {
    std::string klucz; // NTFS order: names compared in capitals
    fs::path sciezka;
};

void Sortuj(std::vector<TWpis>& w) {
    std::sort(w.begin(), w.end(), [](const TWpis& a, const TWpis& b) {
        if (a.klucz != b.klucz) return a.klucz < b.klucz;
        return a.sciezka.filename() < b.sciezka.filename();
    });
}

std::string Klucz(const std::string& nazwa1250) {
    return Utf8Z1250(WielkieLitery1250(nazwa1250));
}

} // namespace

bool PasujeDoMaski(std::string_view nazwa, std::string_view maska) {
    if (Glob(nazwa, maska)) return true;
    if (maska.size() >= 2 && maska.substr(maska.size() - 2) == ".*" &&
        nazwa.find('.') == std::string_view::npos)
        return Glob(nazwa, maska.substr(0, maska.size() - 2));
    return false;
}

std::size_t SzukajPlikow(const fs::path& folder, std::string_view maska, std::vector<fs::path>& lista) {
    std::vector<TWpis> pliki, foldery;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec)) {
        std::error_code e;
        const std::string nazwa = NazwaW1250(it->path());
        if (it->is_directory(e)) {
            if (!nazwa.empty() && nazwa[0] != '.' && !it->is_symlink(e))
                foldery.push_back({Klucz(nazwa), it->path()});
        } else if (PasujeDoMaski(nazwa, maska)) {
            pliki.push_back({Klucz(nazwa), it->path()});
        }
    }
    Sortuj(pliki);
    Sortuj(foldery);
    for (auto& p : pliki)
        lista.push_back(std::move(p.sciezka));
    for (const auto& f : foldery)
        SzukajPlikow(f.sciezka, maska, lista);
    return lista.size();
}

} // namespace woz
