#pragma once
// Deletions of mods that a killed run left half done, finished for both kinds at once.
#include <filesystem>
#include <string>
#include <vector>

namespace woz {

// Finishes a half-done deletion of a vehicle mod and of an other mod (each kind holds at most one),
// so that every surviving mod is listed once with its files. Call it before the library is listed
// or written (at start-up, before a writing command). Returns UTF-8 messages: what was finished and
// what could not be (then the next call tries again); never throws.
std::vector<std::string> DokonczUsuwanie(const std::filesystem::path& biblioteka);

} // namespace woz
