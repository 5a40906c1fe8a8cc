#pragma once
// Text files as lists of lines: read with CR LF, CR or LF as line ends, written with CR LF after
// every line. Lines are bytes (Windows-1250), never converted.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

std::vector<std::string> PodzielLinie(std::string_view tekst);
std::string ZlaczLinie(const std::vector<std::string>& linie);

// Reads a whole file; throws Blad when it is missing or unreadable.
std::string CzytajPlik(const std::filesystem::path& sciezka);
std::vector<std::string> WczytajLinie(const std::filesystem::path& sciezka);

} // namespace woz
