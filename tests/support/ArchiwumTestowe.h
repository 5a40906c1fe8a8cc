#pragma once
// Tiny IMG version 2 archives made in code, and checks that an archive is still sound.
#include "core/img/ArchiwumImg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz::test {

struct TPlikTestowy {
    std::string nazwa; // Windows-1250, up to 24 bytes
    std::string dane;  // padded with zeros to whole sectors in the archive
};

struct TOpcjeArchiwum {
    bool przetasuj = false; // data laid out in a shuffled order (the directory keeps its order)
    unsigned ziarno = 7;
    std::uint32_t martweSektory = 0; // sectors of junk ('X') before each entry's data
    std::size_t ogon = 0;            // junk bytes after the last sector (the length then not whole sectors)
};

// Header, directory (names zero-filled), then the data, each file starting on a sector boundary.
std::string ZbudujArchiwum(const std::vector<TPlikTestowy>& pliki, const TOpcjeArchiwum& opcje = {});
void ZapiszArchiwum(const std::filesystem::path& p, const std::vector<TPlikTestowy>& pliki,
                    const TOpcjeArchiwum& opcje = {});
// n files named plikNNNN.dff of 1 to 3 sectors with recognisable content.
std::vector<TPlikTestowy> PlikiTestowe(int n);

std::vector<TWpisImg> WpisyArchiwum(std::string_view archiwum);
void UstawWpis(std::string& archiwum, int indeks, std::uint32_t offset, std::uint32_t rozmiar);
// The data of the first entry of that name (exact bytes), whole sectors.
std::string DaneWpisu(std::string_view archiwum, std::string_view nazwa);
std::string ZeraDoSektora(std::string dane); // dane padded with zeros to whole sectors

// "VER2", a count >= 0, the directory inside the file, the length whole sectors, and every entry's
// data inside the data area and the file.
::testing::AssertionResult ArchiwumSpojne(std::string_view archiwum);
inline ::testing::AssertionResult ArchiwumSpojne(const std::string& a) {
    return ArchiwumSpojne(std::string_view(a));
}
::testing::AssertionResult ArchiwumSpojne(const std::filesystem::path& p);
// Files in a folder (names), for checking that nothing was left behind.
std::vector<std::string> PlikiWFolderze(const std::filesystem::path& folder);

} // namespace woz::test
