/*
 * Reports each entry of one folder to a callback as its name and kind, without following links.
 */
#include "platform/WpisyFolderu.h"

#include <system_error>

namespace woz {

void PrzejrzyjFolder(const std::filesystem::path& folder, const std::function<void(const TWpisFolderu&)>& f) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty path means the current folder; an error while listing stops the walk without
    // reporting it.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), k; !ec && it != k;
         it.increment(ec)) {
        std::error_code e;
        const auto stan = it->symlink_status(e);
        // Kinds come from the link itself, so a link to a folder is Dowiazanie; a status error
        // yields Inny.
        const TRodzajWpisu rodzaj = fs::is_symlink(stan)        ? TRodzajWpisu::Dowiazanie
                                    : fs::is_regular_file(stan) ? TRodzajWpisu::Plik
                                    : fs::is_directory(stan)    ? TRodzajWpisu::Folder
                                                                : TRodzajWpisu::Inny;
        const auto nazwa = it->path().filename();
        f(TWpisFolderu{nazwa.native(), rodzaj});
    }
}

} // namespace woz
