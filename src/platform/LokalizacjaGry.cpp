#include "platform/LokalizacjaGry.h"

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

namespace {

bool RowneAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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

std::string KluczZNaglowka(const std::string& linia) {
    auto koniec = linia.find(']');
    std::string k = linia.substr(1, koniec == std::string::npos ? std::string::npos : koniec - 1);
    std::string out;
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (k[i] == '\\' && i + 1 < k.size() && k[i + 1] == '\\') ++i;
        out += k[i];
    }
    return out;
}

std::optional<std::string> WartoscKlucza(const std::vector<std::string>& linie, const std::string& klucz) {
    for (std::size_t i = 0; i < linie.size(); ++i) {
        if (linie[i].empty() || linie[i][0] != '[' || !RowneAscii(KluczZNaglowka(linie[i]), klucz)) continue;
        for (std::size_t j = i + 1; j < linie.size() && (linie[j].empty() || linie[j][0] != '['); ++j) {
            const std::string& l = linie[j];
            const std::string nazwa = "\"exepath\"=";
            if (l.size() < nazwa.size() || !RowneAscii(l.substr(0, nazwa.size()), nazwa)) continue;
            std::size_t p = nazwa.size();
            if (l.compare(p, 4, "str(") == 0) p = l.find(':', p) + 1;
            if (p < l.size() && l[p] == '"') return OdczytajNapis(l, p + 1);
            return std::string();
        }
        return std::string(); // the key is there, the value is not
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ExePathZSystemReg(const std::string& tresc) {
    std::vector<std::string> linie;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= tresc.size(); ++i) {
        if (i == tresc.size() || tresc[i] == '\n') {
            std::string l = tresc.substr(start, i - start);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            linie.push_back(std::move(l));
            start = i + 1;
        }
    }
    for (const char* klucz : {"Software\\Wow6432Node\\Rockstar Games\\GTA San Andreas\\Installation",
                              "Software\\Rockstar Games\\GTA San Andreas\\Installation"}) {
        if (auto w = WartoscKlucza(linie, klucz)) return w;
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
                if (RowneAscii(std::string(u8.begin(), u8.end()), skladnik)) {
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
