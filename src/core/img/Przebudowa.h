#pragma once
// Rebuilding an archive: a compact copy with every entry's data packed in directory order right
// after the directory, put in the archive's place only once it is complete and on disk.
#include "core/img/Postep.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace woz {

// The copy buffer where data is copied through the program (Windows, or where the system refuses
// a copy inside the kernel); the rebuild's memory stays near twice this (the directory's blocks) for
// an archive of any size.
inline constexpr std::size_t kBuforPrzebudowy = std::size_t{4} << 20;

struct TWynikPrzebudowy {
    bool przerwano = false; // cancelled: the archive is unchanged
    std::int32_t liczbaWpisow = 0;
    std::uint64_t rozmiarPrzed = 0;
    std::uint64_t rozmiarPo = 0;
    std::chrono::milliseconds czas{0};
    // The replaced archive, still open (POSIX): the system frees its disk space when the last
    // holder lets go, which takes a while for a large archive, so a window drops this off its
    // interface thread once the result is shown. Empty where the archive was let go already.
    std::shared_ptr<void> stareArchiwum;
};

enum class TKopiaDanych {
    // Inside the kernel where the system offers it (Linux copy_file_range), else buffered; a group
    // of small entries goes through the buffer all the same (a kernel copy each would cost more).
    Jadro,
    Bufor, // always through the program's buffer
};

// Rebuilds the archive at sciezka. The header, the entry count, the directory's order, every name
// and every size stay; only the offsets change (and a size kept in the size field's second half
// moves to its first). The copy goes to a temporary file in the same folder, is flushed, and is
// renamed over the archive; until then the archive is untouched, and it stays held until it has
// been replaced, so no change made meanwhile by anyone else can be lost. Entries are copied in
// groups bounded by bytes and by count; within a group in position order, neighbours in both
// orders in one copy, so an archive whose data is mostly in order is read sequentially. Where there are
// two processors, a second thread copies every other group of small pieces.
// The callback is called for each entry copied (etap Przebudowa, zrobione of razem entries).
// After the last entry's call only the flush to disk and the rename remain (a window may show them as
// a phase of their own). Setting *przerwij (from the callback or another thread) stops the rebuild,
// leaving the archive as it was, at any moment until the flushed copy replaces the archive. Throws Blad,
// leaving the archive byte for byte as it was, for a file without "VER2", a damaged archive, one of 2 GiB or
// more or whose copy would be, too little disk space, or an error while copying.
TWynikPrzebudowy PrzebudujArchiwum(const std::filesystem::path& sciezka, const TFunkcjaPostepu& postep = {},
                                   const std::atomic<bool>* przerwij = nullptr,
                                   std::size_t bufor = kBuforPrzebudowy,
                                   TKopiaDanych kopia = TKopiaDanych::Jadro);

} // namespace woz
