#pragma once
// The vehicles page's record rewrites: the screenshot strip, the ratings, the name and the data
// entries. Each takes the record's number (its file NNN.dat), reads the record anew and writes it
// back whole.
#include "core/library/RekordPoj.h"
#include "core/library/Zrzuty.h"

#include <filesystem>
#include <string_view>

namespace woz {

using TModPoj = TOtwartyRekord<TRekordPoj>; // folder: Pliki/<FolderModu>/

// Reads record `numer`. Throws Blad for a missing or damaged record, and for one whose FolderModu is
// no plain folder name of the same number: such a record is never written through (no file outside
// the mod, and no other mod's record, is touched).
TModPoj OtworzModPoj(const std::filesystem::path& biblioteka, int numer);

// The screenshot strip of vehicle mod `numer`, opened as OtworzModPoj opens it; DodajZrzut,
// UsunZrzut and UstawPierwszy (Zrzuty.h) change it.
TPasekModu PasekPoj(const std::filesystem::path& biblioteka, int numer);

// Stores the looks and driving ratings (each held within 0..10) in record `numer`; returns the record
// as written.
TRekordPoj UstawOcenyPoj(const std::filesystem::path& biblioteka, int numer, int wyglad, int jazda);
// Renames record `numer` (cut to 30 bytes); returns the record as written.
TRekordPoj ZmienNazwePoj(const std::filesystem::path& biblioteka, int numer, std::string_view nazwa);
// Stores data entry k (as UstawWpisRekordu) in record `numer`; returns the record as written.
TRekordPoj UstawWpisPoj(const std::filesystem::path& biblioteka, int numer, int k, const std::string& tekst);

} // namespace woz
