#pragma once
// What an archive looks like inside: unused space, data out of directory order, entries pointing
// past the end, and whether a rebuild would help. Reads only; a damaged archive is described, not
// refused.
#include <cstdint>
#include <filesystem>
#include <string>

namespace woz {

struct TRaportArchiwum {
    std::uint64_t rozmiarPliku = 0;
    bool ver2 = false; // false: not an IMG version 2 archive; nothing else is filled
    std::int32_t liczbaWpisow = 0;
    // UTF-8: why every operation refuses this archive (damaged, 2 GiB or more); empty when usable.
    std::string usterka;
    std::uint64_t poczatekDanych = 0; // the first sector boundary after the directory
    // Bytes of the data area (from poczatekDanych to the end of the file) that no entry refers to.
    std::uint64_t martweMiejsce = 0;
    // Entries whose data does not end where the next entry's data begins: out of directory order or
    // followed by a gap. The game reads neighbouring entries in one read from the first one's
    // position, so such an entry can hand it the wrong bytes.
    std::int32_t wpisyNieWKolejnosci = 0;
    std::int32_t wpisyPozaPlikiem = 0; // entries whose data runs past the end of the file
    std::uint64_t rozmiarPoPrzebudowie = 0;
    bool przebudowaZalecana = false; // the archive is usable and a rebuild would remove gaps or disorder
};

// Throws Blad only when the file cannot be opened (missing, in use).
TRaportArchiwum RaportArchiwum(const std::filesystem::path& sciezka);

} // namespace woz
