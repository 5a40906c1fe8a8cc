#pragma once
// Finding the game without asking the user: the default path, then the installer's registry value
// (the 32-bit view first, then the native one). On Linux the same steps inside the Wine prefix
// (WINEPREFIX, else ~/.wine): drive_c for C:, and the prefix's system.reg for the registry; then
// Steam's libraries (native and Flatpak Steam): the game's own folder, then its Proton prefix.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace woz {

struct TWynikSzukaniaGry {
    bool znaleziono = false;
    // The last candidate tried, as a path on this system; empty when none (a key without a value).
    std::filesystem::path kandydat;
    // Why a folder that looked like the game was passed over (UTF-8); empty when none was.
    std::string odrzucony;
};

// Candidate paths of the steps above, for the current system.
TWynikSzukaniaGry SzukajGry();

// The game folder of a candidate: its folder part, empty for an empty candidate.
std::filesystem::path KatalogZKandydata(const std::filesystem::path& kandydat);

// The game's executable in `katalog`: gta_sa.exe, or gta-sa.exe of the Steam build, in any letter
// case; empty when neither is there.
std::filesystem::path PlikGryWKatalogu(const std::filesystem::path& katalog);
// Why `katalog` cannot be this program's game (UTF-8, for the user), or nothing when it can. The
// remastered Definitive Edition keeps its data in other formats (no models\gta3.img).
std::optional<std::string> PowodOdrzuceniaGry(const std::filesystem::path& katalog);

// Steam, from the home folder `dom` (passed in, so a test builds a fake one).
// The Steam folders that exist: native (~/.local/share/Steam, ~/.steam/steam, ~/.steam/root) and
// Flatpak (~/.var/app/com.valvesoftware.Steam/...), each real folder once.
std::vector<std::filesystem::path> KatalogiSteam(const std::filesystem::path& dom);
// The libraries of these Steam folders: each folder itself, then every "path" its
// steamapps/libraryfolders.vdf lists, each real folder once.
std::vector<std::filesystem::path> BibliotekiSteam(const std::vector<std::filesystem::path>& steam);
// The "path" values of a libraryfolders.vdf (Valve's KeyValues text), in order; also the numbered
// values of the older layout ("1" "/path"). Anything malformed ends the list, never the program.
std::vector<std::string> SciezkiZLibraryFolders(const std::string& tresc);
// The game in a Wine or Proton prefix: the default install folders, then the registry value.
TWynikSzukaniaGry SzukajGryWPrefiksie(const std::filesystem::path& prefiks);
// The game in Steam under `dom`: in each library the game's folder under steamapps/common, then the
// Proton prefix of app 12120 searched as a Wine prefix.
TWynikSzukaniaGry SzukajGryWSteam(const std::filesystem::path& dom);

// Parts exposed for tests.
// The registry value "ExePath" of the game's installation key, as stored (with its quotes), or
// nothing when the key does not exist. The 32-bit view is read first.
std::optional<std::string> CzytajExePathZRejestru();
// The same from a Wine prefix's system.reg; nothing when the file cannot be read.
std::optional<std::string> CzytajExePathZPrefiksu(const std::filesystem::path& prefiks);
// The same from a Wine prefix's system.reg text (UTF-8 after Wine's escapes are undone).
std::optional<std::string> ExePathZSystemReg(const std::string& tresc);
// A Windows path ("C:\Games\gta_sa.exe") as a path inside a Wine prefix.
std::filesystem::path SciezkaWPrefiksie(const std::filesystem::path& prefiks, const std::string& windowsowa);
std::filesystem::path PrefiksWine();
// The installer stores ExePath in double quotes; a value without them is taken as it stands
// (cutting its first and last characters would turn a good path into a wrong one).
std::string BezCudzyslowow(const std::string& wartosc);

} // namespace woz
