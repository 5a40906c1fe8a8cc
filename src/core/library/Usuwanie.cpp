/*
 * Runs the per-kind deletion finisher for vehicle mods, then for other mods, and gathers their
 * messages into one list.
 */
#include "core/library/Usuwanie.h"

#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"

namespace woz {

std::vector<std::string> DokonczUsuwanie(const std::filesystem::path& biblioteka) {
    std::vector<std::string> w;
    // With no library there is nothing to finish.
    if (biblioteka.empty()) return w;
    for (const auto& rodzaj : {RodzajPojazdow(biblioteka), RodzajInnychModow(biblioteka)})
        for (auto& p : DokonczUsuwanie(rodzaj))
            w.push_back(std::move(p));
    return w;
}

} // namespace woz
