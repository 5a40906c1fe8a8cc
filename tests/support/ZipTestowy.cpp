/*
 * Builds stored, uncompressed zip and RAR 4 archives in memory, using one bitwise CRC-32 and one
 * little-endian writer for both. The zip writer emits each local header with its data while
 * building the matching central directory entry in a second buffer, then appends that directory
 * and the end record that points at it. The RAR writer emits the marker, a main header, one file
 * header plus data per entry, and an end block, each header checksummed by blok.
 */
#include "support/ZipTestowy.h"

#include <cstdint>

namespace woz::test {

namespace {

// Reflected CRC-32 (polynomial 0xEDB88320, start all ones, final inversion), one bit at a time; 0u
// - (c & 1u) is all ones only when the low bit is set, so the polynomial is applied only then.
// "123456789" gives 0xCBF43926.
std::uint32_t Crc32(const std::string& d) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : d) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Low byte first: Dopisz(s, 0x04034b50, 4) appends 50 4B 03 04.
void Dopisz(std::string& s, std::uint32_t v, int bajty) {
    for (int i = 0; i < bajty; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string ZipRecznie(const std::vector<TWpisZip>& wpisy) {
    std::string out, katalog;
    for (const auto& w : wpisy) {
        // The local header's offset is taken before it is written, because the central directory
        // entry records it.
        const auto pozycja = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(w.dane), n = static_cast<std::uint32_t>(w.dane.size());
        // 0x800 is general-purpose bit 11, which marks the name as UTF-8.
        const std::uint32_t flagi = w.utf8 ? 0x800 : 0;
        Dopisz(out, 0x04034b50, 4);
        for (std::uint32_t v : {20u, flagi, 0u, 0u, 0u})
            Dopisz(out, v, 2);
        // The compressed and uncompressed sizes are both n because nothing is compressed.
        for (std::uint32_t v : {crc, n, n})
            Dopisz(out, v, 4);
        Dopisz(out, static_cast<std::uint32_t>(w.nazwa.size()), 2);
        Dopisz(out, 0, 2);
        out += w.nazwa + w.dane;
        Dopisz(katalog, 0x02014b50, 4);
        for (std::uint32_t v : {20u, 20u, flagi, 0u, 0u, 0u})
            Dopisz(katalog, v, 2);
        for (std::uint32_t v : {crc, n, n})
            Dopisz(katalog, v, 4);
        for (std::uint32_t v : {static_cast<std::uint32_t>(w.nazwa.size()), 0u, 0u, 0u, 0u})
            Dopisz(katalog, v, 2);
        Dopisz(katalog, 0, 4);
        Dopisz(katalog, pozycja, 4);
        katalog += w.nazwa;
    }
    // The central directory starts right after the last entry's data.
    const auto start = static_cast<std::uint32_t>(out.size());
    out += katalog;
    Dopisz(out, 0x06054b50, 4);
    for (std::uint32_t v :
         {0u, 0u, static_cast<std::uint32_t>(wpisy.size()), static_cast<std::uint32_t>(wpisy.size())})
        Dopisz(out, v, 2);
    Dopisz(out, static_cast<std::uint32_t>(katalog.size()), 4);
    Dopisz(out, start, 4);
    Dopisz(out, 0, 2);
    return out;
}

std::string RarRecznie(const std::vector<TWpisZip>& wpisy) {
    // Each header's CRC is the low half of the CRC-32 of the header after the CRC field.
    auto blok = [](const std::string& bezCrc) {
        std::string b;
        Dopisz(b, Crc32(bezCrc) & 0xFFFF, 2);
        return b + bezCrc;
    };
    std::string out = std::string("Rar!\x1A\x07\x00", 7);
    std::string glowny;
    // The main header is 13 bytes: CRC 2, type 1, flags 2, size 2, then 2 and 4 reserved.
    Dopisz(glowny, 0x73, 1);
    Dopisz(glowny, 0, 2);
    Dopisz(glowny, 13, 2);
    Dopisz(glowny, 0, 2);
    Dopisz(glowny, 0, 4);
    out += blok(glowny);
    for (const auto& w : wpisy) {
        std::string h;
        Dopisz(h, 0x74, 1);
        Dopisz(h, 0x8000, 2); // a block followed by data
        // 32 counts the fixed fields from the CRC through the attributes; the name follows them.
        Dopisz(h, static_cast<std::uint32_t>(32 + w.nazwa.size()), 2);
        Dopisz(h, static_cast<std::uint32_t>(w.dane.size()), 4); // packed
        Dopisz(h, static_cast<std::uint32_t>(w.dane.size()), 4); // unpacked
        Dopisz(h, 2, 1);                                         // made on Windows
        Dopisz(h, Crc32(w.dane), 4);
        Dopisz(h, 0x5A210000, 4); // 2025-01-01 as a DOS time
        Dopisz(h, 20, 1);         // version needed to unpack
        Dopisz(h, 0x30, 1);       // stored
        Dopisz(h, static_cast<std::uint32_t>(w.nazwa.size()), 2);
        Dopisz(h, 0x20, 4); // attributes: archive
        h += w.nazwa;
        out += blok(h) + w.dane;
    }
    std::string koniec;
    Dopisz(koniec, 0x7B, 1);
    Dopisz(koniec, 0x4000, 2);
    Dopisz(koniec, 7, 2);
    return out + blok(koniec);
}

} // namespace woz::test
