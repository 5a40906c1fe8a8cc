/*
 * Splits text into lines at CR, LF or CRLF, either dropping the line endings or keeping each
 * line's own ending so the text can be joined back byte for byte. Also reads whole files into
 * memory, raising Blad on failure.
 */
#include "common/Linie.h"

#include "common/Blad.h"

#include <fstream>

namespace woz {

// "a\r\nb\n\nc" gives "a", "b", "", "c"; a lone CR also ends a line, and an ending at the very end
// adds no empty last line.
std::vector<std::string> PodzielLinie(std::string_view t) {
    std::vector<std::string> linie;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        linie.emplace_back(t.substr(start, i - start));
        // A CR directly followed by LF is one ending, so the LF does not produce an extra empty
        // line.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) linie.emplace_back(t.substr(start));
    return linie;
}

std::string ZlaczLinie(const std::vector<std::string>& linie) {
    std::string out;
    std::size_t n = 0;
    for (const auto& l : linie)
        n += l.size() + 2;
    out.reserve(n);
    // Every line, the last one too, is followed by CRLF, whatever endings the text had when it was
    // split.
    for (const auto& l : linie) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<TLiniaPliku> PodzielLiniePliku(std::string_view t) {
    std::vector<TLiniaPliku> linie;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        const std::size_t koniec = (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? i + 2 : i + 1;
        linie.push_back({std::string(t.substr(start, i - start)), std::string(t.substr(i, koniec - i))});
        i = koniec - 1;
        start = koniec;
    }
    // A last line with no ending keeps an empty koniec, so ZlaczLiniePliku gives back the exact
    // input.
    if (start < t.size()) linie.push_back({std::string(t.substr(start)), {}});
    return linie;
}

std::string ZlaczLiniePliku(const std::vector<TLiniaPliku>& linie) {
    std::string out;
    for (const auto& l : linie) {
        out += l.tekst;
        out += l.koniec;
    }
    return out;
}

std::string KoniecLiniiPliku(const std::vector<TLiniaPliku>& linie) {
    // The first ending found stands for the whole file; a file with no ending at all gets CRLF.
    for (const auto& l : linie)
        if (!l.koniec.empty()) return l.koniec;
    return "\r\n";
}

std::string CzytajStrumien(std::istream& f, std::size_t oczekiwany) {
    std::string dane;
    // The expected size is read in one call; a short read means the end came first, so no more
    // reading is tried.
    if (oczekiwany > 0) {
        dane.resize(oczekiwany);
        f.read(dane.data(), static_cast<std::streamsize>(oczekiwany));
        dane.resize(static_cast<std::size_t>(f.gcount()));
        if (dane.size() < oczekiwany) return dane; // the end came first
    }
    // Whatever else there is, in pieces: a character at a time costs more than the reading itself.
    char kawalek[16384];
    // Runs until a read returns nothing; this also picks up whatever the file gained after its
    // size was taken.
    while (f.read(kawalek, sizeof kawalek), f.gcount() > 0)
        dane.append(kawalek, static_cast<std::size_t>(f.gcount()));
    return dane;
}

std::string CzytajPlik(const std::filesystem::path& sciezka) {
    std::error_code ec;
    // A folder opens as a stream on Linux and fails only on reading, with another exception type.
    if (std::filesystem::is_directory(sciezka, ec))
        throw Blad("Nie można odczytać pliku", sciezka, "W miejscu pliku jest folder.");
    std::ifstream f(sciezka, std::ios::binary);
    if (!f) {
        std::error_code ec;
        // Whether the file exists picks the reason: it exists but cannot be opened, or it is
        // missing.
        bool jest = std::filesystem::exists(sciezka, ec);
        throw Blad("Nie można otworzyć pliku", sciezka,
                   jest ? "Brak dostępu do pliku." : "Plik nie istnieje.");
    }
    // The size as it was when opened, so the text is not made again and again as it grows.
    const auto rozmiar = std::filesystem::file_size(sciezka, ec);
    // If the size cannot be read, 0 is passed and the whole file is read in chunks.
    std::string dane = CzytajStrumien(f, ec ? 0 : static_cast<std::size_t>(rozmiar));
    // Reaching the end sets only eof and fail; bad alone marks a real read error.
    if (f.bad()) throw Blad("Nie można odczytać pliku", sciezka, "Błąd odczytu.");
    return dane;
}

std::vector<std::string> WczytajLinie(const std::filesystem::path& sciezka) {
    return PodzielLinie(CzytajPlik(sciezka));
}

} // namespace woz
