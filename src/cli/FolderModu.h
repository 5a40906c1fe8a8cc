#pragma once
// A command's FOLDER argument: a mod's folder, or a downloaded .zip, .7z or .rar unpacked into a
// temporary folder that goes away with the returned object.
#include "cli/Cli.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/Biblioteka.h"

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

} // namespace woz::cli
