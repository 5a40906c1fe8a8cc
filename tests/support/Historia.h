#pragma once
// Seeding a game's installation history, as a finished install leaves it.
#include <filesystem>
#include <string>

namespace woz::test {

// Appends one record to the game's wozo_backup/inst.dat (made when missing).
void DopiszHistorie(const std::filesystem::path& gra, const std::string& nazwaModu,
                    const std::string& nazwaPoj, double czas);

} // namespace woz::test
