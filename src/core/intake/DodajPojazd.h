#pragma once
// Bringing a downloaded vehicle mod into the library: what its folder holds, and the new record.
#include "core/intake/SzukajPlikow.h"
#include "core/intake/SzukajWpisow.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"

#include <filesystem>
#include <string>
#include <vector>

namespace woz {

struct TPlikDoWyboru {
    std::filesystem::path sciezka;
    bool zaznaczony = true;
};

// Everything the add dialog shows for a folder; the dialog edits it and hands it back to DodajPojazd.
struct TFolderPojazdu {
    std::string NazwaPoj; // the folder's own name (Windows-1250)
    std::string NazwaGTA; // the replaced vehicle in capitals; empty when no model or texture was found
    std::filesystem::path plikDFF, plikTXD; // empty: none
    std::filesystem::path readme;           // ZnajdzReadme's choice; empty: none
    std::vector<TPlikDoWyboru> zrzuty;      // PlikiZrzutow: *.bmp, then *.jpg and *.jpeg, then *.png
    std::vector<TPlikDoWyboru> inne;        // further model files, then further texture files
    TWpisyPojazdu wpisy;
    std::filesystem::path plikWpisow;      // the first file an entry came from; empty when none
    std::vector<TPominietyWpis> pominiete; // links, pipes and devices in the folder: never taken
    std::filesystem::path rozpakowane;     // set when the folder is an archive's unpacked copy (KopiujPlik)
};

// Searches the folder and its subfolders (the entries with SzukajWpisowWFolderze). With no model and no
// texture file only the name is filled. Throws Blad when the folder does not exist.
TFolderPojazdu WczytajFolderPojazdu(const std::filesystem::path& folder);

// The number a new record gets: N+1, where N is the number of records in the list. Should N+1 be
// held by a valid record (a gap lower down), the lowest free number is used instead, so no mod is
// ever overwritten. Throws Blad when the library holds 999 records.
int NumerNowegoRekordu(const std::filesystem::path& biblioteka, int liczbaRekordow);

// The new record's data from the dialog's choices: the ticked screenshots and further files, the
// name cut to its 30 bytes, the replaced vehicle in capitals.
TNowyPojazd NowyPojazd(const TFolderPojazdu& dane);

// Whether the mod brings anything to install: a model, a texture or a data line that is not blank.
// A mod with none would install nothing at all.
bool PojazdMaCoInstalowac(const TNowyPojazd& nowy);

// Throws Blad (operacja, the file, the reason) when the model or texture file is larger than an IMG
// archive entry can ever be (kMaksSektorowWpisu sectors of 2048 bytes): such a mod never installs.
void SprawdzRozmiarDoArchiwum(const std::filesystem::path& plik, const std::string& operacja);

// A read-me copied into the library, rewritten in Windows-1250 when it came in UTF-8 or UTF-16
// (TekstW1250). A read-me that cannot be read or rewritten stays as copied: the reason goes to
// uwagi (UTF-8).
void ReadmeW1250(const std::filesystem::path& skopiowany, std::vector<std::string>& uwagi);

// What "Dodaj" does: checks the name (not empty; the replaced vehicle must make a file name when a
// model or texture file is taken), that the mod has something to install and the model and texture
// sizes (SprawdzRozmiarDoArchiwum), refuses a 1000th record before anything is copied, then copies the
// files into a temporary folder in Pliki, writes the record and renames the folder into place. A folder
// of the new mod's name that no record owns is kept aside (reported), never reused.
TWynikDodania DodajPojazd(const std::filesystem::path& biblioteka, int liczbaRekordow,
                          const TFolderPojazdu& dane);

// Whether a folder name in Pliki or PlikiInne is one an add copies into before the record is written.
bool FolderTymczasowyDodawania(std::string_view nazwa);
// At start-up: a temporary folder a killed or failed "Dodaj" (of either kind of mod) left is moved
// into place when the record it was for was written (and its folder is not there), else removed.
// Returns what could not be removed (UTF-8 messages).
std::vector<std::string> UsunNiedokonczoneDodania(const std::filesystem::path& biblioteka);
// The start-up's read of one kind's records, after what UsunNiedokonczoneDodania does for that kind's
// folder, as if that ran first: one listing finds the records and any temporary folder, and only where
// there is one is the folder looked at again under the library's lock and the records read once more.
// What could not be done is in the read's `problemy`.
TOdczytBiblioteki WczytajRekordyPojPoDodaniach(const std::filesystem::path& biblioteka);
TOdczytInnychModow WczytajInneModyPoDodaniach(const std::filesystem::path& biblioteka);

} // namespace woz
