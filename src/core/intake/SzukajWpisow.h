#pragma once
// Finding a vehicle's four data-file lines in the text files a mod brings.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// The lines for vehicles.ide, handling.cfg, carcols.dat and carmods.dat (Windows-1250 bytes).
struct TWpisyPojazdu {
    std::string WpisIDE, WpisCFG, WpisCC, WpisCM;
    bool Puste() const { return WpisIDE.empty() && WpisCFG.empty() && WpisCC.empty() && WpisCM.empty(); }
    bool operator==(const TWpisyPojazdu&) const = default;
};

// A carcols.dat line in the game's spacing: the leading name, then the numbers in pairs
// ", a,b"; an unpaired last number is dropped. "infernus, 12,1,  64 ,1" gives "infernus, 12,1, 64,1".
std::string UporzadkujKolory(std::string_view linia);

// Sorts the lines that mention the vehicle (without regard to case) into the four entries. A rule
// that matches no line leaves its entry as it was; the entries keep the line's own letter case.
void SzukajWpisowWLiniach(std::string_view nazwa, const std::vector<std::string>& linie,
                          TWpisyPojazdu& wpisy);

// The same on a text file: UTF-8 (with or without a byte order mark), UTF-16 with its mark or
// Windows-1250, the lines taken in Windows-1250. A file that cannot be read, or is far too large to
// be a mod's text, changes nothing; returns whether the file was read.
bool SzukajWpisow(std::string_view nazwa, const std::filesystem::path& plik, TWpisyPojazdu& wpisy);

// The entries of a mod folder: first from the loader-style fragments in it (files named
// vehicles.ide, handling.cfg, carcols.dat and carmods.dat, any letter case, each giving only its own
// entry), then from its texts (PlikiTekstowe). Each entry comes from the first file that has it.
// Returns the first file that gave an entry; empty when none did.
std::filesystem::path SzukajWpisowWFolderze(std::string_view nazwa, const std::filesystem::path& folder,
                                            TWpisyPojazdu& wpisy);

} // namespace woz
