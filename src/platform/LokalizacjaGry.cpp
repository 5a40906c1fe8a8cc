#include "platform/LokalizacjaGry.h"

#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

namespace {

void DopiszUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Undoes Wine's escapes in a quoted system.reg string; p points after the opening quote.
std::string OdczytajNapis(const std::string& s, std::size_t p) {
    std::string out;
    while (p < s.size() && s[p] != '"') {
        char c = s[p++];
        if (c != '\\' || p >= s.size()) {
            out += c;
            continue;
        }
        char e = s[p++];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '0':
            out += '\0';
            break;
        case 'x': {
            unsigned cp = 0;
            int n = 0;
            while (n < 4 && p < s.size() && std::isxdigit(static_cast<unsigned char>(s[p]))) {
                char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[p++])));
                cp = cp * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : h - 'a' + 10);
                ++n;
            }
            DopiszUtf8(out, cp);
            break;
        }
        default:
            out += e;
            break;
        }
    }
    return out;
}

// Whether a line of system.reg is the header of this key ("[Software\\\\A\\\\B] 1234"), compared without
// regard to ASCII case, the header's doubled backslashes read as one.
bool NaglowekKlucza(std::string_view linia, std::string_view klucz) {
    if (linia.empty() || linia[0] != '[') return false;
    std::string_view k = linia.substr(1);
    k = k.substr(0, k.find(']'));
    std::size_t j = 0;
    for (std::size_t i = 0; i < k.size(); ++i, ++j) {
        if (k[i] == '\\' && i + 1 < k.size() && k[i + 1] == '\\') ++i;
        if (j >= klucz.size() || std::tolower(static_cast<unsigned char>(k[i])) !=
                                     std::tolower(static_cast<unsigned char>(klucz[j])))
            return false;
    }
    return j == klucz.size();
}

// The lines of a text one after another, each without its "\n" or "\r\n", as views into it; the text
// after the last "\n" is a line too (empty where the text ends with one).
class TLinie {
  public:
    explicit TLinie(std::string_view tekst) : tekst_(tekst) {}
    bool Nastepna(std::string_view& linia) {
        if (poz_ > tekst_.size()) return false;
        std::size_t koniec = tekst_.find('\n', poz_);
        if (koniec == std::string_view::npos) koniec = tekst_.size();
        linia = tekst_.substr(poz_, koniec - poz_);
        if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
        poz_ = koniec + 1;
        return true;
    }

  private:
    std::string_view tekst_;
    std::size_t poz_ = 0;
};

// A system.reg runs to megabytes: it is walked line by line in place, not split into copies.
std::optional<std::string> WartoscKlucza(std::string_view tresc, std::string_view klucz) {
    TLinie linie(tresc);
    std::string_view l;
    while (linie.Nastepna(l)) {
        if (!NaglowekKlucza(l, klucz)) continue;
        while (linie.Nastepna(l) && (l.empty() || l[0] != '[')) {
            constexpr std::string_view nazwa = "\"exepath\"=";
            if (!RowneBezWielkosciAscii(l.substr(0, nazwa.size()), nazwa)) continue;
            std::size_t p = nazwa.size();
            if (l.compare(p, 4, "str(") == 0) p = l.find(':', p) + 1;
            if (p < l.size() && l[p] == '"') return OdczytajNapis(std::string(l), p + 1);
            return std::string();
        }
        return std::string(); // the key is there, the value is not
    }
    return std::nullopt;
}

// A token of Valve's KeyValues text: a string (quoted or bare) or a brace.
struct TTokenVdf {
    enum Rodzaj { Napis, Otwarcie, Zamkniecie } rodzaj;
    std::string tekst;
};

std::vector<TTokenVdf> TokenyVdf(const std::string& s) {
    std::vector<TTokenVdf> t;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '{' || c == '}') {
            t.push_back({c == '{' ? TTokenVdf::Otwarcie : TTokenVdf::Zamkniecie, {}});
            ++i;
        } else if (c == '"') {
            // An unclosed string runs to the end of the text.
            std::string n;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] != '\\' || i + 1 >= s.size()) {
                    n += s[i];
                    continue;
                }
                const char e = s[++i];
                if (e == 'n')
                    n += '\n';
                else if (e == 't')
                    n += '\t';
                else if (e == '\\' || e == '"')
                    n += e;
                else
                    n += std::string{'\\', e}; // not an escape Steam writes: kept as it stands
            }
            ++i;
            t.push_back({TTokenVdf::Napis, std::move(n)});
        } else {
            std::string n;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '"' &&
                   s[i] != '{' && s[i] != '}')
                n += s[i++];
            t.push_back({TTokenVdf::Napis, std::move(n)});
        }
    }
    return t;
}

bool SameCyfry(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool JestKatalog(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec); // an unreadable path is no folder of ours: passed over
}

bool JestPlik(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec); // as above
}

