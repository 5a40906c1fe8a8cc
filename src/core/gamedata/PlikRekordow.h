#pragma once
// The store's binary files: a plain sequence of fixed-size records without a header.
#include <filesystem>
#include <string>
#include <vector>

namespace woz {

// The records of a file, each rozmiar bytes. Throws Blad when the file cannot be read or ends in
// the middle of a record.
std::vector<std::string> CzytajRekordy(const std::filesystem::path& plik, std::size_t rozmiar);

} // namespace woz
