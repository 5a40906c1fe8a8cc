#pragma once
// Paths built from names in Windows-1250 bytes, resolved without regard to case against the disk
// (the game and the library are case-insensitive; Linux file systems are not).
#include <filesystem>
#include <string>
#include <string_view>

namespace woz {

std::filesystem::path SciezkaZ1250(std::string_view nazwa);
// A file name (last component) as Windows-1250 bytes.
std::string NazwaW1250(const std::filesystem::path& sciezka);
// The same for a bare name as the system gives it (from a folder's listing), without making a path.
std::string NazwaSystemowaW1250(std::basic_string_view<std::filesystem::path::value_type> nazwa);

// A plain file name: not empty, no '/', '\', "..", drive colon or control character. Only such a
// name from a file (an archive entry, a history record) may become part of a path.
bool CzystaNazwa(std::string_view nazwa);

// baza + a relative path such as "models\gta3.img" ('\' or '/' between components). Each component
// takes the spelling of an existing entry that equals it ignoring case; a component that does not
// exist is used as given, so a new file is created under the given name.
std::filesystem::path ZnajdzSciezke(const std::filesystem::path& baza, std::string_view wzgledna);

} // namespace woz
