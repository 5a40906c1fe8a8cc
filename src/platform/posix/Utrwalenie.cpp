#include "platform/Utrwalenie.h"

#include "common/Blad.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Up to this many files each is flushed with its folders; a larger batch takes one flush of the file
// system, cheaper than thousands of flushes but writing out whatever else is dirty on it too.
constexpr std::size_t kMaloPlikow = 64;

void Utrwal(const fs::path& p, int flagi, bool tylkoDane, const std::string& operacja) {
    const int fd = ::open(p.c_str(), flagi | O_CLOEXEC);
    if (fd < 0) throw BladSystemu(operacja, p, std::error_code(errno, std::generic_category()));
    const int wynik = tylkoDane ? ::fdatasync(fd) : ::fsync(fd);
    const int blad = errno;
    ::close(fd);
    if (wynik != 0) throw BladSystemu(operacja, p, std::error_code(blad, std::generic_category()));
}

} // namespace

void UtrwalFolder(const fs::path& folder, const std::string& operacja) {
    std::vector<fs::path> pliki;
    std::vector<fs::path> foldery{folder};
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code e;
        const auto typ = it->symlink_status(e).type();
        if (typ == fs::file_type::regular) pliki.push_back(it->path());
        if (typ == fs::file_type::directory) foldery.push_back(it->path());
        if (pliki.size() > kMaloPlikow) break;
    }
    if (ec) throw BladSystemu(operacja, folder, ec);
    if (pliki.size() <= kMaloPlikow) {
        // Each file's data, then the folders that name them, and the entry of the folder itself.
        for (const auto& p : pliki)
            Utrwal(p, O_RDONLY, true, operacja);
        const fs::path nad = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
        foldery.push_back(nad);
        for (const auto& f : foldery)
            Utrwal(f, O_RDONLY | O_DIRECTORY, false, operacja);
        return;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw BladSystemu(operacja, folder, std::error_code(errno, std::generic_category()));
    // One call writes out the whole file system's dirty data and metadata, the batch's files and
    // folder entries among them; since Linux 5.8 it also reports a write-back error of any of them.
    const int wynik = ::syncfs(fd);
    const int blad = errno;
    ::close(fd);
    if (wynik != 0) throw BladSystemu(operacja, folder, std::error_code(blad, std::generic_category()));
}

} // namespace woz
