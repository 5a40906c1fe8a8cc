#pragma once
// Text files as lists of lines: read with CR LF, CR or LF as line ends, written with CR LF after
// every line. Lines are bytes (Windows-1250), never converted.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

std::vector<std::string> PodzielLinie(std::string_view tekst);
std::string ZlaczLinie(const std::vector<std::string>& linie);

// A line with the ending it had in its file ("\r\n", "\n", "\r", or none for a last line without
// one), so a rewrite that changes one line gives back every other byte.
struct TLiniaPliku {
    std::string tekst;
    std::string koniec;
    bool operator==(const TLiniaPliku&) const = default;
};
std::vector<TLiniaPliku> PodzielLiniePliku(std::string_view tekst);
std::string ZlaczLiniePliku(const std::vector<TLiniaPliku>& linie);
// The file's own line ending (its first one), "\r\n" when it has none.
std::string KoniecLiniiPliku(const std::vector<TLiniaPliku>& linie);

// Reads a whole file; throws Blad when it is missing or unreadable.
std::string CzytajPlik(const std::filesystem::path& sciezka);
// What is left of an open stream, to its end (its state tells whether the reading failed). With the
// size expected (the file's), that much is read straight into the text at once.
std::string CzytajStrumien(std::istream& f, std::size_t oczekiwany = 0);
std::vector<std::string> WczytajLinie(const std::filesystem::path& sciezka);

} // namespace woz
