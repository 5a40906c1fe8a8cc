#pragma once
// The vehicle mod record: Pliki/NNN.dat, exactly 1089 bytes, beside the mod's folder Pliki/<FolderModu>/.
// Text fields are Windows-1250 bytes, kept as they are on disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace woz {

inline constexpr std::size_t kRozmiarRekorduPoj = 1089;
inline constexpr int kMaksRekordow = 999;
inline constexpr std::string_view kSygnaturaPoj = "gta_m";

struct TRekordPoj {
    std::string NazwaModu;  // 30
    std::string NazwaGTA;   // 14, capitals
    std::string FolderModu; // 10, "NNN_" + up to six letters
    std::uint8_t JestDFF = 0;
    std::uint8_t JestTXD = 0;
    std::uint8_t IloscZrzutow = 0;
    std::string WpisIDE, WpisCFG, WpisCC, WpisCM; // 256 each
    std::uint8_t Rezerwa = 0;
    std::uint8_t OcenaWyglad = 0;
    std::uint8_t OcenaJazda = 0;

    bool operator==(const TRekordPoj&) const = default;
};

// Parses 1089 bytes; nothing for a shorter buffer or one without the signature.
std::optional<TRekordPoj> RekordPojZBajtow(std::string_view bajty);
std::string BajtyRekorduPoj(const TRekordPoj& r);

// "001" for 1: the number with leading zeros to three digits.
std::string NumerRekordu(int numer);
// The number of a record file name "NNN.dat" (any case), or -1.
int NumerZNazwyPliku(std::string_view nazwa);
// "NNN_" + the first six ASCII letters of the name.
std::string FolderModuDla(int numer, std::string_view nazwaModu);

// The record number a record's FolderModu starts with, or -1.
int NumerZFolderu(std::string_view folderModu);

// What both kinds' records (vehicle mods, other mods) are opened and written through.

// Rewrites a record file with `bajty` (atomically); whatever the file holds past its first `rozmiar`
// bytes stays.
void ZapiszZOgonem(const std::filesystem::path& plik, std::string bajty, std::size_t rozmiar);

// A record opened by its number: its file NNN.dat, the mod's folder and the record.
template <class R> struct TOtwartyRekord {
    std::filesystem::path plikRekordu;
    std::filesystem::path folder;
    R rekord;
};

// The record file of `numer` in folderPlikow; throws Blad for a number outside 1..999.
std::filesystem::path PlikNumeru(const std::filesystem::path& folderPlikow, int numer);
// The folder of a record's mod; throws Blad when its FolderModu is no plain folder name of the
// record's own number: such a record is never written through.
std::filesystem::path FolderNumeru(const std::filesystem::path& folderPlikow,
                                   const std::filesystem::path& plik, const std::string& folderModu,
                                   int numer);

// Reads record `numer` of the kind whose records lie in folderPlikow (`czytaj` throws Blad for a
// missing or damaged record) and checks its folder (FolderNumeru).
template <class R>
TOtwartyRekord<R> OtworzRekord(const std::filesystem::path& folderPlikow, int numer,
                               R (*czytaj)(const std::filesystem::path&)) {
    TOtwartyRekord<R> m;
    m.plikRekordu = PlikNumeru(folderPlikow, numer);
    m.rekord = czytaj(m.plikRekordu);
    m.folder = FolderNumeru(folderPlikow, m.plikRekordu, m.rekord.FolderModu, numer);
    return m;
}

// Reads a record file; throws Blad for a missing, short or foreign file.
TRekordPoj CzytajRekordPoj(const std::filesystem::path& plik);
// Stores a retyped or edited entry: 0 vehicles.ide, 1 handling.cfg, 2 carcols.dat. A carcols.dat
// entry that is only the vehicle's name (any case) empties the entry.
void UstawWpisRekordu(TRekordPoj& r, int k, const std::string& tekst);
// What the vehicles page shows for an empty entry it offers to fill (UTF-8).
inline constexpr std::string_view kPodpowiedzPustegoWpisu = "kliknij, aby dodać";
// An entry typed into the page's box (Windows-1250) as it is to be stored: the prompt of an empty
// entry, accepted as offered, stands for no entry (stored, it would be written over the vehicle's
// line in the game).
std::string WpisZPola(std::string tekst);

// Reads the record, lets `zmiana` change its fields and writes it back; returns the stored record.
TRekordPoj ZmienRekordPoj(const std::filesystem::path& plik, const std::function<void(TRekordPoj&)>& zmiana);
// Rewrites a record file with the record's 1089 bytes (atomically); bytes after the record stay.
void ZapiszRekordPoj(const std::filesystem::path& plik, const TRekordPoj& r);

} // namespace woz
