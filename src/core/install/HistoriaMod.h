#pragma once
// wozo_backup/mod.dat: the history of other-mod installations, a 10-byte header and records.
#include <filesystem>
#include <string_view>

namespace woz {

inline constexpr std::string_view kSygnaturaModDat = "wozo_bm";

// Makes sure the game's wozo_backup/mod.dat exists: creates the backup folder as needed and writes
// the header with no records. Does nothing when the file exists.
void UtworzModDat(const std::filesystem::path& gra);

} // namespace woz
