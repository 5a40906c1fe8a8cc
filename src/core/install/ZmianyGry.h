#pragma once
// Single changes to the game made outside a run: trying a vehicle's entry (the editor's "T" button,
// wozownia-cli testuj-wpis) and rebuilding an archive. Each is refused while the journal of an
// interrupted run is pending: undoing that run later would put its own old lines and entry offsets
// back over what these wrote.
#include "core/img/Przebudowa.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace woz {

class TMagazynDanych;

// ZapiszWpisWGrze into the game folder gra, after WymagajBrakuPrzebiegu (Blad, nothing written, while
// a journal is pending).
std::string TestujWpisWGrze(const std::filesystem::path& gra, std::string_view plik, std::string_view nazwa,
                            std::string_view wpis, const TMagazynDanych& magazyn);

// PrzebudujArchiwum of an archive of the game folder gra, after WymagajBrakuPrzebiegu.
TWynikPrzebudowy PrzebudujArchiwumGry(const std::filesystem::path& gra, const std::filesystem::path& archiwum,
                                      const TFunkcjaPostepu& postep = {},
                                      const std::atomic<bool>* przerwij = nullptr);

} // namespace woz
