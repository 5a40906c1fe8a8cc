#pragma once
// Downloaded mods come as .zip, .7z or .rar files: they are unpacked into a temporary folder that the
// add dialogs and commands then search exactly like a user's folder. The archive is never trusted:
// only plain files and folders are written, every one of them under the target folder, and the
// unpacked size is held to a limit and to the free disk space before and while unpacking.
#include "core/intake/SzukajPlikow.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// The most a mod archive may unpack to.
inline constexpr std::uint64_t kLimitRozpakowania = std::uint64_t{4} << 30;

// A mod archive of this size or more is refused as too large (never opened).
inline constexpr std::uint64_t kGranicaArchiwumModu = std::uint64_t{2} << 30;

// Whether this build can unpack archives (it was built with libarchive).
bool ObslugaArchiwow();
// Whether the file's extension is .zip, .7z or .rar (any letter case).
bool JestArchiwumModu(const std::filesystem::path& plik);
// The reason given when an archive is offered to a build that cannot unpack one.
std::string KomunikatBrakArchiwow();

struct TWynikRozpakowania {
    std::vector<std::filesystem::path> pliki; // the files written, relative to the target folder
    std::vector<TPominietyWpis> pominiete;
    std::uint64_t bajty = 0; // bytes written
};

struct TOpcjeRozpakowania {
    std::uint64_t limit = kLimitRozpakowania;
    // Free bytes where the target lies; the disk's own figure when empty (tests pass their own).
    std::function<std::uint64_t(const std::filesystem::path&)> wolneMiejsce;
};

// A zip entry name stored in the DOS code page 852 (zips made on Polish Windows without the UTF-8
// flag) as UTF-8.
std::string Utf8ZCp852(std::string_view cp852);

// Unpacks the archive into the existing folder cel. Entries whose path is absolute or holds "..",
// a drive letter or a control character, links, devices and entries that clash with an earlier one
// are skipped and listed. Throws Blad (Polish reason) for a file that is no archive, an encrypted or
// damaged archive, an archive file of kGranicaArchiwumModu or more, one that unpacks to more than the limit
// or the free space (checked from the sizes the archive declares before anything is written, and again while
// writing), or a write error. Whatever was written before an error stays in cel: the caller removes its
// temporary folder.
TWynikRozpakowania Rozpakuj(const std::filesystem::path& archiwum, const std::filesystem::path& cel,
                            const TOpcjeRozpakowania& opcje = {});

// A mod's folder as a dialog or command takes it: a folder (or a path that is no file) is used as it
// is; an archive is unpacked
// into a fresh folder under tymczasowy, named like the archive without its extension (the name a mod
// taken from it gets), and that temporary folder is removed with this object, whatever happened.
class TZrodloModu {
  public:
    // Throws Blad for a file that is no archive this build can unpack, or when unpacking fails (then
    // nothing stays in tymczasowy).
    TZrodloModu(const std::filesystem::path& folderLubArchiwum, const std::filesystem::path& tymczasowy,
                const TOpcjeRozpakowania& opcje = {});
    ~TZrodloModu();
    TZrodloModu(const TZrodloModu&) = delete;
    TZrodloModu& operator=(const TZrodloModu&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    bool ZArchiwum() const { return !tymczasowy_.empty(); }
    // Unpacking's result; empty for a folder.
    const TWynikRozpakowania& Rozpakowanie() const { return wynik_; }
    // The temporary folder that is removed (empty for a folder).
    const std::filesystem::path& Tymczasowy() const { return tymczasowy_; }

  private:
    std::filesystem::path folder_, tymczasowy_;
    TWynikRozpakowania wynik_;
};

// An archive is unpacked into tymczasowy/<this prefix><owner's process id>-<number>.
inline constexpr std::string_view kPrefiksRozpakowania = "wozownia-";
// The owning process's id of such a folder name; nothing for another name.
std::optional<std::uint32_t> WlascicielRozpakowania(std::string_view nazwa);

// Removes from tymczasowy the unpacked folders whose owner process has ended (a run killed while a
// mod was unpacked or added); a folder of a running process, this one included, is never touched.
// Call it at start-up and before unpacking. Returns what could not be removed (UTF-8 messages).
std::vector<std::string> UsunPorzuconeRozpakowania(const std::filesystem::path& tymczasowy);

} // namespace woz
