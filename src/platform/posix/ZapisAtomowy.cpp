#include "platform/ZapisAtomowy.h"

#include "common/Blad.h"
#include "platform/PlikWylaczny.h"

#include <algorithm>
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

// The folder's entries (a rename into it) on disk; the reason when that fails.
std::error_code SynchronizujFolder(const fs::path& folder) {
    const int d = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return Errno();
    const int wynik = ::fsync(d);
    const std::error_code ec = wynik != 0 ? Errno() : std::error_code();
    ::close(d);
    return ec;
}
} // namespace

TWspolneUtrwalenie::~TWspolneUtrwalenie() {
    if (!aktywne_) return;
    for (const auto& f : foldery_)
        SynchronizujFolder(f); // best effort on the way out of a failed run: its undo saves again anyway
    Zakoncz();
}

void TWspolneUtrwalenie::Utrwal() {
    Zakoncz();
    for (const auto& f : foldery_)
        if (const auto ec = SynchronizujFolder(f))
            throw BladSystemu("Nie można zapisać folderu na dysk", f, ec);
    foldery_.clear();
}

void ZapiszOdPozycji(const fs::path& plik, std::uint64_t pozycja, std::string_view dane, bool utrwal) {
    const int fd = ::open(plik.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw BladSystemu("Nie można zapisać pliku", plik, Errno());
    auto blad = [&](const char* operacja) {
        const auto ec = Errno();
        ::close(fd);
        return BladSystemu(operacja, plik, ec);
    };
    for (std::size_t n = 0; n < dane.size();) {
        const ssize_t w = ::pwrite(fd, dane.data() + n, dane.size() - n, static_cast<off_t>(pozycja + n));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) throw blad("Nie można zapisać pliku");
        n += static_cast<std::size_t>(w);
    }
    if (::ftruncate(fd, static_cast<off_t>(pozycja + dane.size())) != 0)
        throw blad("Nie można zapisać pliku");
    if (utrwal && ::fdatasync(fd) != 0) throw blad("Nie można zapisać pliku na dysk");
    if (::close(fd) != 0) throw BladSystemu("Nie można zapisać pliku", plik, Errno());
}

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
    // The data and the size that reads it back; the name comes with the folder's sync below.
    if (::fdatasync(impl_->fd) != 0)
        throw BladSystemu("Nie można zapisać pliku na dysk", impl_->cel, Errno());
    int fd = impl_->fd;
    impl_->fd = -1;
    if (::close(fd) != 0) throw BladSystemu("Nie można zapisać pliku", impl_->cel, Errno());
    // A file another program has open (the game under Wine) is not replaced under it: that program
    // would go on with, and may later write back, the old content.
    WymagajNieuzywanego(impl_->cel);
    if (::rename(impl_->tymczasowy.c_str(), impl_->cel.c_str()) != 0)
        throw BladSystemu("Nie można zastąpić pliku", impl_->cel, Errno());
    impl_->zatwierdzony = true;
    if (auto* razem = TWspolneUtrwalenie::Aktywne())
        razem->DodajFolder(impl_->cel.parent_path());
    else
        // The target is replaced already: reporting a failed folder sync would call a done save failed.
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
