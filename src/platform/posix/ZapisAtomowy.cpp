#include "platform/ZapisAtomowy.h"

#include "common/Blad.h"
#include "platform/PlikWylaczny.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace woz {

namespace fs = std::filesystem;

struct TZapisTymczasowy::Impl {
    fs::path cel;
    fs::path tymczasowy;
    int fd = -1;
    bool zatwierdzony = false;
};

namespace {
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

void SynchronizujFolder(const fs::path& folder) {
    int d = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}
} // namespace

TZapisTymczasowy::TZapisTymczasowy(const fs::path& cel) : impl_(std::make_unique<Impl>()) {
    impl_->cel = cel;
    impl_->tymczasowy = UtworzPlikTymczasowy(cel, [&](const fs::path& t) {
        impl_->fd = ::open(t.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (impl_->fd >= 0) return true;
        if (errno == EEXIST) return false;
        throw BladSystemu("Nie można utworzyć pliku tymczasowego", cel, Errno());
    });
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    if (::stat(cel.c_str(), &st) == 0)
        ::fchmod(impl_->fd, st.st_mode & 07777);
    else {
        mode_t maska = ::umask(0);
        ::umask(maska);
        ::fchmod(impl_->fd, 0666 & ~maska);
    }
}

TZapisTymczasowy::~TZapisTymczasowy() {
    if (impl_->fd >= 0) ::close(impl_->fd);
    if (!impl_->zatwierdzony && !impl_->tymczasowy.empty()) ::unlink(impl_->tymczasowy.c_str());
}

void TZapisTymczasowy::Pisz(const void* dane, std::size_t n) {
    const char* p = static_cast<const char*>(dane);
    while (n > 0) {
        ssize_t w = ::write(impl_->fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            throw BladSystemu("Nie można zapisać pliku", impl_->cel, Errno());
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void TZapisTymczasowy::Zatwierdz() {
    if (::fsync(impl_->fd) != 0) throw BladSystemu("Nie można zapisać pliku na dysk", impl_->cel, Errno());
    int fd = impl_->fd;
    impl_->fd = -1;
    if (::close(fd) != 0) throw BladSystemu("Nie można zapisać pliku", impl_->cel, Errno());
    // A file another program has open (the game under Wine) is not replaced under it: that program
    // would go on with, and may later write back, the old content.
    WymagajNieuzywanego(impl_->cel);
    if (::rename(impl_->tymczasowy.c_str(), impl_->cel.c_str()) != 0)
        throw BladSystemu("Nie można zastąpić pliku", impl_->cel, Errno());
    impl_->zatwierdzony = true;
    SynchronizujFolder(impl_->cel.parent_path());
}

const fs::path& TZapisTymczasowy::Tymczasowy() const {
    return impl_->tymczasowy;
}

void ZapiszAtomowo(const fs::path& cel, std::string_view dane) {
    TZapisTymczasowy z(cel);
    z.Pisz(dane);
    z.Zatwierdz();
}

} // namespace woz
