#pragma once
// Whole-file rewrites that a crash cannot leave half-done: the data goes to a temporary file in the
// target's folder, is flushed to disk and renamed over the target (POSIX rename and a sync of the
// folder; on Windows MoveFileExW with replace and write-through).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace woz {

// Throws as TZapisTymczasowy::Zatwierdz, the target left as it was.
void ZapiszAtomowo(const std::filesystem::path& cel, std::string_view dane);

// Several atomic saves made durable together. While one is active on this thread, each save still
// flushes its file's data and renames it at once (so the saves land in program order), but the sync
// of its folder waits for Utrwal(), which syncs every folder once: a run that saves a few files into
// one folder pays for one folder sync instead of one per file. Until Utrwal() returns, a power loss
// may undo some of those renames (never leaving half a file). Scopes nest; the innermost one collects.
// On Windows each rename is written through already, and Utrwal() has nothing left to do.
class TWspolneUtrwalenie {
  public:
    TWspolneUtrwalenie();
    // Not given Utrwal() (an error is on its way): syncs the folders all the same, failures ignored.
    ~TWspolneUtrwalenie();
    TWspolneUtrwalenie(const TWspolneUtrwalenie&) = delete;
    TWspolneUtrwalenie& operator=(const TWspolneUtrwalenie&) = delete;

    // Syncs each folder saved into, then ends the scope (later saves sync as usual). Throws Blad.
    void Utrwal();
    // The active scope of this thread, or none; a save registers its folder there.
    static TWspolneUtrwalenie* Aktywne();
    void DodajFolder(const std::filesystem::path& folder);

  private:
    void Zakoncz();
    std::vector<std::filesystem::path> foldery_;
    TWspolneUtrwalenie* poprzednie_ = nullptr;
    bool aktywne_ = true;
};

// Writes `dane` at `pozycja` of an existing file and cuts off whatever followed (a record appended
// to a journal, over a torn one a crash left), flushing the file's data first when `utrwal`.
// Throws Blad.
void ZapiszOdPozycji(const std::filesystem::path& plik, std::uint64_t pozycja, std::string_view dane,
                     bool utrwal);

// Whether a file name is one this save gives its temporary files: ".NAME.tmpPID_N" (the id of the
// process that made it and a number), or ".NAME.tmpXXXXXX" (six letters or digits) of older POSIX
// builds. Leftovers of a killed save are recognised by this and nothing else.
bool NazwaPlikuTymczasowego(std::string_view nazwa);
// The id of the process that made a temporary file of this name (".NAME.tmpPID_N"); nothing for an
// older build's ".NAME.tmpXXXXXX" and for any other name. A leftover whose owner still runs
// (ProcesIstnieje) is that copy's work in progress.
std::optional<std::uint32_t> WlascicielPlikuTymczasowego(std::string_view nazwa);
// Creates a temporary file beside `cel` named for this process: tries ".NAME.tmpPID_N" for rising N
// until `utworz` creates one (it returns false when that name exists, throws Blad for another
// failure). Returns the name made.
std::filesystem::path UtworzPlikTymczasowy(const std::filesystem::path& cel,
                                           const std::function<bool(const std::filesystem::path&)>& utworz);

// For large files written piece by piece (a rebuilt archive). Until Zatwierdz() the target is
// untouched; a TZapisTymczasowy destroyed without Zatwierdz() removes its temporary file.
class TZapisTymczasowy {
  public:
    explicit TZapisTymczasowy(const std::filesystem::path& cel);
    ~TZapisTymczasowy();
    TZapisTymczasowy(const TZapisTymczasowy&) = delete;
    TZapisTymczasowy& operator=(const TZapisTymczasowy&) = delete;

    void Pisz(const void* dane, std::size_t n);
    void Pisz(std::string_view dane) { Pisz(dane.data(), dane.size()); }
    // Flushes, closes and renames over the target. Throws Blad on failure (the target stays), and
    // BladPlikUzywany when another process holds the target open (the game under Wine, an editor).
    void Zatwierdz();
    const std::filesystem::path& Tymczasowy() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace woz
