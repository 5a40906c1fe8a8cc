/*
 * Builds the single error type's message from its three parts and turns paths into UTF-8 text for
 * messages.
 */
#include "common/Blad.h"

namespace woz {

namespace {
// For example, ("Nie można otworzyć pliku", "a.txt", "Plik nie istnieje.") gives "Nie można
// otworzyć pliku: a.txt\nPlik nie istnieje."; an empty path or reason leaves its part out.
std::string Zloz(const std::string& operacja, const std::filesystem::path& sciezka,
                 const std::string& powod) {
    std::string tekst = operacja;
    if (!sciezka.empty()) tekst += ": " + SciezkaTekst(sciezka);
    if (!powod.empty()) tekst += "\n" + powod;
    return tekst;
}
} // namespace

Blad::Blad(std::string operacja, std::filesystem::path sciezka, std::string powod)
    : std::runtime_error(Zloz(operacja, sciezka, powod)), operacja_(std::move(operacja)),
      sciezka_(std::move(sciezka)), powod_(std::move(powod)) {}

Blad BladSystemu(std::string operacja, const std::filesystem::path& sciezka, std::error_code kod) {
    return Blad(std::move(operacja), sciezka, kod.message());
}

std::string SciezkaTekst(const std::filesystem::path& sciezka) {
    // In C++20 u8string yields char8_t, so its bytes are copied into a plain string.
    auto u8 = sciezka.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace woz
