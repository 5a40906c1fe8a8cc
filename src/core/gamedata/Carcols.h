#pragma once
// carcols.dat: the palette of its "col" section and the vehicles' colour pairs of its "car" section.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

struct TKolorPoj {
    std::string Nazwa;       // the label: number, space, name
    std::uint32_t Kolor = 0; // 0x00BBGGRR
    std::uint8_t Niebieski = 0, Zielony = 0, Czerwony = 0;
    std::int32_t PozycjaPalety = 0; // the cell in the editor's grid; 0 until it has one
};

struct TPaleta {
    std::vector<TKolorPoj> Kolory; // in file order
    int KoniecPalety = -1;         // the line index where a new colour goes
};

// The palette of the lines of a carcols.dat.
TPaleta PaletaZLinii(const std::vector<std::string>& linie);
// The palette of the game's data\carcols.dat; throws Blad when the file cannot be read.
TPaleta WczytajPalete(const std::filesystem::path& gra);
// The colour whose label's number is numer (the label's text before its first space); nullptr when
// no label has that number.
const TKolorPoj* KolorNumeru(const TPaleta& paleta, std::string_view numer);
// Whether a name may label a new palette colour: not empty, no line break (it would split the
// palette line) and no "#" (the reader takes the label from after the first one).
bool PoprawnaNazwaKoloru(std::string_view nazwa);
// Appends a colour to the palette and to the "col" section of the game's carcols.dat (before its
// "end", or after the section's last colour when it has none). Returns the new colour. Throws Blad,
// and changes neither, when the file cannot be read or written or has no "col" line, or when the name is not
// PoprawnaNazwaKoloru.
const TKolorPoj& DopiszKolor(const std::filesystem::path& gra, TPaleta& paleta, std::string_view nazwa,
                             std::uint8_t czerwony, std::uint8_t zielony, std::uint8_t niebieski);

// The colour pairs of an entry, each as "34,14". The vehicle name in front is dropped.
std::vector<std::string> ParyKolorow(std::string_view wpis);
// The name followed by ", " and each pair.
std::string ZlaczCarcols(std::string_view nazwa, const std::vector<std::string>& pary);

// The line a missing vehicle's entry is inserted before: the "end" of the "car" section; -1 when none.
int MiejsceNowegoWpisuCarcols(const std::vector<std::string>& linie);

// Install as: the entry's vehicle name becomes nowa.
std::string PrzepiszCarcols(std::string_view stara, std::string_view nowa, std::string_view wpis);

} // namespace woz
