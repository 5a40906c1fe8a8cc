#pragma once
// The vehicle library on disk: listing the records, creating one, deleting one with renumbering.
#include "common/Sciezki.h"
#include "core/library/RekordPoj.h"
#include "core/library/RodzajModow.h"

#include "platform/Blokada.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace woz {

// A record file as the list reads it: its number and the record of its kind (R).
template <class R> struct TPlikZRekordem {
    int numer = -1;                // from the file name NNN.dat; -1 for another *.dat name
    std::filesystem::path sciezka; // the record file
    R rekord;
};

template <class R> struct TOdczytRekordow {
    std::vector<TPlikZRekordem<R>> rekordy;
    // *.dat files that are no valid record (short, foreign signature): listed nowhere, never changed.
    std::vector<std::filesystem::path> pominiete;
    // What a clean-up done together with the read could not do (UTF-8 messages); none for a plain read.
    std::vector<std::string> problemy;
};

// A folder's entry name as the system gives it, during a call.
using TNazwaWpisu = std::basic_string_view<std::filesystem::path::value_type>;

// Calls f for every *.dat directly in `folder` (any case) that is a plain file, in the order the
// folder lists them, with its number (NumerZNazwyPliku) and first `rozmiar` bytes (nothing when it
// cannot be read, which counts as no record; the bytes live only during the call). A missing folder
// has none. `podfolder`, when given, hears of every subfolder in the same listing.
void PrzejrzyjPlikiRekordow(
    const std::filesystem::path& folder, std::size_t rozmiar,
    const std::function<void(const std::filesystem::path&, int numer, std::optional<std::string_view>)>& f,
    const std::function<void(TNazwaWpisu)>& podfolder = {});

// Every record file of `folder` read with the kind's layout (and its subfolders told to `podfolder`).
template <class R>
TOdczytRekordow<R> WczytajRekordy(const std::filesystem::path& folder,
                                  std::optional<R> (*zBajtow)(std::string_view), std::size_t rozmiar,
                                  const std::function<void(TNazwaWpisu)>& podfolder = {}) {
    TOdczytRekordow<R> w;
    PrzejrzyjPlikiRekordow(
        folder, rozmiar,
        [&](const auto& p, int numer, auto bajty) {
            if (auto r = bajty ? zBajtow(*bajty) : std::nullopt)
                w.rekordy.push_back({numer, p, std::move(*r)});
            else
                w.pominiete.push_back(p);
        },
        podfolder);
    return w;
}

// The numbers of the records read (-1 for a *.dat of another name).
template <class R> std::vector<int> NumeryRekordow(const TOdczytRekordow<R>& odczyt) {
    std::vector<int> n;
    for (const auto& p : odczyt.rekordy)
        n.push_back(p.numer);
    return n;
}

using TPlikRekordu = TPlikZRekordem<TRekordPoj>;
using TOdczytBiblioteki = TOdczytRekordow<TRekordPoj>;

// Held while mods are added or deleted (numbers are taken, mods renumbered), so that two running
// copies of the program never take one number or move a mod under each other: the second refuses
// with a clear message. The lock file is .wozownia.lock in the library folder.
TBlokada BlokadaBiblioteki(const std::filesystem::path& biblioteka, const std::string& operacja);
// The same lock for a clean-up that may wait for another time: nothing while another running copy
// holds it (that copy is adding or deleting, so what looks left over is its work in progress).
// Throws Blad as BlokadaBiblioteki when the lock file cannot be made.
std::optional<TBlokada> ProbujBlokadeBiblioteki(const std::filesystem::path& biblioteka,
                                                const std::string& operacja);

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
    std::filesystem::path rozpakowane; // the program's own unpacked archive the files come from (KopiujPlik)
};

// Where a new mod of either kind was put: its number, its record file, what could only be reported.
struct TDodanyRekord {
    int numer = 0;
    std::filesystem::path plikRekordu;
    std::vector<std::string> nieskopiowane; // UTF-8 messages of copies that failed
    std::filesystem::path odlozony;         // where an unlisted file of the same number was moved
};
template <class R> struct TWynikDodaniaRekordu : TDodanyRekord { R rekord; };
using TWynikDodania = TWynikDodaniaRekordu<TRekordPoj>;

// Copies a new vehicle mod's files into `folder` (which has its "Inne" subfolder) under the names the
// library uses, and sets the record's file flags and screenshot count from them. A copy that fails is
// added to `nieskopiowane` and the rest go on.
void KopiujPlikiPojazdu(const TNowyPojazd& nowy, const std::filesystem::path& folder, TRekordPoj& rekord,
                        std::vector<std::string>& nieskopiowane);

// Creates record `numer` with its folder and copies (DodajRekord). Refuses a number past 999 before
// anything is written. A copy that fails is reported and the record is still written.
TWynikDodania UtworzPojazd(const std::filesystem::path& biblioteka, int numer, const TNowyPojazd& nowy);
// UtworzPojazd of number N+1 (N = records in the list).
TWynikDodania UtworzRekordPoj(const std::filesystem::path& biblioteka, int liczbaRekordow,
                              const TNowyPojazd& nowy);

