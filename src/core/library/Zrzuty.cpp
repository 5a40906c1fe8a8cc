#include "core/library/Zrzuty.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace woz {

namespace fs = std::filesystem;

namespace {

std::u8string U8(const std::string& s) {
    return std::u8string(s.begin(), s.end());
}

// For "scr_12.jpg": 12 and ".jpg" (the rest after the number, in its own spelling); 0 for other names.
int NumerZrzutu(const std::u8string& n, std::u8string& reszta) {
    if (n.size() < 5 || !RowneBezWielkosciAscii(std::string(n.begin(), n.begin() + 4), "scr_")) return 0;
    std::size_t i = 4;
    int numer = 0;
    while (i < n.size() && n[i] >= u8'0' && n[i] <= u8'9' && i < 8)
        numer = numer * 10 + (n[i++] - u8'0');
    if (i == 4 || n[4] == u8'0' || (i < n.size() && n[i] != u8'.')) return 0;
    reszta = n.substr(i);
    return numer;
}

struct TPlikZrzutu {
    fs::path sciezka;
    std::u8string reszta;
};

std::vector<TPlikZrzutu> PlikiNumeru(const fs::path& folder, int k) {
    std::vector<TPlikZrzutu> w;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        std::u8string reszta;
        if (NumerZrzutu(it->path().filename().u8string(), reszta) == k) w.push_back({it->path(), reszta});
    }
    return w;
}

fs::path NazwaZrzutu(const fs::path& folder, int k, const std::u8string& reszta) {
    return folder / (U8("scr_" + std::to_string(k)) + reszta);
}

bool Istnieje(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A free name beside p for a file on its way: "~" + its name, with more "~" while that is taken.
fs::path Tymczasowa(const fs::path& p) {
    // Built by appending: GCC 12 warns of a false overflow in "~" + a temporary string.
    std::u8string n(1, u8'~');
    n += p.filename().u8string();
    while (Istnieje(p.parent_path() / n))
        n.insert(n.begin(), u8'~');
    return p.parent_path() / n;
}

// Renames that can be taken back: on a failure every rename done so far is undone, newest first.
class TPrzestawienia {
  public:
    explicit TPrzestawienia(std::string operacja) : operacja_(std::move(operacja)) {}

    void Przenies(const fs::path& z, const fs::path& c) {
        // Never over another file: that one would be lost.
        if (Istnieje(c)) throw Blad(operacja_, c, "Plik o tej nazwie już istnieje.");
        std::error_code ec;
        fs::rename(z, c, ec);
        if (ec) throw BladSystemu(operacja_, z, ec);
        zrobione_.emplace_back(z, c);
    }

    // Called while a failure is being handled: undoes every rename, then throws that failure again,
    // naming any file that could not be put back (it is still under its temporary name).
    [[noreturn]] void CofnijIPonow() {
        std::string nieCofniete;
        for (auto it = zrobione_.rbegin(); it != zrobione_.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->second, it->first, ec);
            if (ec)
                nieCofniete += " Nie przywrócono pliku " + SciezkaTekst(it->second) + " jako " +
                               SciezkaTekst(it->first) + " (" + ec.message() + ").";
        }
        zrobione_.clear();
        if (nieCofniete.empty()) throw;
        try {
            throw;
        } catch (const Blad& b) {
            throw Blad(b.Operacja(), b.Sciezka(), b.Powod() + nieCofniete);
        } catch (const std::exception& e) {
            throw Blad(operacja_, {}, e.what() + nieCofniete);
        }
    }

  private:
    std::string operacja_;
    std::vector<std::pair<fs::path, fs::path>> zrobione_;
};

void Kopiuj(const std::string& operacja, const fs::path& z, const fs::path& c) {
    std::error_code ec;
    fs::copy_file(z, c, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code e;
        fs::remove(c, e); // no half-copied temporary stays behind
        throw BladSystemu(operacja, z, ec);
    }
}

void Usun(const std::vector<fs::path>& pliki) {
    for (const auto& p : pliki) {
        std::error_code ec;
        fs::remove(p, ec); // a leftover "~" file loses nothing
    }
}

} // namespace

std::vector<fs::path> PlikiZrzutu(const fs::path& folder, int k) {
    std::vector<fs::path> w;
    for (auto& p : PlikiNumeru(folder, k))
        w.push_back(std::move(p.sciezka));
    return w;
}

fs::path PlikZrzutu(const fs::path& folder, int k) {
    // One number has one picture; should there be more, the first kind in this order is shown.
    constexpr const char* kRodzaje[] = {".bmp", ".jpg", ".jpeg", ".png"};
    fs::path najlepszy;
    std::size_t miejsce = std::size(kRodzaje);
    for (const auto& p : PlikiNumeru(folder, k)) {
        const std::string r(p.reszta.begin(), p.reszta.end());
        for (std::size_t i = 0; i < miejsce; ++i)
            if (RowneBezWielkosciAscii(r, kRodzaje[i])) {
                najlepszy = p.sciezka;
                miejsce = i;
            }
    }
    return najlepszy;
}

