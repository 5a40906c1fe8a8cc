#pragma once
// The vehicle library on disk: listing the records, creating one, deleting one with renumbering.
#include "core/library/RekordPoj.h"

#include "platform/Blokada.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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

// Held while mods are added or deleted (numbers are taken, mods renumbered), so that two running
// copies of the program never take one number or move a mod under each other: the second refuses
// with a clear message. The lock file is .wozownia.lock in the library folder.
TBlokada BlokadaBiblioteki(const std::filesystem::path& biblioteka, const std::string& operacja);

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

// Copies a new vehicle mod's files into `folder` (which has its "Inne" subfolder) under the names the
// library uses, and sets the record's file flags and screenshot count from them. A copy that fails is
// added to `nieskopiowane` and the rest go on.
void KopiujPlikiPojazdu(const TNowyPojazd& nowy, const std::filesystem::path& folder, TRekordPoj& rekord,
                        std::vector<std::string>& nieskopiowane);

// Creates record N+1 (N = records in the list) with its folder and copies. Refuses a 1000th record
// before anything is written. A copy that fails is reported and the record is still written.
TWynikDodania UtworzRekordPoj(const std::filesystem::path& biblioteka, int liczbaRekordow,
                              const TNowyPojazd& nowy);

// What the library's record files share: "what: path (reason)" for a step that failed, whether a
// name ends in ".dat" (any case), and a file's first `rozmiar` bytes (fewer when it is shorter; empty
// when it cannot be read, which counts as no record).
std::string Komunikat(const std::string& co, const std::filesystem::path& p, const std::error_code& ec);
bool KoncowkaDat(const std::filesystem::path& p);
std::optional<std::string> CzytajPoczatek(const std::filesystem::path& p, std::size_t rozmiar);

// Copies one file of a mod into the library. Only a plain file is copied: a link, pipe or device is
// refused unopened. On failure a part-written copy is removed and the message added to problemy.
bool KopiujPlik(const std::filesystem::path& zrodlo, const std::filesystem::path& cel,
                std::vector<std::string>& problemy);

// A new mod's files are copied into a folder of this prefix + its FolderModu, beside the mods'
// folders, and renamed into place once its record is written. No mod's folder starts so.
inline constexpr std::string_view kPrefiksDodawanego = ".dodawany_";

// A name beside `p` that nothing holds: p.bak, p.bak2, ... (for a file or folder kept aside).
std::filesystem::path WolnaNazwaObok(const std::filesystem::path& p);

// Moves (kopiuj) or deletes every file of zrodlo into cel, then removes zrodlo. A file whose copy
// fails stays where it was; the messages of such failures are returned.
std::vector<std::string> PrzeniesPliki(const std::filesystem::path& zrodlo, const std::filesystem::path& cel,
                                       bool kopiuj);

struct TWynikUsuniecia {
    int przenumerowany = -1;           // the record that took the freed number, or -1
    std::vector<std::string> problemy; // UTF-8 messages: what could not be done and why
};

// One kind of numbered record (vehicle mods, other mods) as deleting and renumbering see it.
struct TRodzajRekordow {
    std::filesystem::path folderPlikow; // where the mods' folders lie (a new folder goes there)
    // The folder on disk of a FolderModu (found in any letter case).
    std::function<std::filesystem::path(std::string_view)> folder;
    std::vector<std::filesystem::path> podfoldery;  // a mod folder's subfolders, emptied first, made with it
    std::function<std::filesystem::path(int)> plik; // the record file of a number
    // A record file's FolderModu; empty when the bytes are no record of this kind.
    std::function<std::optional<std::string>(std::string_view bajty)> folderModu;
    // A record file's bytes with FolderModu replaced, whatever follows the record kept.
    std::function<std::string(std::string_view bajty, const std::string& folder)> zNowymFolderem;
    std::function<int()> najwyzszyNumer; // the highest record number on disk, or -1
    std::string nieRekord;               // why a file under the number is refused
    // Called after each step of a deletion with the step's number: tests throw from it to cut a
    // run short there, as a kill would.
    std::function<void(int krok)> poKroku;
};

// The record functions of a kind built from its byte layout: R from bytes, R to bytes, the size.
template <class R>
void UstawUkladRekordu(TRodzajRekordow& rodzaj, std::optional<R> (*zBajtow)(std::string_view),
                       std::string (*bajty)(const R&), std::size_t rozmiar) {
    rodzaj.folderModu = [zBajtow, rozmiar](std::string_view b) -> std::optional<std::string> {
        auto r = zBajtow(b.substr(0, rozmiar));
        if (!r) return std::nullopt;
        return r->FolderModu;
    };
    rodzaj.zNowymFolderem = [zBajtow, bajty, rozmiar](std::string_view b, const std::string& folder) {
        R r = *zBajtow(b.substr(0, rozmiar));
        r.FolderModu = folder;
        std::string dane = bajty(r);
        if (b.size() > rozmiar) dane += b.substr(rozmiar);
        return dane;
    };
}

// Deletes record `numer` with its folder (only a folder that names the record), then moves the
// highest-numbered record found on disk into the freed number, its folder renamed to match. A record
// whose folder cannot be moved keeps its number; no file of another mod is ever deleted.
// The deletion is planned and written to a journal in folderPlikow before the first change; a run
// killed at any point is finished by DokonczUsuwanie (and by the next UsunRekord of the kind), so
// every surviving mod ends up listed once with its files and the deleted one is fully gone.
TWynikUsuniecia UsunRekord(const TRodzajRekordow& rodzaj, int numer);

// Finishes a deletion of this kind that a killed run left half done; nothing when none is pending.
// Returns UTF-8 messages (what was finished, what could not be done); never throws.
std::vector<std::string> DokonczUsuwanie(const TRodzajRekordow& rodzaj);

// The vehicle mods as deleting and renumbering see them.
TRodzajRekordow RodzajPojazdow(const std::filesystem::path& biblioteka);

// Deletes record `numer` with its folder, then moves the highest-numbered record (found on disk)
// into the freed number, its folder renamed to match.
TWynikUsuniecia UsunPojazd(const std::filesystem::path& biblioteka, int numer);

} // namespace woz
