#pragma once
// The other-mod record: PlikiInne/NNN.dat, exactly 54 bytes, beside the mod's folder
// PlikiInne/<FolderModu>/ that holds its model and texture files, its read-me and screenshots.
// Text fields are Windows-1250 bytes, kept as they are on disk.
#include "core/library/Biblioteka.h"
#include "core/library/Zrzuty.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::size_t kRozmiarInnegoModu = 54;
inline constexpr std::string_view kSygnaturaInnegoModu = "gta_mi";
inline constexpr int kMaksInnychModow = 999;
inline constexpr int kLiczbaTypowModow = 10;
inline constexpr int kPierwszaIkonaTypuModu = 21; // the type pictures 21..30 of the list's images

struct TInnyMod {
    std::string NazwaModu;  // 30
    std::string FolderModu; // 10, "NNN_" + up to six letters
    std::uint16_t IloscDFF = 0;
    std::uint16_t IloscTXD = 0;
    std::uint8_t IloscZrzutow = 0;
    std::uint8_t TypModu = 0;
    std::uint8_t OcenaModu = 0;
    std::uint8_t Rezerwa = 0; // byte 53: written back as read

    bool operator==(const TInnyMod&) const = default;
};

// Parses 54 bytes; nothing for a shorter buffer or one without the signature.
std::optional<TInnyMod> InnyModZBajtow(std::string_view bajty);
std::string BajtyInnegoModu(const TInnyMod& r);

// One type of other mod: the add dialog's label (UTF-8), the archives it is installed into (in the
// order gta3.img, player.img, gta_int.img, cutscene.img) and whether the installation searches all
// four ("sprawdź wszystkie") rather than the chosen ones.
struct TTypModu {
    const char* etykieta;
    std::array<bool, 4> archiwa;
    bool wszystkie;
    const char* tekstArchiwum; // the add dialog's text after "Archiwum: " (UTF-8, '\n' between lines)
};
// The type's description; nothing for a type outside 0..9.
const TTypModu* TypModu(int typ);

// Reads a record file; throws Blad for a missing, short or foreign file.
TInnyMod CzytajInnyMod(const std::filesystem::path& plik);
// Reads the record, lets `zmiana` change its fields and writes it back (atomically, bytes after the
// record kept); returns the stored record.
TInnyMod ZmienInnyMod(const std::filesystem::path& plik, const std::function<void(TInnyMod&)>& zmiana);

using TPlikInnegoModu = TPlikZRekordem<TInnyMod>;
using TOdczytInnychModow = TOdczytRekordow<TInnyMod>; // pominiete: *.dat files that are no valid record
// Every *.dat directly in PlikiInne/ (any case) holding a valid record. A missing folder is an
// empty library.
TOdczytInnychModow WczytajInneMody(const std::filesystem::path& biblioteka);

// The number a new mod gets: N+1 (N mods listed), or the lowest free number when a valid record
// already holds N+1. Throws Blad for a 1000th mod.
int NumerNowegoModu(const std::filesystem::path& biblioteka, int liczbaModow);

// What the add dialog hands over for a new mod.
struct TNowyInnyMod {
    std::string NazwaModu; // Windows-1250; cut to 30 bytes
    int TypModu = 0;
    std::vector<std::filesystem::path> pliki; // the ticked model files, then the ticked texture files
    std::uint16_t IloscDFF = 0, IloscTXD = 0;
    std::filesystem::path readme; // empty: none
    std::vector<std::filesystem::path> zrzuty;
    std::filesystem::path rozpakowane; // the program's own unpacked archive the files come from (KopiujPlik)
};
using TWynikDodaniaModu = TWynikDodaniaRekordu<TInnyMod>;
// Creates record `numer` with its folder and copies (DodajRekord). A model or texture file that
// cannot be copied fails the add; a read-me or screenshot that cannot be copied is only reported.
TWynikDodaniaModu UtworzInnyMod(const std::filesystem::path& biblioteka, int numer, const TNowyInnyMod& nowy);

using TWynikUsunieciaModu = TWynikUsuniecia;
// Deletes record `numer` with its folder, then moves the highest-numbered record into the freed
// number, its folder renamed to match. A record whose folder cannot be moved keeps its number; no
// file of another mod is ever deleted.
TWynikUsunieciaModu UsunInnyMod(const std::filesystem::path& biblioteka, int numer);
// The other mods as deleting and renumbering see them.
TRodzajRekordow RodzajInnychModow(const std::filesystem::path& biblioteka);

// The one-field updates, each on record `numer` (its file NNN.dat); they return the record as
// written. A record whose FolderModu is no plain folder of its number is refused (Blad), unwritten.
TInnyMod ZmienNazweModu(const std::filesystem::path& biblioteka, int numer, std::string_view nazwa);
TInnyMod UstawOceneModu(const std::filesystem::path& biblioteka, int numer, int ocena);

// The screenshot strip of other mod `numer`, its record checked as for every change by number;
// DodajZrzut, UsunZrzut and UstawPierwszy (Zrzuty.h) change it.
TPasekModu PasekInnegoModu(const std::filesystem::path& biblioteka, int numer);

// The model (*.dff) and texture (*.txd) files directly in a mod folder, names as listed on NTFS
// (by name, without regard to case).
struct TPlikiModu {
    std::vector<std::string> dff, txd; // file names, Windows-1250
};
TPlikiModu PlikiModu(const std::filesystem::path& folder);

} // namespace woz
