#pragma once
// Searching a downloaded mod's folder and its subfolders for files by mask.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace woz {

// Windows-style file mask: '*' any run, '?' one character, letters without regard to case
// (Windows-1250 bytes). A mask ending in ".*" also takes a name without a dot ("*readme*.*" finds
// "README"), as Windows does. 8.3 short names play no part.
bool PasujeDoMaski(std::string_view nazwa, std::string_view maska);

// Appends to lista every file of folder whose name matches maska, then searches each subfolder the
// same way (depth first). Entries of one folder go in the order Windows lists them on NTFS (by name,
// without regard to case), so the first file found is the same on every system. Folders whose name
// starts with "." are hidden and skipped; linked folders are not followed (no loops). A folder that
// cannot be read adds nothing. Returns the list's size afterwards, including what it held before.
std::size_t SzukajPlikow(const std::filesystem::path& folder, std::string_view maska,
                         std::vector<std::filesystem::path>& lista);

} // namespace woz
