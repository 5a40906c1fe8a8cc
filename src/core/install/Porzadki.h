#pragma once
// Leftovers of runs that were killed: the atomic save's temporary files (whole copies of data
// files, backups, records, or an archive being rebuilt) that nothing else ever removes.
#include <filesystem>
#include <string>
#include <vector>

namespace woz {

struct TPorzadki {
    std::vector<std::filesystem::path> usuniete;
    std::vector<std::string> problemy; // UTF-8: what could not be removed
};

// Removes, in the game's data, models and wozo_backup folders and in the library (its own folder,
// Pliki, PlikiInne and dane), the files named as the atomic save names its temporary files whose
// owner process has ended, so a save in progress in another copy of the program is never touched; a
// name of an older build, which tells no owner, goes when its last change is older than `start` (the
// start of this run). Nothing else is removed; subfolders are not entered. An empty folder argument
// is skipped.
TPorzadki UsunPozostalosci(const std::filesystem::path& gra, const std::filesystem::path& biblioteka,
                           std::filesystem::file_time_type start);

} // namespace woz
