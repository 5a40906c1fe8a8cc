#pragma once
// wozo_backup/inst.dat: the history of vehicle installations, 56-byte records, no header.
#include "core/library/ListaPojazdow.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::size_t kRozmiarRekorduInst = 56;

struct TRekordInst {
    double czas = 0;       // date-time value, kept exactly as stored
    std::string NazwaModu; // 30
    std::string NazwaGTA;  // 14, lower case

    bool operator==(const TRekordInst&) const = default;
};

struct TOdczytInstDat {
    std::vector<TRekordInst> rekordy;
    bool niepelny = false; // the file ends inside a record
};

TRekordInst RekordInstZBajtow(std::string_view b);
std::string BajtyRekorduInst(const TRekordInst& r);
// A missing file has no records.
TOdczytInstDat CzytajInstDat(const std::filesystem::path& plik);

// The game's wozo_backup/inst.dat.
std::filesystem::path SciezkaInstDat(const std::filesystem::path& gra);
// Rewrites inst.dat atomically with exactly these records, their date-times kept as stored.
void ZapiszInstDat(const std::filesystem::path& gra, const std::vector<TRekordInst>& rekordy);
// For each vehicle only its last record (in file order) stays; the order of those is kept.
std::vector<TRekordInst> ZasadaDuplikatow(const std::vector<TRekordInst>& rekordy);

// The installed-vehicles table of the vehicle list, from the game's wozo_backup/inst.dat: state 1 where
// a backup of the vehicle's model or texture exists, else 2.
struct TOdczytZainstPoj {
    TZainstPoj tabela;
    bool niepelny = false; // the file ended inside a record; the whole records before it are kept
};
TOdczytZainstPoj WczytajZainstPoj(const std::filesystem::path& gra);

} // namespace woz
