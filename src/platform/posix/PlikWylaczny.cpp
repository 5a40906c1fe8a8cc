#include "platform/PlikWylaczny.h"

#include "common/Blad.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace woz {

struct TPlikWylaczny::Impl {
    int fd = -1;
};

namespace {
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}
} // namespace

TPlikWylaczny::TPlikWylaczny(const std::filesystem::path& sciezka, Tryb tryb)
    : sciezka_(sciezka), impl_(std::make_unique<Impl>()) {
    int flagi = (tryb == Tryb::Odczyt ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    impl_->fd = ::open(sciezka.c_str(), flagi);
    if (impl_->fd < 0) {
        if (errno == ENOENT) throw Blad("Nie można otworzyć pliku", sciezka, "Plik nie istnieje.");
        throw BladSystemu("Nie można otworzyć pliku", sciezka, Errno());
    }
    if (::flock(impl_->fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(impl_->fd);
        impl_->fd = -1;
        if (e == EWOULDBLOCK)
            throw Blad("Plik jest używany", sciezka,
                       "Plik jest otwarty przez inny program (na przykład grę lub drugą kopię Wozowni). "
                       "Zamknij go i spróbuj ponownie.");
        throw BladSystemu("Nie można zablokować pliku", sciezka, std::error_code(e, std::generic_category()));
    }
}

TPlikWylaczny::~TPlikWylaczny() {
    if (impl_ && impl_->fd >= 0) ::close(impl_->fd); // closing releases the lock
}

std::uint64_t TPlikWylaczny::Rozmiar() const {
    struct stat st {};
    if (::fstat(impl_->fd, &st) != 0)
        throw BladSystemu("Nie można odczytać rozmiaru pliku", sciezka_, Errno());
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t TPlikWylaczny::CzytajDo(std::uint64_t off, void* dane, std::size_t n) const {
    char* p = static_cast<char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        ssize_t r = ::pread(impl_->fd, p + razem, n - razem, static_cast<off_t>(off + razem));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw BladSystemu("Nie można odczytać pliku", sciezka_, Errno());
        }
        if (r == 0) break;
        razem += static_cast<std::size_t>(r);
    }
    return razem;
}

void TPlikWylaczny::Czytaj(std::uint64_t off, void* dane, std::size_t n) const {
    if (CzytajDo(off, dane, n) != n)
        throw Blad("Nie można odczytać pliku", sciezka_, "Plik kończy się wcześniej, niż powinien.");
}

void TPlikWylaczny::Pisz(std::uint64_t off, const void* dane, std::size_t n) {
    const char* p = static_cast<const char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        ssize_t w = ::pwrite(impl_->fd, p + razem, n - razem, static_cast<off_t>(off + razem));
        if (w < 0) {
            if (errno == EINTR) continue;
            throw BladSystemu("Nie można zapisać pliku", sciezka_, Errno());
        }
        razem += static_cast<std::size_t>(w);
    }
}

void TPlikWylaczny::Synchronizuj() {
    if (::fsync(impl_->fd) != 0) throw BladSystemu("Nie można zapisać pliku na dysk", sciezka_, Errno());
}

} // namespace woz
