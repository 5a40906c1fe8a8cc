#pragma once
// Finding the game without asking the user: the default path, then the installer's registry value
// (the 32-bit view first, then the native one). On Linux the same steps inside the Wine prefix
// (WINEPREFIX, else ~/.wine): drive_c for C:, and the prefix's system.reg for the registry.
#include <filesystem>
#include <optional>
#include <string>

namespace woz {

struct TWynikSzukaniaGry {
    bool znaleziono = false;
    // The last candidate tried, as a path on this system; empty when none (a key without a value).
    std::filesystem::path kandydat;
};

// Candidate paths of the steps above, for the current system.
TWynikSzukaniaGry SzukajGry();

// The game folder of a candidate: its folder part, empty for an empty candidate.
std::filesystem::path KatalogZKandydata(const std::filesystem::path& kandydat);

// Parts exposed for tests.
// The registry value "ExePath" of the game's installation key, as stored (with its quotes), or
// nothing when the key does not exist. The 32-bit view is read first.
std::optional<std::string> CzytajExePathZRejestru();
// The same from a Wine prefix's system.reg text (UTF-8 after Wine's escapes are undone).
std::optional<std::string> ExePathZSystemReg(const std::string& tresc);
// A Windows path ("C:\Games\gta_sa.exe") as a path inside a Wine prefix.
std::filesystem::path SciezkaWPrefiksie(const std::filesystem::path& prefiks, const std::string& windowsowa);
std::filesystem::path PrefiksWine();
// The installer stores ExePath in double quotes; a value without them is taken as it stands
// (cutting its first and last characters would turn a good path into a wrong one).
std::string BezCudzyslowow(const std::string& wartosc);

} // namespace woz
