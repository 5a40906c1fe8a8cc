#pragma once
// A file opened for one operation with nobody else writing it: on Windows opened without sharing,
// on Linux with an exclusive advisory lock held until it is closed. An archive the game (or another
// copy of the program) holds open gives a clear "in use" error.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace woz {

class TPlikWylaczny {
  public:
    enum class Tryb { Odczyt, OdczytZapis };
    // Throws Blad when the file cannot be opened or is in use.
    TPlikWylaczny(const std::filesystem::path& sciezka, Tryb tryb);
    ~TPlikWylaczny();
    TPlikWylaczny(const TPlikWylaczny&) = delete;
    TPlikWylaczny& operator=(const TPlikWylaczny&) = delete;

    std::uint64_t Rozmiar() const;
    // Reads exactly n bytes at off; throws Blad when the file ends sooner.
    void Czytaj(std::uint64_t off, void* dane, std::size_t n) const;
    // Reads up to n bytes at off and returns how many were read.
    std::size_t CzytajDo(std::uint64_t off, void* dane, std::size_t n) const;
    void Pisz(std::uint64_t off, const void* dane, std::size_t n);
    // Flushes written data to the disk.
    void Synchronizuj();
    const std::filesystem::path& Sciezka() const { return sciezka_; }

    struct Impl;

  private:
    std::filesystem::path sciezka_;
    std::unique_ptr<Impl> impl_;
};

} // namespace woz
