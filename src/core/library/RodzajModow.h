#pragma once
// The two kinds of mod the library keeps, and where on disk each kind lies: its folder in the library
// holds the kind's records NNN.dat beside the mods' folders. Everything else about a kind (its record
// layout, its messages) is in its TRodzajRekordow (Biblioteka.h), built from this.
#include <filesystem>
#include <string_view>

namespace woz {

enum class TRodzajModow {
    Pojazdy, // Pliki/
    Inne     // PlikiInne/
};

// The kind's folder in the library (found in any letter case).
std::filesystem::path FolderPlikow(const std::filesystem::path& biblioteka, TRodzajModow rodzaj);
// The kind's record file of `numer` (NNN.dat, found in any letter case).
std::filesystem::path SciezkaRekordu(const std::filesystem::path& biblioteka, TRodzajModow rodzaj, int numer);
// A mod's folder of the kind by its FolderModu (found in any letter case).
std::filesystem::path SciezkaFolderuModu(const std::filesystem::path& biblioteka, TRodzajModow rodzaj,
                                         std::string_view folderModu);

} // namespace woz
