#pragma once
// The one error type of the program: what was being done, on which file, and why.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace woz {

class Blad : public std::runtime_error {
  public:
    // operacja and powod are UTF-8 texts for people (Polish).
    Blad(std::string operacja, std::filesystem::path sciezka, std::string powod);

    const std::string& Operacja() const { return operacja_; }
    const std::filesystem::path& Sciezka() const { return sciezka_; }
    const std::string& Powod() const { return powod_; }

  private:
    std::string operacja_;
    std::filesystem::path sciezka_;
    std::string powod_;
};

// An error reported by the operating system, with its reason text.
Blad BladSystemu(std::string operacja, const std::filesystem::path& sciezka, std::error_code kod);

// The path as UTF-8 text for messages.
std::string SciezkaTekst(const std::filesystem::path& sciezka);

} // namespace woz
