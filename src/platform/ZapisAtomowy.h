#pragma once
// Whole-file rewrites that a crash cannot leave half-done: the data goes to a temporary file in the
// target's folder, is flushed to disk and renamed over the target (POSIX rename and a sync of the
// folder; on Windows MoveFileExW with replace and write-through).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace woz {

void ZapiszAtomowo(const std::filesystem::path& cel, std::string_view dane);

// Whether a file name is one this save gives its temporary files: ".NAME.tmpXXXXXX" (six letters or
// digits, POSIX) or ".NAME.tmpPID_N" (Windows), whichever build made it. Leftovers of a killed save
// are recognised by this and nothing else.
bool NazwaPlikuTymczasowego(std::string_view nazwa);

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
    // Flushes, closes and renames over the target. Throws Blad on failure (the target stays).
    void Zatwierdz();
    const std::filesystem::path& Tymczasowy() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace woz
