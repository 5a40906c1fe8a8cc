#pragma once
// A command's FOLDER argument: a mod's folder, or a downloaded .zip, .7z or .rar unpacked into a
// temporary folder that goes away with the returned object.
#include "cli/Cli.h"
#include "common/Kodowanie.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/Biblioteka.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace woz::cli {

// Throws Blad (Polish) when the argument is neither a folder nor an archive that can be unpacked.
// Entries left out of the archive are reported on k.err as warnings. Unpacked folders that killed
// runs left in the temporary folder are removed first.
std::unique_ptr<TZrodloModu> OtworzFolderModu(TKontekst& k, const std::string& argument);

// The links, pipes and devices a mod folder's search passed over, as warnings on k.err.
void ZglosPominieteZFolderu(TKontekst& k, const std::vector<TPominietyWpis>& pominiete);

// What an add of either kind of mod reports: copies that failed and a file set aside as warnings on
// k.err, the new number on k.out.
void ZglosDodanie(TKontekst& k, const TDodanyRekord& w);

// An add of either kind of mod from a command's FOLDER (a.slowa[0]): the folder read by `wczytaj`,
// what its search passed over reported, the name given with --nazwa (UTF-8) set in `nazwa`, the mod
// added by `dodaj` while an unpacked archive is still there, and the add reported. Returns the exit code.
template <class D>
int DodajZFolderu(TKontekst& k, const TArgumenty& a, D (*wczytaj)(const std::filesystem::path&),
                  std::string D::*nazwa, const std::function<TDodanyRekord(D&)>& dodaj) {
    const auto zrodlo = OtworzFolderModu(k, a.slowa[0]);
    D dane = wczytaj(zrodlo->Folder());
    dane.rozpakowane = zrodlo->Tymczasowy(); // removed after the add: its files need no copy of their own
    ZglosPominieteZFolderu(k, dane.pominiete);
    if (const auto n = a.Opcja("--nazwa")) dane.*nazwa = Cp1250ZUtf8(*n);
    ZglosDodanie(k, dodaj(dane));
    return 0;
}

} // namespace woz::cli
