/*
 * Reads and writes fixed-width text fields and little-endian integers and doubles at byte offsets
 * of a record held in a std::string. Readers treat bytes past the end as zero, and writers first
 * grow the buffer with zero bytes so the field fits.
 */
#include "common/Pola.h"

#include <bit>
#include <cstring>

namespace woz {

std::string CzytajPole(std::string_view bufor, std::size_t off, std::size_t szer) {
    // An offset at or past the end gives an empty text, because substr throws when the offset is
    // past the end.
    if (off >= bufor.size()) return {};
    std::string_view pole = bufor.substr(off, szer);
    auto zero = pole.find('\0');
    return std::string(zero == std::string_view::npos ? pole : pole.substr(0, zero));
}

void ZapiszPole(std::string& bufor, std::size_t off, std::size_t szer, std::string_view tekst) {
    // The buffer grows before the memset so both writes stay inside it. The zero fill means a
    // shorter text leaves no bytes of the old one behind.
    if (bufor.size() < off + szer) bufor.resize(off + szer, '\0');
    std::memset(bufor.data() + off, 0, szer);
    std::memcpy(bufor.data() + off, tekst.data(), std::min(szer, tekst.size()));
}

namespace {
std::uint64_t CzytajLE(std::string_view b, std::size_t off, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(off + i < b.size() ? b[off + i] : 0);
    return v;
}
void ZapiszLE(std::string& b, std::size_t off, int n, std::uint64_t v) {
    if (b.size() < off + n) b.resize(off + n, '\0');
    for (int i = 0; i < n; ++i, v >>= 8)
        b[off + i] = static_cast<char>(v & 0xFF);
}
} // namespace

std::uint16_t CzytajU16(std::string_view b, std::size_t off) {
    return static_cast<std::uint16_t>(CzytajLE(b, off, 2));
}
std::uint32_t CzytajU32(std::string_view b, std::size_t off) {
    return static_cast<std::uint32_t>(CzytajLE(b, off, 4));
}
std::int32_t CzytajI32(std::string_view b, std::size_t off) {
    // The 32-bit pattern converts as two's complement, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(CzytajU32(b, off));
}
double CzytajDouble(std::string_view b, std::size_t off) {
    return std::bit_cast<double>(CzytajLE(b, off, 8));
}
void ZapiszU16(std::string& b, std::size_t off, std::uint16_t v) {
    ZapiszLE(b, off, 2, v);
}
void ZapiszU32(std::string& b, std::size_t off, std::uint32_t v) {
    ZapiszLE(b, off, 4, v);
}
void ZapiszI32(std::string& b, std::size_t off, std::int32_t v) {
    ZapiszLE(b, off, 4, static_cast<std::uint32_t>(v));
}
void ZapiszDouble(std::string& b, std::size_t off, double v) {
    ZapiszLE(b, off, 8, std::bit_cast<std::uint64_t>(v));
}

} // namespace woz
