#pragma once
// Where the program keeps its library (Pliki/, PlikiInne/) and finds what it ships (dane/, Pomoc/).
// A portable copy keeps everything beside its executable. An installed copy (the executable in
// PREFIX/bin, what it ships in PREFIX/share/wozownia) reads dane/ and Pomoc/ from there and keeps the
// library in $XDG_DATA_HOME/wozownia (~/.local/share/wozownia by default), as it does when the
// executable's folder cannot be written.
#include <filesystem>
#include <string>

namespace woz {

struct TFolderyProgramu {
    std::filesystem::path biblioteka; // Pliki/ and PlikiInne/ lie in it
    std::filesystem::path dane;       // the stock-entry store
    std::filesystem::path pomoc;      // the help pages
};

// What the choice depends on, so that it can be tested without touching the environment.
struct TWarunkiFolderow {
    std::filesystem::path katalogProgramu;
    bool zapisywalny = true; // whether the executable's folder can be written
    std::string xdgDataHome; // $XDG_DATA_HOME (UTF-8), empty when unset
    std::string home;        // $HOME (UTF-8), empty when unset
};

// The folders for these conditions; looks only at whether dane/ exists beside the executable or in
// ../share/wozownia. An empty executable folder gives empty folders.
TFolderyProgramu WybierzFoldery(const TWarunkiFolderow& w);

// The folders of the running program: the executable's folder given, the rest read from the
// system. On Windows everything lies beside the executable.
TFolderyProgramu FolderyProgramu(const std::filesystem::path& katalogProgramu);

} // namespace woz