TStanZrzutow DodajZrzut(const fs::path& folder, int ilosc, int pokazany, const fs::path& obraz,
                        const TZapisIlosci& zapisz) {
    const std::string op = "Nie można dodać zrzutu";
    std::error_code ec;
    if (!fs::is_regular_file(obraz, ec)) throw Blad(op, obraz, "Plik nie istnieje.");
    ilosc = std::max(ilosc, 0);
    const int n = ilosc < kPrzyciskiZrzutow ? ilosc + 1 : pokazany;
    if (ilosc >= kPrzyciskiZrzutow && (n < 1 || n > ilosc))
        throw Blad(op, folder, "Nie wybrano zrzutu do zastąpienia.");
    const fs::path cel = NazwaZrzutu(folder, n, obraz.extension().u8string());

    if (ilosc < kPrzyciskiZrzutow) {
        // Copied beside, then renamed into place: a failed copy touches no file under the number.
        const fs::path nowy = Tymczasowa(cel);
        Kopiuj(op, obraz, nowy);
        fs::rename(nowy, cel, ec);
        if (ec) {
            std::error_code e;
            fs::remove(nowy, e); // a leftover "~" file loses nothing
            throw BladSystemu(op, cel, ec);
        }
        try {
            zapisz(n);
        } catch (...) {
            // The record still counts ilosc: a file left past the count is never shown, and the next
            // add renames its own copy over it.
            fs::remove(cel, ec);
            throw;
        }
        return {n, n};
    }

    // With a full strip the new picture takes the shown one's place. It is copied in first, so a
    // failed copy leaves the old picture untouched.
    const fs::path nowy = Tymczasowa(cel);
    Kopiuj(op, obraz, nowy);
    TPrzestawienia r(op);
    std::vector<fs::path> stare;
    try {
        for (const auto& p : PlikiZrzutu(folder, n)) {
            stare.push_back(Tymczasowa(p));
            r.Przenies(p, stare.back());
        }
        r.Przenies(nowy, cel);
    } catch (...) {
        fs::remove(nowy, ec); // a leftover "~" file loses nothing
        r.CofnijIPonow();
    }
    Usun(stare);
    return {ilosc, n};
}

TStanZrzutow UsunZrzut(const fs::path& folder, int ilosc, int pokazany, const TZapisIlosci& zapisz) {
    if (ilosc <= 0 || pokazany < 1 || pokazany > ilosc) return {std::max(ilosc, 0), 1};
    TPrzestawienia r("Nie można usunąć zrzutu");
    std::vector<fs::path> usuwane;
    try {
        // The removed picture waits under a temporary name until everything else has moved and
        // the record holds the new count; only then is it deleted.
        for (const auto& p : PlikiZrzutu(folder, pokazany)) {
            usuwane.push_back(Tymczasowa(p));
            r.Przenies(p, usuwane.back());
        }
        for (int i = pokazany + 1; i <= ilosc; ++i)
            for (const auto& p : PlikiNumeru(folder, i))
                r.Przenies(p.sciezka, NazwaZrzutu(folder, i - 1, p.reszta));
        zapisz(ilosc - 1);
    } catch (...) {
        r.CofnijIPonow();
    }
    Usun(usuwane);
    return {ilosc - 1, 1};
}

void ZamienZrzuty(const fs::path& folder, int ilosc, int a, int b) {
    if (a == b || a < 1 || b < 1 || a > ilosc || b > ilosc) return;
    TPrzestawienia r("Nie można przestawić zrzutu");
    try {
        std::vector<std::pair<fs::path, std::u8string>> odlozone;
        for (const auto& p : PlikiNumeru(folder, a)) {
            odlozone.emplace_back(Tymczasowa(p.sciezka), p.reszta);
            r.Przenies(p.sciezka, odlozone.back().first);
        }
        for (const auto& p : PlikiNumeru(folder, b))
            r.Przenies(p.sciezka, NazwaZrzutu(folder, a, p.reszta));
        for (const auto& [t, reszta] : odlozone)
            r.Przenies(t, NazwaZrzutu(folder, b, reszta));
    } catch (...) {
        r.CofnijIPonow();
    }
}

TStanZrzutow UstawPierwszy(const fs::path& folder, int ilosc, int pokazany) {
    ZamienZrzuty(folder, ilosc, pokazany, 1);
    return {ilosc, 1};
}

TPrzyciskiZrzutow StanPrzyciskowZrzutow(bool zaznaczony, int ilosc, int pokazany) {
    TPrzyciskiZrzutow s;
    const int widoczne = zaznaczony ? std::clamp(ilosc, 0, kPrzyciskiZrzutow) : 0;
    for (int k = 1; k <= kPrzyciskiZrzutow; ++k)
        s.numery[static_cast<std::size_t>(k - 1)] = k <= widoczne;
    s.obraz = widoczne >= 1;
    const bool naPasku = pokazany >= 1 && pokazany <= widoczne;
    s.pierwszy = naPasku && pokazany != 1;
    s.dodaj = zaznaczony;
    s.usun = zaznaczony && ilosc > 0;
    return s;
}

TStanZrzutow DodajZrzut(const TPasekModu& p, int pokazany, const fs::path& obraz) {
    return DodajZrzut(p.folder, p.ilosc, pokazany, obraz, p.zapisz);
}

TStanZrzutow UsunZrzut(const TPasekModu& p, int pokazany) {
    return UsunZrzut(p.folder, p.ilosc, pokazany, p.zapisz);
}

TStanZrzutow UstawPierwszy(const TPasekModu& p, int pokazany) {
    return UstawPierwszy(p.folder, p.ilosc, pokazany);
}

} // namespace woz
