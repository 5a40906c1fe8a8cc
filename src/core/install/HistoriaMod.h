#pragma once
// wozo_backup/mod.dat: the history of other-mod installations, a 10-byte header ("wozo_bm", a
// padding byte, a 16-bit record count) and records of a 48-byte fixed part and 24-byte names.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::string_view kSygnaturaModDat = "wozo_bm";
inline constexpr std::size_t kNaglowekModDat = 10;
inline constexpr std::size_t kStalaCzescModDat = 48;
inline constexpr std::size_t kNazwaModDat = 24;

struct TRekordModDat {
    std::string NazwaModu;                   // 30
    double czas = 0;                         // date-time value
    std::array<std::uint8_t, 4> wArchiwum{}; // gta3.img, player.img, gta_int.img, cutscene.img
    std::vector<std::string> pliki;          // names of the replaced entries, as stored in the archive
    std::size_t pozycja = 0;                 // byte position in mod.dat (set by the reader)
};

struct TOdczytModDat {
    std::vector<TRekordModDat> rekordy;
    bool niepelny = false; // the file ends before its counted records do
};

std::filesystem::path SciezkaModDat(const std::filesystem::path& gra);

// Makes sure the game's wozo_backup/mod.dat exists: creates the backup folder as needed and writes
// the header with no records. Does nothing when the file exists.
void UtworzModDat(const std::filesystem::path& gra);
// A missing file or one with a wrong signature has no records.
TOdczytModDat CzytajModDat(const std::filesystem::path& gra);
// Appends a record with the current date-time `czas`. A 65,536th record is refused. A file cut
// short is first trimmed to its last whole record (the count following).
void DopiszModDat(const std::filesystem::path& gra, std::string_view nazwaModu,
                  std::array<std::uint8_t, 4> wArchiwum, const std::vector<std::string>& pliki, double czas);
// Rewrites mod.dat with the records at these positions, in this order, each keeping only the names
// whose backup file still exists in the backup folder; a record left without names is dropped.
void ZapiszModDat(const std::filesystem::path& gra, const std::vector<std::size_t>& pozycje);
// The content ZapiszModDat would write once the backups named in `usuwane` are gone.
std::string TrescModDat(const std::filesystem::path& gra, const std::vector<std::size_t>& pozycje,
                        const std::vector<std::string>& usuwane);

} // namespace woz
