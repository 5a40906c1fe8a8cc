#pragma once
// Fixed-width single-byte text fields and little-endian numbers inside binary records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace woz {

// Reads at most szer bytes from off and stops at the first zero byte.
std::string CzytajPole(std::string_view bufor, std::size_t off, std::size_t szer);
// Zero-fills the field, then copies at most szer bytes of tekst (a longer text is cut).
void ZapiszPole(std::string& bufor, std::size_t off, std::size_t szer, std::string_view tekst);

std::uint16_t CzytajU16(std::string_view bufor, std::size_t off);
std::uint32_t CzytajU32(std::string_view bufor, std::size_t off);
std::int32_t CzytajI32(std::string_view bufor, std::size_t off);
double CzytajDouble(std::string_view bufor, std::size_t off);
void ZapiszU16(std::string& bufor, std::size_t off, std::uint16_t v);
void ZapiszU32(std::string& bufor, std::size_t off, std::uint32_t v);
void ZapiszI32(std::string& bufor, std::size_t off, std::int32_t v);
void ZapiszDouble(std::string& bufor, std::size_t off, double v);

} // namespace woz
