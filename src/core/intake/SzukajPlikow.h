#pragma once
// Searching a downloaded mod's folder and its subfolders for files by mask.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// An entry of a mod's archive or folder that was left out, and why (both UTF-8).
struct TPominietyWpis {
    std::string nazwa;
    std::string powod;
};

// Windows-style file mask: '*' any run, '?' one character, letters without regard to case
// (Windows-1250 bytes). A mask ending in ".*" also takes a name without a dot ("*readme*.*" finds
// "README"), as Windows does. 8.3 short names play no part.
bool PasujeDoMaski(std::string_view nazwa, std::string_view maska);

// Appends to lista every file of folder whose name matches maska, then searches each subfolder the
// same way (depth first). Entries of one folder go in the order Windows lists them on NTFS (by name,
// without regard to case), so the first file found is the same on every system. Folders whose name
// starts with "." are hidden and skipped. Only plain files and folders count: links (to a file or a
// folder), pipes, sockets and devices are never followed nor opened (PominieteWFolderze names them).
// A folder that cannot be read adds nothing. Returns the list's size afterwards, including what it
// held before.
std::size_t SzukajPlikow(const std::filesystem::path& folder, std::string_view maska,
                         std::vector<std::filesystem::path>& lista);

// The mod's texts: every .txt and .nfo file in folder and its subfolders, in SzukajPlikow's order.
std::vector<std::filesystem::path> PlikiTekstowe(const std::filesystem::path& folder);

// The mod's screenshots: every .bmp, then every .jpg and .jpeg, then every .png file in folder and
// its subfolders, each kind in SzukajPlikow's order.
std::vector<std::filesystem::path> PlikiZrzutow(const std::filesystem::path& folder);

// Whether a file's name says it is a read-me: it holds "readme", "read me", "read_me", "czytaj" or
// "przeczytaj", in any letter case (Windows-1250 bytes).
bool NazwaReadme(std::string_view nazwa);

// The mod's read-me: the first text (PlikiTekstowe) whose name says so, else the first text; empty
// when the folder holds none.
std::filesystem::path ZnajdzReadme(const std::filesystem::path& folder);

// What SzukajPlikow passes over in folder and the subfolders it searches: links, pipes, sockets and
// devices, each with its path relative to folder, in the order of the search.
std::vector<TPominietyWpis> PominieteWFolderze(const std::filesystem::path& folder);

} // namespace woz
