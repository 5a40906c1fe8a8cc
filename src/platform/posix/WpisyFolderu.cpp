/*
 * Lists a folder's entries, skipping "." and "..", and hands each name with its kind (plain file,
 * folder, link or other) to the callback in listing order. The kind comes from the listing itself;
 * where the file system leaves it unknown, fstatat without following links decides. A folder that
 * cannot be opened yields no calls at all.
 */
#include "platform/WpisyFolderu.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace woz {

namespace {

TRodzajWpisu Rodzaj(int folder, const dirent& e) {
    unsigned char typ = e.d_type;
    if (typ == DT_UNKNOWN) {
        // A file system that does not tell the kind in its listing is asked.
        struct stat st {};
        // An entry that fstatat cannot reach is still reported, as Inny, not skipped.
        if (::fstatat(folder, e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return TRodzajWpisu::Inny;
        typ = S_ISREG(st.st_mode)   ? DT_REG
              : S_ISDIR(st.st_mode) ? DT_DIR
              : S_ISLNK(st.st_mode) ? DT_LNK
                                    : DT_UNKNOWN;
    }
    switch (typ) {
    case DT_REG:
        return TRodzajWpisu::Plik;
    case DT_DIR:
        return TRodzajWpisu::Folder;
    case DT_LNK:
        return TRodzajWpisu::Dowiazanie;
    default:
        return TRodzajWpisu::Inny;
    }
}

} // namespace

void PrzejrzyjFolder(const std::filesystem::path& folder, const std::function<void(const TWpisFolderu&)>& f) {
    // An empty path lists the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        f(TWpisFolderu{e->d_name, Rodzaj(fd, *e)});
    }
    ::closedir(d);
}

} // namespace woz
