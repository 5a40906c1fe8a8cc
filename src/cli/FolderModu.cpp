#include "cli/FolderModu.h"

#include <filesystem>
#include <system_error>

namespace woz::cli {

std::unique_ptr<TZrodloModu> OtworzFolderModu(TKontekst& k, const std::string& argument) {
    std::error_code ec;
    auto tymczasowy = std::filesystem::temp_directory_path(ec);
    if (ec) tymczasowy = k.biblioteka;
    auto f = std::make_unique<TZrodloModu>(SciezkaArg(argument), tymczasowy);
    for (const auto& p : f->Rozpakowanie().pominiete)
        k.err << "Uwaga: pominięto „" << p.nazwa << "” z archiwum: " << p.powod << '\n';
    return f;
}

} // namespace woz::cli
