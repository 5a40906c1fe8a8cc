#pragma once
// The rules of the other-mods list: its three pictures, the installed-mods table, sorting. The
// window holds a vector of these items and draws them.
#include "core/library/InnyMod.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace woz {

struct TInfoZainstMod {
    std::string NazwaModu; // Windows-1250, as the history holds it
    bool Zainstalowany = false;
};
using TZainstalowaneMody = std::vector<TInfoZainstMod>;

struct TElementModu {
    int numer = -1;             // the record file's number
    std::filesystem::path plik; // the record file the item was read from
    TInnyMod rekord;
    int ikonaStanu = 0;  // 0 the green lamp, 1 the yellow one (installed)
    int ikonaOceny = -1; // 10 + rating; -1 when not rated
    int ikonaTypu = -1;  // 21 + type
};

// 1 when the first entry of that exact name (letter case counts) is installed, else 0.
int StanZainstalowania(const TZainstalowaneMody& tabela, std::string_view nazwa);

// StanZainstalowania's answers for a whole list, from one pass over the table. It copies what it
// needs; later changes to the table are not seen.
class TIndeksZainstModow {
  public:
    TIndeksZainstModow() = default;
    explicit TIndeksZainstModow(const TZainstalowaneMody& tabela);
    int Stan(std::string_view nazwa) const;

  private:
    std::unordered_map<std::string, bool> pierwsze; // each name's first entry
};

int IkonaOcenyModu(int ocena);
TElementModu ElementModu(int numer, TInnyMod r, const TIndeksZainstModow& zainst);

// Sets the lamp of the first item of that exact name and records the state in the table (state 1
// appends an entry, state 0 clears the first entry of the name). Returns the item's index or -1.
int UstawStanModu(std::vector<TElementModu>& lista, TZainstalowaneMody& tabela, int stan,
                  std::string_view nazwa);

// Sorts with the vehicle list's rule: keys 0..3 name, type, rating, installed; 4..7 reversed; ties
// by name.
void SortujMody(std::vector<TElementModu>& lista, int klucz);

} // namespace woz
