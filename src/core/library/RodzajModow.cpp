/*
 * Maps each kind of mod to its folder in the library, and builds its record and mod-folder paths
 * inside that folder.
 */
#include "core/library/RodzajModow.h"

#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"

namespace woz {

namespace fs = std::filesystem;

namespace {

// The kinds' folders in the library, in the order of TRodzajModow.
constexpr std::string_view kFolderyRodzajow[] = {"Pliki", "PlikiInne"};

} // namespace

fs::path FolderPlikow(const fs::path& biblioteka, TRodzajModow rodzaj) {
    // The enum's value indexes kFolderyRodzajow, so the two must keep the same order.
    return ZnajdzSciezke(biblioteka, kFolderyRodzajow[static_cast<std::size_t>(rodzaj)]);
}

fs::path SciezkaRekordu(const fs::path& biblioteka, TRodzajModow rodzaj, int numer) {
    return PlikRekordu(FolderPlikow(biblioteka, rodzaj), numer);
}

fs::path SciezkaFolderuModu(const fs::path& biblioteka, TRodzajModow rodzaj, std::string_view folderModu) {
    return ZnajdzSciezke(FolderPlikow(biblioteka, rodzaj), folderModu);
}

} // namespace woz
