#pragma once
// Small rules shared by the four data-file formats: blanks, comment lines, a line's first field,
// the "end" of a section. Lines are Windows-1250 bytes and are never converted.
#include <string>
#include <string_view>
#include <vector>

namespace woz {

// The longest entry the program writes into a game file or takes from its store: the width of an
// entry field of a vehicle mod record.
inline constexpr std::size_t kMaksDlugoscWpisu = 256;

// Without the spaces and tabs at both ends.
std::string_view PrzytnijBiale(std::string_view s);
// A line whose first character other than a space or a tab is znak.
bool LiniaKomentarza(std::string_view linia, char znak);
// The text before the first comma (all of the line when it has none), trimmed.
std::string_view PierwszePole(std::string_view linia);

// Index of the first line "end" after the first line naglowek (both compared without the blanks
// around them), or -1 when there is no such section or it is not closed.
int KoniecSekcji(const std::vector<std::string>& linie, std::string_view naglowek);

// Install-as for carcols.dat and carmods.dat entries, whose first field names the vehicle: a first
// field equal to stara (ignoring case) becomes nowa in lower case; otherwise the first occurrence of
// stara in lower case is replaced by nowa in lower case. Every other byte stays as it was.
std::string PrzepiszNazwePojazdu(std::string_view stara, std::string_view nowa, std::string_view wpis);

} // namespace woz