// Adds `p` unless the same real folder is there already (~/.steam/steam is a link to the other).
void DodajRaz(std::vector<fs::path>& lista, std::vector<fs::path>& prawdziwe, const fs::path& p) {
    std::error_code ec;
    fs::path prawdziwa = fs::weakly_canonical(p, ec);
    if (ec) prawdziwa = p.lexically_normal(); // compared as written
    for (const auto& q : prawdziwe)
        if (q == prawdziwa) return;
    prawdziwe.push_back(prawdziwa);
    lista.push_back(p);
}

// The folder holding the game's executable, when it is this program's game.
TWynikSzukaniaGry GraWKatalogu(const fs::path& katalog) {
    // The remaster has no gta_sa.exe: it is told about even so, as the reason nothing was found.
    TWynikSzukaniaGry w;
    if (auto powod = PowodOdrzuceniaGry(katalog)) {
        w.odrzucony = *powod;
        return w;
    }
    w.kandydat = PlikGryWKatalogu(katalog);
    w.znaleziono = !w.kandydat.empty();
    return w;
}

} // namespace

fs::path PlikGryWKatalogu(const fs::path& katalog) {
    if (katalog.empty()) return {};
    for (const char* nazwa : {"gta_sa.exe", "gta-sa.exe"}) {
        fs::path p = ZnajdzSciezke(katalog, nazwa);
        if (JestPlik(p)) return p;
    }
    return {};
}

std::optional<std::string> PowodOdrzuceniaGry(const fs::path& katalog) {
    if (katalog.empty()) return std::nullopt;
    const bool remaster =
        JestKatalog(ZnajdzSciezke(katalog, "Gameface")) || JestPlik(ZnajdzSciezke(katalog, "SanAndreas.exe"));
    if (!remaster || JestPlik(ZnajdzSciezke(katalog, "models/gta3.img"))) return std::nullopt;
    return "To jest folder GTA San Andreas – The Definitive Edition (odnowionej wersji gry): ma folder "
           "Gameface "
           "lub plik SanAndreas.exe, a nie ma archiwum models\\gta3.img. Jej pliki mają inny format niż "
           "pliki "
           "klasycznego GTA San Andreas, więc Wozownia nie może instalować w niej modów. Wskaż folder "
           "klasycznej gry (z plikiem gta_sa.exe lub gta-sa.exe).";
}

std::vector<fs::path> KatalogiSteam(const fs::path& dom) {
    std::vector<fs::path> lista, prawdziwe;
    if (dom.empty()) return lista;
    const fs::path flatpak = dom / ".var/app/com.valvesoftware.Steam";
    for (const fs::path& p : {dom / ".local/share/Steam", dom / ".steam/steam", dom / ".steam/root",
                              flatpak / ".local/share/Steam", flatpak / "data/Steam"})
        if (JestKatalog(p)) DodajRaz(lista, prawdziwe, p);
    return lista;
}

std::vector<std::string> SciezkiZLibraryFolders(const std::string& tresc) {
    std::vector<std::string> sciezki;
    const auto t = TokenyVdf(tresc);
    int glebokosc = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (t[i].rodzaj == TTokenVdf::Otwarcie) {
            ++glebokosc;
            ++i;
        } else if (t[i].rodzaj == TTokenVdf::Zamkniecie) {
            if (glebokosc > 0) --glebokosc;
            ++i;
        } else if (i + 1 < t.size() && t[i + 1].rodzaj == TTokenVdf::Napis) {
            // A key and its value. Numbered values sit directly in the root in the older layout;
            // deeper down they are sizes of apps.
            const std::string& klucz = t[i].tekst;
            if ((RowneBezWielkosciAscii(klucz, "path") || (glebokosc == 1 && SameCyfry(klucz))) &&
                !t[i + 1].tekst.empty())
                sciezki.push_back(t[i + 1].tekst);
            i += 2;
        } else {
            ++i; // a key opening a section, or a lone key at the end
        }
    }
    return sciezki;
}

std::vector<fs::path> BibliotekiSteam(const std::vector<fs::path>& steam) {
    std::vector<fs::path> lista, prawdziwe;
    for (const auto& s : steam) {
        if (JestKatalog(s)) DodajRaz(lista, prawdziwe, s);
        std::ifstream f(s / "steamapps/libraryfolders.vdf", std::ios::binary);
        if (!f) continue; // a Steam folder without more libraries
        const std::string tresc = CzytajStrumien(f);
        for (const auto& u8 : SciezkiZLibraryFolders(tresc)) {
            const fs::path p(std::u8string(u8.begin(), u8.end()));
            // A removed drive or a relative value names no library here.
            if (p.is_absolute() && JestKatalog(p)) DodajRaz(lista, prawdziwe, p);
        }
    }
    return lista;
}

std::optional<std::string> CzytajExePathZPrefiksu(const fs::path& prefiks) {
    const fs::path plik = prefiks / "system.reg";
    std::ifstream f(plik, std::ios::binary);
    if (!f) return std::nullopt;
    std::error_code ec; // a size that cannot be told is read in pieces all the same
    const auto rozmiar = fs::file_size(plik, ec);
    return ExePathZSystemReg(CzytajStrumien(f, ec ? 0 : static_cast<std::size_t>(rozmiar)));
}