// "what: path (reason)" for a step on the library's record files that failed.
std::string Komunikat(const std::string& co, const std::filesystem::path& p, const std::error_code& ec);

// Copies one file of a mod into the library. Only a plain file is copied: a link, pipe or device is
// refused unopened. On failure a part-written copy is removed and the message added to problemy.
// A file inside `rozpakowane` (the program's own unpacked copy of an archive, removed after the add)
// is given a second name in the library instead where the disk allows: its bytes are then written
// once, and removing the unpacked copy frees nothing the disk must write back. A file anywhere else
// (the user's own folder) is always copied, so a later change to it never reaches the library.
bool KopiujPlik(const std::filesystem::path& zrodlo, const std::filesystem::path& cel,
                std::vector<std::string>& problemy, const std::filesystem::path& rozpakowane = {});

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
    std::function<std::vector<int>()> numery; // the numbers of the valid records on disk
    std::string nieRekord;                    // why a file under the number is refused
    std::string dodawanie; // the operation adding a mod of the kind ("Nie można dodać …")
    std::string pelna;     // why a 1000th mod of the kind is refused
    // Called after each step of a deletion with the step's number: tests throw from it to cut a
    // run short there, as a kill would.
    std::function<void(int krok)> poKroku;
};

// A kind's record file of a number in its folder (NNN.dat, found in any letter case).
std::filesystem::path PlikRekordu(const std::filesystem::path& folderPlikow, int numer);

// A kind of the library built from its folder (FolderPlikow) and byte layout (R from bytes, R to
// bytes, the size): the folders, files and record functions; the caller adds the subfolders and the
// messages.
template <class R>
TRodzajRekordow RodzajRekordow(const std::filesystem::path& biblioteka, TRodzajModow rodzajModow,
                               std::optional<R> (*zBajtow)(std::string_view), std::string (*bajty)(const R&),
                               std::size_t rozmiar) {
    const std::filesystem::path folderPlikow = FolderPlikow(biblioteka, rodzajModow);
    TRodzajRekordow rodzaj;
    rodzaj.folderPlikow = folderPlikow;
    rodzaj.folder = [folderPlikow](std::string_view f) { return ZnajdzSciezke(folderPlikow, f); };
    rodzaj.plik = [folderPlikow](int n) { return PlikRekordu(folderPlikow, n); };
    rodzaj.numery = [=] { return NumeryRekordow(WczytajRekordy<R>(folderPlikow, zBajtow, rozmiar)); };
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
    return rodzaj;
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

// The number a new mod of the kind gets: N+1 (N mods listed), or the lowest free number when a valid
// record already holds N+1 (a gap lower down), so no mod is ever overwritten. Throws Blad for a 1000th.
int NumerNowegoRekordu(const TRodzajRekordow& rodzaj, int liczbaRekordow);
// Throws Blad (the kind's "pelna") when numer is past the last a library can hold.
void WymagajMiejsca(const TRodzajRekordow& rodzaj, int numer);

// What adding differs in between the kinds: the new mod's number and folder, how its files are copied
// into a folder (made with the kind's subfolders; messages of copies only reported go to uwagi; a
// Blad thrown refuses the add) and the record's bytes once they are there.
struct TNowyRekord {
    int numer = 0;
    std::string FolderModu;
    std::function<void(const std::filesystem::path& folder, std::vector<std::string>& uwagi)> kopiuj;
    std::function<std::string()> bajty;
};

// Adds a mod of the kind. Its files are copied into a folder of a name no mod can have
// (kPrefiksDodawanego), made durable, and the folder renamed into place only once the record is
// written: a run killed or failing halfway leaves no mod folder without its record, and no record
// whose files are not on disk. A step before the record that fails throws Blad and nothing of the mod
// stays. When only the final rename fails, Blad is thrown with the record written: the next start
// puts the folder in place. A file holding the number (no listed record) and a folder of the mod's
// name are moved aside, never overwritten; anything else of that name refuses the add.
TDodanyRekord DodajRekord(const TRodzajRekordow& rodzaj, const TNowyRekord& nowy);

// Throws Blad in `operacja` when record `numer` (its file `plik`) has a FolderModu that is no plain
// folder name of its own number: such a record is never written through.
void WymagajFolderuNumeru(const std::string& operacja, const std::filesystem::path& plik,
                          const std::string& folderModu, int numer);

// The vehicle mods as deleting and renumbering see them.
TRodzajRekordow RodzajPojazdow(const std::filesystem::path& biblioteka);

// Deletes record `numer` with its folder, then moves the highest-numbered record (found on disk)
// into the freed number, its folder renamed to match.
TWynikUsuniecia UsunPojazd(const std::filesystem::path& biblioteka, int numer);

} // namespace woz
