#pragma once
// A game made in a temporary folder from the shipped stock data files, with a library beside it:
// data/ holds the four stock files; models/gta3.img an entry for every stock vehicle's model and
// texture names, each with recognisable data; player.img, gta_int.img and cutscene.img a few entries.
#include "core/gamedata/Magazyn.h"
#include "core/library/RekordPoj.h"
#include "support/Pomoc.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace woz::test {

inline constexpr std::array<const char*, 4> kPlikiDanych = {"vehicles.ide", "handling.cfg", "carcols.dat",
                                                            "carmods.dat"};

// The stock-entry store built with the program, read once.
const TMagazynDanych& MagazynStock();

// The data the stock gta3.img holds for an entry: its name, then filler, 1 to 3 sectors.
std::string DaneStockWpisu(std::string_view nazwa);

// A vehicle mod to put into the library; an empty file or entry is one the mod does not bring.
struct TModTestowy {
    std::string nazwa = "Landstal GT"; // UTF-8; stored in the code page
    std::string pojazd = "LANDSTAL";
    std::string dff = "model modu", txd = "tekstury modu";
    std::string ide, handl, carcols, carmods;
};
// A mod of landstal bringing all four entries, each differing from the stock line.
TModTestowy ModLandstala(std::string nazwa = "Landstal GT", std::string dff = "model modu",
                         std::string txd = "tekstury modu");

class GraTestowa {
  public:
    GraTestowa();

    const std::filesystem::path& Gra() const { return gra_; }
    const std::filesystem::path& Biblioteka() const { return biblioteka_; }
    std::filesystem::path Gta3() const { return gra_ / "models" / "gta3.img"; }
    std::filesystem::path Kopie() const { return gra_ / "wozo_backup"; }

    // The game's data\<plik> as bytes, and all four.
    std::string Dane(const std::string& plik) const;
    std::map<std::string, std::string> PlikiDanych() const;
    // The data of the first entry of that name in models/<archiwum> (whole sectors).
    std::string WpisArchiwum(std::string_view nazwa, const std::string& archiwum = "gta3.img") const;
    // The backup copies: the backup folder's file names but the two history files and the lock.
    std::vector<std::string> PlikiKopii() const;

    // Adds the mod to the library through UtworzRekordPoj; returns its stored record.
    TRekordPoj DodajMod(const TModTestowy& mod);

  private:
    TymczasowyFolder folder_;
    std::filesystem::path gra_, biblioteka_;
    int liczbaModow_ = 0;
};

} // namespace woz::test
