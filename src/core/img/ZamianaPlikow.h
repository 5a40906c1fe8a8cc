#pragma once
// Replacing files inside the game's four archives (an other mod's installation, or putting its
// backups back): each file goes into the first chosen archive, in a fixed search order, whose
// directory holds its name; the replaced entry's data is backed up first.
#include "core/img/ArchiwumImg.h"
#include "core/img/Postep.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace woz {

inline constexpr int kLiczbaArchiwow = 4;
// Slot order, also the order of the history record's archive flags.
inline constexpr std::array<std::string_view, kLiczbaArchiwow> kArchiwaGry = {"gta3.img", "player.img",
                                                                              "gta_int.img", "cutscene.img"};
// Slots in the order they are searched: cutscene.img, gta_int.img, player.img, gta3.img.
inline constexpr std::array<int, kLiczbaArchiwow> kKolejnoscSzukania = {3, 2, 1, 0};

enum class TStanPliku {
    Czeka,         // not found yet (the waiting icon)
    Znaleziony,    // found in an archive, about to be written
    Zamieniony,    // written into its archive
    NieZnaleziony, // no chosen archive holds it
    Pominiety,     // found, but its stored name cannot name a backup file: left unchanged
};

// One item of the file list.
struct TPlikDoWstawienia {
    TPlikDoWstawienia() = default;
    TPlikDoWstawienia(std::string n, std::filesystem::path z) : nazwa(std::move(n)), zrodlo(std::move(z)) {}

    std::string nazwa;            // the name to find in an archive (Windows-1250)
    std::filesystem::path zrodlo; // the file whose whole content is written
    bool zaznaczony = true;
    TStanPliku stan = TStanPliku::Czeka;
    std::string archiwum; // where it was found ("gta3.img"), once found
};

// One archive's range of found files during a run.
struct TStartStopTab {
    std::string archiwum; // "gta3.img", ...; empty when that archive is not chosen
    std::int32_t start = -1;
    std::int32_t stop = -1;
};

struct TPominietyPlik {
    std::string nazwa; // as stored in the archive (Windows-1250)
    std::string archiwum;
    std::string powod; // UTF-8
};

struct TWynikZamiany {
    std::array<TStartStopTab, kLiczbaArchiwow> sloty;
    std::vector<TPlikWImg> znalezione; // every file found, in the order found
    // For the history record: the replaced entries' names as stored, in the order found, and a flag
    // per archive (slot order) for each archive in which at least one file was replaced.
    std::vector<std::string> zamienione;
    std::array<bool, kLiczbaArchiwow> flagi{};
    std::vector<TPominietyPlik> pominiete;
    std::vector<std::string> bezVer2;  // chosen archives skipped for want of the "VER2" magic
    std::vector<std::string> problemy; // UTF-8: sources that could not be deleted after restoring
    std::int32_t kopie = 0;            // backups made
    std::uint64_t dopisaneBajty = 0;
    std::chrono::milliseconds czas{0};
};

// The slots of a run: slot i holds kArchiwaGry[i] when wybrane[i], else an empty name.
std::array<TStartStopTab, kLiczbaArchiwow> SlotyArchiwow(const std::array<bool, kLiczbaArchiwow>& wybrane);

// Walks the slot's archive (game folder/models/<archive>) and takes, for each entry, the first
// checked and still waiting item of that name (ignoring case): the item becomes Znaleziony, a
// TPlikWImg tagged with the item's index goes to znalezione, and the slot's range covers it.
// Stops as soon as pozostalo (the files still to find) reaches 0; does nothing when it is 0 or
// the slot is empty. Returns false when the archive was skipped for want of "VER2". Throws Blad
// for a missing, locked or damaged archive (nothing is written by a search).
bool SzukajWArchiwum(const std::filesystem::path& gra, TStartStopTab& slot,
                     std::vector<TPlikDoWstawienia>& pliki, std::vector<TPlikWImg>& znalezione,
                     int& pozostalo, const TFunkcjaPostepu& postep = {});

// Writes the slot's range of found files into its archive as one batch, first saving each entry's
// current data to wozo_backup/ under its stored name unless a backup of that name exists. An
// entry whose stored name is not a plain file name is left unchanged and reported. With
// usunZrodla (restoring) each source is deleted once its data is safely in the archive.
void WstawDoArchiwum(const std::filesystem::path& gra, const TStartStopTab& slot,
                     const std::vector<TPlikWImg>& znalezione, std::vector<TPlikDoWstawienia>& pliki,
                     bool usunZrodla, TWynikZamiany& wynik, const TFunkcjaPostepu& postep = {});

// A whole run: search the chosen archives (cutscene.img, gta_int.img, player.img, gta3.img), then
// write into them (gta3.img, player.img, gta_int.img, cutscene.img); items still waiting end as
// NieZnaleziony. Only checked items that are still waiting take part, so a second run over the
// same list finds nothing. On a Blad the items' states show what was already written.
TWynikZamiany ZamienPliki(const std::filesystem::path& gra, std::vector<TPlikDoWstawienia>& pliki,
                          const std::array<bool, kLiczbaArchiwow>& wybrane, bool usunZrodla,
                          const TFunkcjaPostepu& postep = {});

// The items that put an other mod's backups back: one per name whose backup file exists in
// wozo_backup/, its source being that backup. Names that cannot name a file are left out.
std::vector<TPlikDoWstawienia> PlikiDoPrzywrocenia(const std::filesystem::path& gra,
                                                   const std::vector<std::string>& nazwy);

} // namespace woz
