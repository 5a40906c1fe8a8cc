#include "platform/PoczatkiPlikow.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace woz {

namespace {

// Opened by name inside the folder already open: no walk of the whole path for every file, and no
// stream object for a read of a few hundred bytes.
std::optional<std::string_view> Czytaj(int folder, const char* nazwa, std::string& bufor) {
    // Non-blocking: a name swapped for a pipe since the listing reads as empty instead of waiting.
    const int fd = ::openat(folder, nazwa, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::size_t n = 0;
    bool blad = false;
    while (n < bufor.size()) {
        const ssize_t r = ::read(fd, bufor.data() + n, bufor.size() - n);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) blad = true;
        if (r <= 0) break;
        n += static_cast<std::size_t>(r);
    }
    ::close(fd);
    if (blad) return std::nullopt;
    return std::string_view(bufor.data(), n);
}

bool ZwyklyPlik(int folder, const dirent& e) {
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) return false;
    // A link counts by what it points to; a file system that does not tell the type is asked.
    struct stat st {};
    return ::fstatat(folder, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void CzytajPoczatkiPlikow(const std::filesystem::path& folder, std::size_t rozmiar,
                          const std::function<bool(const std::filesystem::path& nazwa)>& wybierz,
                          const std::function<void(const std::filesystem::path& sciezka,
                                                   std::optional<std::string_view> bajty)>& plik) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    std::string bufor(rozmiar, '\0');
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const std::filesystem::path nazwa(e->d_name);
        if (!wybierz(nazwa) || !ZwyklyPlik(fd, *e)) continue;
        plik(folder / nazwa, Czytaj(fd, e->d_name, bufor));
    }
    ::closedir(d);
}

} // namespace woz
