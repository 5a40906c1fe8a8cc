#pragma once
// Shared test fixtures: a temporary folder, files made in code, a CLI runner.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz::test {

// A fresh folder removed at the end of the test.
class TymczasowyFolder {
  public:
    TymczasowyFolder();
    ~TymczasowyFolder();
    const std::filesystem::path& operator()() const { return sciezka_; }
    std::filesystem::path operator/(const std::string& utf8) const;

  private:
    std::filesystem::path sciezka_;
};

std::filesystem::path U8(const std::string& utf8);
void ZapiszPlik(const std::filesystem::path& p, const std::string& dane);
std::string CzytajCalyPlik(const std::filesystem::path& p);
// Text as a file stores it in UTF-16 (little- or big-endian) with its byte order mark.
std::string Utf16(std::u16string_view t, bool le);
std::filesystem::path KatalogStock(); // the game's stock data files shipped with the sources
std::filesystem::path KatalogDane();  // the stock-entry store built beside the executables

#ifndef _WIN32
// An environment variable set for as long as this lives (programs started meanwhile see it), then
// as it was before, or unset again.
class TZmiennaSrodowiska {
  public:
    TZmiennaSrodowiska(const char* nazwa, const std::string& wartosc);
    ~TZmiennaSrodowiska();
    TZmiennaSrodowiska(const TZmiennaSrodowiska&) = delete;
    TZmiennaSrodowiska& operator=(const TZmiennaSrodowiska&) = delete;

  private:
    const char* nazwa_;
    std::optional<std::string> dawna_;
};
#endif

struct TWynikCli {
    int kod = 0;
    std::string out, err;
};
TWynikCli UruchomCli(const std::vector<std::string>& args, const std::filesystem::path& katalogProgramu = {});

} // namespace woz::test
