/*
 * Opens a command's FOLDER argument as a mod source and reports on the error stream what adding a
 * mod from it passed over or set aside; only the new record's number goes to the output stream.
 * OtworzFolderModu clears unpacked folders that killed runs left in the temporary folder before it
 * opens the source, so a fresh unpack never sits beside stale ones.
 */
#include "cli/FolderModu.h"

#include "common/Blad.h"

#include <filesystem>
#include <system_error>

namespace woz::cli {

std::unique_ptr<TZrodloModu> OtworzFolderModu(TKontekst& k, const std::string& argument) {
    std::error_code ec;
    auto tymczasowy = std::filesystem::temp_directory_path(ec);
    // When the system's temporary folder cannot be found, the library folder holds the unpack
    // instead, and its leftovers are the ones cleared.
    if (ec) tymczasowy = k.biblioteka;
    for (const auto& p : UsunPorzuconeRozpakowania(tymczasowy))
        k.err << "Uwaga: " << p << '\n';
    auto f = std::make_unique<TZrodloModu>(SciezkaArg(argument), tymczasowy);
    for (const auto& p : f->Rozpakowanie().pominiete)
        k.err << "Uwaga: pominięto „" << p.nazwa << "” z archiwum: " << p.powod << '\n';
    return f;
}

void ZglosPominieteZFolderu(TKontekst& k, const std::vector<TPominietyWpis>& pominiete) {
    for (const auto& p : pominiete)
        k.err << "Uwaga: pominięto „" << p.nazwa << "” z folderu modu: " << p.powod << '\n';
}

void ZglosDodanie(TKontekst& k, const TDodanyRekord& w) {
    for (const auto& p : w.nieskopiowane)
        k.err << "Uwaga: " << p << '\n';
    if (!w.odlozony.empty())
        k.err << "Uwaga: plik o numerze " << NumerRekordu(w.numer)
              << " nie był modem z listy; odłożono go jako " << SciezkaTekst(w.odlozony) << '\n';
    // The number alone goes on k.out, after every warning has gone to k.err, so a script can read
    // it as the whole output.
    k.out << NumerRekordu(w.numer) << '\n';
}

} // namespace woz::cli
