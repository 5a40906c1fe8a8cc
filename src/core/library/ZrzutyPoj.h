#pragma once
// The vehicles page's record rewrites: the screenshot strip and the two ratings. Each takes the
// list item's FolderModu (its first three characters name the record file), reads the record anew
// and writes it back whole.
#include "core/library/RekordPoj.h"
#include "core/library/Zrzuty.h"

#include <filesystem>
#include <string_view>

namespace woz {

struct TModPoj {
    std::filesystem::path plikRekordu;
    std::filesystem::path folder; // Pliki/<FolderModu>/
    TRekordPoj rekord;
};

// Reads the record named by folderModu. Throws Blad for a missing or damaged record, and for one
// whose FolderModu is no plain folder name of the same number (no file outside the mod is touched).
TModPoj OtworzModPoj(const std::filesystem::path& biblioteka, std::string_view folderModu);

TStanZrzutow DodajZrzutPoj(const std::filesystem::path& biblioteka, std::string_view folderModu, int pokazany,
                           const std::filesystem::path& obraz);
TStanZrzutow UsunZrzutPoj(const std::filesystem::path& biblioteka, std::string_view folderModu, int pokazany);
TStanZrzutow UstawPierwszyPoj(const std::filesystem::path& biblioteka, std::string_view folderModu,
                              int pokazany);

// Stores the looks and driving ratings (each held within 0..10) in the record named by folderModu;
// returns the record as written.
TRekordPoj UstawOcenyPoj(const std::filesystem::path& biblioteka, std::string_view folderModu, int wyglad,
                         int jazda);

} // namespace woz