TWynikSzukaniaGry SzukajGryWPrefiksie(const fs::path& prefiks) {
    std::string odrzucony;
    // A 64-bit prefix (Proton's) puts the 32-bit installer's default under Program Files (x86).
    for (const char* domyslny : {"C:\\Program Files\\Rockstar Games\\GTA San Andreas",
                                 "C:\\Program Files (x86)\\Rockstar Games\\GTA San Andreas"}) {
        auto w = GraWKatalogu(SciezkaWPrefiksie(prefiks, domyslny));
        if (w.znaleziono) return w;
        if (!w.odrzucony.empty()) odrzucony = w.odrzucony;
    }
    TWynikSzukaniaGry w;
    w.odrzucony = odrzucony;
    w.kandydat = SciezkaWPrefiksie(prefiks, "C:\\Program Files\\Rockstar Games\\GTA San Andreas\\gta_sa.exe");
    if (auto wartosc = CzytajExePathZPrefiksu(prefiks)) {
        const std::string s = BezCudzyslowow(*wartosc);
        w.kandydat = s.empty() ? fs::path() : SciezkaWPrefiksie(prefiks, s);
        if (!s.empty() && JestPlik(w.kandydat)) {
            if (auto powod = PowodOdrzuceniaGry(w.kandydat.parent_path()))
                w.odrzucony = *powod;
            else
                w.znaleziono = true;
        }
    }
    return w;
}

TWynikSzukaniaGry SzukajGryWSteam(const fs::path& dom) {
    TWynikSzukaniaGry w;
    const auto biblioteki = BibliotekiSteam(KatalogiSteam(dom));
    for (const auto& b : biblioteki) {
        auto g = GraWKatalogu(ZnajdzSciezke(b, "steamapps/common/Grand Theft Auto San Andreas"));
        if (g.znaleziono) return g;
        if (!g.odrzucony.empty()) w.odrzucony = g.odrzucony;
    }
    for (const auto& b : biblioteki) {
        const fs::path pfx = ZnajdzSciezke(b, "steamapps/compatdata/12120/pfx");
        if (!JestKatalog(pfx)) continue;
        auto g = SzukajGryWPrefiksie(pfx);
        if (g.znaleziono) return g;
        if (!g.odrzucony.empty()) w.odrzucony = g.odrzucony;
    }
    return w;
}

std::optional<std::string> ExePathZSystemReg(const std::string& tresc) {
    for (const char* klucz : {"Software\\Wow6432Node\\Rockstar Games\\GTA San Andreas\\Installation",
                              "Software\\Rockstar Games\\GTA San Andreas\\Installation"}) {
        if (auto w = WartoscKlucza(tresc, klucz)) return w;
    }
    return std::nullopt;
}

fs::path PrefiksWine() {
    if (const char* p = std::getenv("WINEPREFIX"); p && *p) return fs::path(p);
    const char* dom = std::getenv("HOME");
    return fs::path(dom ? dom : ".") / ".wine";
}

fs::path SciezkaWPrefiksie(const fs::path& prefiks, const std::string& win) {
    fs::path wynik;
    std::size_t start = 0;
    if (win.size() >= 2 && win[1] == ':') {
        char litera = static_cast<char>(std::tolower(static_cast<unsigned char>(win[0])));
        std::error_code ec;
        fs::path urzadzenie = prefiks / "dosdevices" / (std::string(1, litera) + ":");
        if (fs::exists(urzadzenie, ec))
            wynik = urzadzenie;
        else
            wynik = prefiks / (std::string("drive_") + litera);
        start = 2;
    } else {
        wynik = prefiks / "drive_c";
    }
    while (start < win.size()) {
        std::size_t koniec = win.find_first_of("\\/", start);
        if (koniec == std::string::npos) koniec = win.size();
        std::string skladnik = win.substr(start, koniec - start);
        start = koniec + 1;
        if (skladnik.empty()) continue;
        fs::path dokladna = wynik / fs::path(std::u8string(skladnik.begin(), skladnik.end()));
        std::error_code ec;
        if (!fs::exists(dokladna, ec)) {
            // Windows names are case-insensitive; find the spelling on disk.
            for (fs::directory_iterator it(wynik, ec), k; !ec && it != k; it.increment(ec)) {
                auto u8 = it->path().filename().u8string();
                if (RowneBezWielkosciAscii(std::string(u8.begin(), u8.end()), skladnik)) {
                    dokladna = it->path();
                    break;
                }
            }
        }
        wynik = dokladna;
    }
    return wynik;
}

fs::path KatalogZKandydata(const fs::path& kandydat) {
    if (kandydat.empty()) return {};
    return kandydat.parent_path();
}

std::string BezCudzyslowow(const std::string& wartosc) {
    if (wartosc.size() >= 2 && wartosc.front() == '"' && wartosc.back() == '"')
        return wartosc.substr(1, wartosc.size() - 2);
    return wartosc;
}

} // namespace woz
