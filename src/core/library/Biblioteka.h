#pragma once
// The vehicle library on disk: listing the records, creating one, deleting one with renumbering.
#include "core/library/RekordPoj.h"

#include <filesystem>
#include <string>
#include <vector>

namespace woz {

struct TPlikRekordu {
    int numer = -1;                // from the file name NNN.dat; -1 for another *.dat name
    std::filesystem::path sciezka; // the record file
    TRekordPoj rekord;
};

struct TOdczytBiblioteki {
    std::vector<TPlikRekordu> rekordy;
    // *.dat files that are no valid record (short, foreign signature): listed nowhere, never changed.
    std::vector<std::filesystem::path> pominiete;
};

// Every *.dat of Pliki/ (any case) holding a valid record, in the order the folder lists them.
// A missing Pliki/ is an empty library.
TOdczytBiblioteki WczytajRekordyPoj(const std::filesystem::path& biblioteka);

// What the add dialog hands over for a new record.
struct TNowyPojazd {
    std::string NazwaModu;
    std::string NazwaGTA;                           // stored as given (the dialog gives capitals)
    std::filesystem::path plikDFF, plikTXD, readme; // empty: not chosen
    std::vector<std::filesystem::path> zrzuty;
    std::vector<std::filesystem::path> inne;
    std::string WpisIDE, WpisCFG, WpisCC, WpisCM;
};

struct TWynikDodania {
    int numer = 0;
    TRekordPoj rekord;
    std::filesystem::path plikRekordu;
    std::vector<std::string> nieskopiowane; // UTF-8 messages of copies that failed
    std::filesystem::path odlozony;         // where an unlisted file of the same number was moved
};

// Creates record N+1 (N = records in the list) with its folder and copies. Refuses a 1000th record
// before anything is written. A copy that fails is reported and the record is still written.
TWynikDodania UtworzRekordPoj(const std::filesystem::path& biblioteka, int liczbaRekordow,
                              const TNowyPojazd& nowy);

// Moves (kopiuj) or deletes every file of zrodlo into cel, then removes zrodlo. A file whose copy
// fails stays where it was; the messages of such failures are returned.
std::vector<std::string> PrzeniesPliki(const std::filesystem::path& zrodlo, const std::filesystem::path& cel,
                                       bool kopiuj);

struct TWynikUsuniecia {
    int przenumerowany = -1;           // the record that took the freed number, or -1
    std::vector<std::string> problemy; // UTF-8 messages: what could not be done and why
};

// Deletes record `numer` with its folder, then moves the highest-numbered record (found on disk)
// into the freed number, its folder renamed to match.
TWynikUsuniecia UsunPojazd(const std::filesystem::path& biblioteka, int numer);

} // namespace woz
