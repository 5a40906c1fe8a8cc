#pragma once
// A file opened for one operation with nobody else writing it: on Windows opened without sharing,
// on Linux with an exclusive advisory lock held until it is closed (for a second copy of this
// program) and, before anything is written, a look for any other process holding it open (the game
// under Wine or Proton, which the lock cannot see). An archive in use gives a clear "in use" error.
#include "common/Blad.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace woz {

// The "Plik jest używany" error every refusal of a file in use gives.
Blad BladPlikUzywany(const std::filesystem::path& sciezka);

// Whether a process other than this one has the file open; false for a file that does not exist.
// Linux: a file nobody holds is told at once by a lease, else /proc/*/fd is walked, skipping the
// processes it may not look into. Windows: whether an open without sharing is refused as a sharing
// or lock violation (an open of this process's own counts there too).
bool OtwartyPrzezInnyProces(const std::filesystem::path& sciezka);
// Throws BladPlikUzywany when OtwartyPrzezInnyProces. The atomic save calls it on its target just
// before the replace, so every whole-file save refuses a file in use; a run that rewrites several
// files calls it on each first, so that it is refused before its first write, not halfway.
void WymagajNieuzywanego(const std::filesystem::path& sciezka);

class TPlikWylaczny {
  public:
    enum class Tryb {
        Odczyt,
        OdczytZapis,
        // Read now and replaced by a new file while still held (a rebuild); on Windows others may
        // still not open it, but it can be replaced. The caller looks for other processes holding
        // it (OtwartyPrzezInnyProces) before replacing it.
        OdczytDoZastapienia,
    };
    // Throws Blad when the file cannot be opened or is in use.
    TPlikWylaczny(const std::filesystem::path& sciezka, Tryb tryb);
    ~TPlikWylaczny();
    TPlikWylaczny(const TPlikWylaczny&) = delete;
    TPlikWylaczny& operator=(const TPlikWylaczny&) = delete;

    std::uint64_t Rozmiar() const;
    // Whether a process other than this one has the file open (the game under Wine or Proton, which
    // the lock cannot see), as the function of that name; on Linux a file nobody else holds is told
    // at once, without walking /proc. On Windows false, since the file is held without sharing.
    bool OtwartyPrzezInnyProces() const;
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
    friend class TPlikZastepczy;
    std::filesystem::path sciezka_;
    std::unique_ptr<Impl> impl_;
};

// One piece of TPlikZastepczy::KopiujKawalkiZ: dlugosc bytes at zrodlo of the source.
struct TKawalekKopii {
    std::uint64_t zrodlo;
    std::uint64_t dlugosc;
};

// A new file written beside a target to take its place whole (a rebuilt archive), named like the
// atomic save's temporary files (carrying this process's id). Removed when destroyed before it has
// replaced the target.
class TPlikZastepczy {
  public:
    explicit TPlikZastepczy(const std::filesystem::path& cel);
    ~TPlikZastepczy();
    TPlikZastepczy(const TPlikZastepczy&) = delete;
    TPlikZastepczy& operator=(const TPlikZastepczy&) = delete;

    void Pisz(std::uint64_t off, const void* dane, std::size_t n);
    // Copies n bytes at offZrodla of zrodlo to offCelu inside the kernel (Linux copy_file_range).
    // Bytes past the source's end arrive as zeros. Returns false, having written nothing, where the
    // system offers no such copy for these files; the caller then copies through a buffer.
    bool KopiujZ(const TPlikWylaczny& zrodlo, std::uint64_t offZrodla, std::uint64_t offCelu,
                 std::uint64_t n);
    // Copies the pieces one after another to the copy from offCelu on, inside the kernel through a pipe
    // (Linux splice): the bytes are copied once, never through the program, and a piece costs one call
    // however small it is (a shuffled archive's small entries). Bytes past the source's end arrive as
    // zeros. Returns false, having written nothing, where the system offers no such copy for these files;
    // the caller then copies through a buffer. Each lane (tor < kTorowKopii) has a pipe of its own:
    // calls on different lanes may run at once on different threads (to different ranges of the copy),
    // one lane is used by one thread at a time. Only a lane's first call, before any lane has copied,
    // may turn out unsupported.
    static constexpr std::size_t kTorowKopii = 2;
    bool KopiujKawalkiZ(const TPlikWylaczny& zrodlo, std::span<const TKawalekKopii> kawalki,
                        std::uint64_t offCelu, std::size_t tor = 0);
    // Starts writing these bytes out to the disk without waiting, so that the flush at the end finds
    // less to do (Linux; elsewhere nothing).
    void ZacznijZapis(std::uint64_t off, std::uint64_t n);
    // Flushes the written data to the disk.
    void Synchronizuj();
    // Flushes this file, then puts it in the target's place while the target stays held open in `trzymany`
    // (Tryb OdczytDoZastapienia), so nobody can change the target in between; the folder is flushed. Returns
    // false, having changed nothing, where the system cannot replace a file held open (Windows without POSIX
    // rename semantics).
    bool ZastapTrzymany(TPlikWylaczny& trzymany);
    // Flushes this file, then puts it in the target's place, the target (not held by anyone) moving to
    // `stary`.
    void ZastapZachowujac(const std::filesystem::path& stary);
    const std::filesystem::path& Tymczasowy() const { return tymczasowy_; }

    struct Impl;

  private:
    std::filesystem::path cel_;
    std::filesystem::path tymczasowy_;
    std::unique_ptr<Impl> impl_;
    bool zastapil_ = false;
};

} // namespace woz
