#pragma once
// Bringing a downloaded other mod into the library: what its folder holds, the duplicate rule, and
// the new record.
#include "core/intake/DodajPojazd.h"
#include "core/library/InnyMod.h"

#include <filesystem>
#include <string>
#include <vector>

namespace woz {

// Everything the add dialog shows for a folder; the dialog edits the ticks and hands it back.
struct TFolderModu {
    std::string NazwaModu; // the folder's own name (Windows-1250)
    std::vector<TPlikDoWyboru> dff,
        txd;                           // every model / texture file found; of one name only the first ticked
    std::filesystem::path readme;      // ZnajdzReadme's choice; empty when none
    std::vector<TPlikDoWyboru> zrzuty; // PlikiZrzutow: *.bmp, then *.jpg and *.jpeg, then *.png, ticked
    std::vector<TPominietyWpis> pominiete; // links, pipes and devices in the folder: never taken
    std::filesystem::path rozpakowane;     // set when the folder is an archive's unpacked copy (KopiujPlik)
};

// Searches the folder and its subfolders. Throws Blad when the folder does not exist.
TFolderModu WczytajFolderModu(const std::filesystem::path& folder);

// "...\" + the file's parent folder + "\" + its name, all lower case: the short form of a path in
// the duplicate report. nazwa is the file's name.
std::string SkrocSciezke(const std::string& sciezka, const std::string& nazwa);

// Unticks every later ticked file whose name equals a ticked one's, ignoring letter case, in each of
// the two lists separately, and returns the report (Windows-1250 lines): per clashing name the name
// with ":", the first file's short path, each further file's short path, and an empty line. An
// empty report means no duplicates.
std::vector<std::string> SprawdzPowtorzenia(std::vector<TPlikDoWyboru>& dff, std::vector<TPlikDoWyboru>& txd);

// The error box's text for a report (UTF-8).
std::string TekstPowtorzen(const std::vector<std::string>& raport);

// What "Dodaj" does: refuses a set with duplicates (throws Blad with the report's text, the
// duplicates now unticked), an empty name, an unknown type, no file at all or a ticked file too large
// for an archive entry (SprawdzRozmiarDoArchiwum), refuses a 1000th mod
// before anything is written, then creates the record, its folder and the copies.
TWynikDodaniaModu DodajInnyMod(const std::filesystem::path& biblioteka, int liczbaModow, TFolderModu& dane,
                               int typ);

} // namespace woz
