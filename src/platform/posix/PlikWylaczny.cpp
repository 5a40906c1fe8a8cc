#include "platform/PlikWylaczny.h"

#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

struct TPlikWylaczny::Impl {
    int fd = -1;
};

namespace {

std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

bool TenSam(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Liczba(const char* s) {
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

void SynchronizujFolder(const fs::path& folder) {
    int d = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

void PiszW(int fd, std::uint64_t off, const void* dane, std::size_t n, const fs::path& sciezka) {
    const char* p = static_cast<const char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        ssize_t w = ::pwrite(fd, p + razem, n - razem, static_cast<off_t>(off + razem));
        if (w < 0) {
            if (errno == EINTR) continue;
            throw BladSystemu("Nie można zapisać pliku", sciezka, Errno());
        }
        razem += static_cast<std::size_t>(w);
    }
}

void PiszZera(int fd, std::uint64_t off, std::uint64_t n, const fs::path& sciezka) {
    static const std::vector<char> zera(std::size_t{1} << 16, '\0');
    for (std::uint64_t zrobione = 0; zrobione < n;) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n - zrobione, zera.size()));
        PiszW(fd, off + zrobione, zera.data(), k, sciezka);
        zrobione += k;
    }
}

#ifdef __linux__
// Errors of a kernel copy that mean "not for these files" (a file system without it, a system too
// old), as opposed to a failed read or write.
bool KopiaNieobslugiwana(int e) {
    return e == EXDEV || e == EINVAL || e == ENOSYS || e == EOPNOTSUPP || e == EBADF || e == EPERM;
}
#endif

#ifdef __linux__
// The kernel grants a write lease only while no other open of the file exists anywhere (in any
// process, or another descriptor of ours): a free file is told in one call, without the /proc walk.
// The lease is let go at once; an open made in that moment waits for it, and the signal its break
// sends is one whose default is to be ignored. Empty where leases are unavailable: a file of another
// owner, some network filesystems, leases switched off.
std::optional<bool> OtwartyWedlugDzierzawy(int fd) {
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return std::nullopt;
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN) return true;
    return std::nullopt;
}
#endif

#ifdef __linux__
// Walks /proc/*/fd for a descriptor of the file in a process other than this one.
bool OtwartyWedlugProc(const fs::path& sciezka) {
    struct stat cel {};
    if (::stat(sciezka.c_str(), &cel) != 0) return false;
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    const std::string ja = std::to_string(::getpid());
    bool otwarty = false;
    while (!otwarty) {
        const dirent* p = ::readdir(proc);
        if (!p) break;
        if (!Liczba(p->d_name) || ja == p->d_name) continue;
        const std::string folder = std::string("/proc/") + p->d_name + "/fd";
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) continue; // another user's process, or one that has just ended
        DIR* fds = ::fdopendir(dfd);
        if (!fds) {
            ::close(dfd);
            continue;
        }
        while (const dirent* f = ::readdir(fds)) {
            if (!Liczba(f->d_name)) continue;
            struct stat st {};
            // Each entry is a link to what the descriptor has open; stat follows it to the file.
            if (::fstatat(dfd, f->d_name, &st, 0) == 0 && TenSam(st, cel)) {
                otwarty = true;
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return otwarty;
}
#endif

} // namespace

bool OtwartyPrzezInnyProces(const fs::path& sciezka) {
#ifdef __linux__
    // A file nobody holds (the usual case) is told by a lease, without the walk. O_NONBLOCK: an open
    // that would wait for another's lease to be let go fails instead, and the walk decides.
    const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) return false;
    if (fd >= 0) {
        const auto d = OtwartyWedlugDzierzawy(fd);
        ::close(fd);
        if (d && !*d) return false;
    }
    return OtwartyWedlugProc(sciezka);
#else
    (void)sciezka;
    return false;
#endif
}

TPlikWylaczny::TPlikWylaczny(const fs::path& sciezka, Tryb tryb)
    : sciezka_(sciezka), impl_(std::make_unique<Impl>()) {
    const int flagi = (tryb == Tryb::OdczytZapis ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    // A file replaced by a rename between our open and our lock (a rebuild finishing) is no longer
    // the file at this path: its lock would guard nothing, so the path is opened again.
    for (int proba = 0;; ++proba) {
        impl_->fd = ::open(sciezka.c_str(), flagi);
        if (impl_->fd < 0) {
            if (errno == ENOENT) throw Blad("Nie można otworzyć pliku", sciezka, "Plik nie istnieje.");
            throw BladSystemu("Nie można otworzyć pliku", sciezka, Errno());
        }
        if (::flock(impl_->fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno;
            ::close(impl_->fd);
            impl_->fd = -1;
            if (e == EWOULDBLOCK) throw BladPlikUzywany(sciezka);
            throw BladSystemu("Nie można zablokować pliku", sciezka,
                              std::error_code(e, std::generic_category()));
        }
        struct stat otwarty {
        }, teraz{};
        if (::fstat(impl_->fd, &otwarty) == 0 && ::stat(sciezka.c_str(), &teraz) == 0 &&
            TenSam(otwarty, teraz))
            break;
        ::close(impl_->fd);
        impl_->fd = -1;
        if (proba == 10) throw BladPlikUzywany(sciezka);
    }
    if (tryb == Tryb::OdczytZapis && OtwartyPrzezInnyProces()) {
        ::close(impl_->fd);
        impl_->fd = -1;
        throw BladPlikUzywany(sciezka);
    }
}

bool TPlikWylaczny::OtwartyPrzezInnyProces() const {
#ifdef __linux__
    // Held by nobody at all: answered at once. Held: the walk tells whether by another process.
    if (const auto d = OtwartyWedlugDzierzawy(impl_->fd); d && !*d) return false;
    return OtwartyWedlugProc(sciezka_);
#else
    return false;
#endif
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
    PiszW(impl_->fd, off, dane, n, sciezka_);
}

void TPlikWylaczny::Synchronizuj() {
    if (::fsync(impl_->fd) != 0) throw BladSystemu("Nie można zapisać pliku na dysk", sciezka_, Errno());
}

struct TPlikZastepczy::Impl {
    int fd = -1;
    // A lane's pipe KopiujKawalkiZ copies through, made on the lane's first call; -1 until then.
    struct TRura {
        int k[2] = {-1, -1};
        std::uint64_t sloty = 0; // pages the pipe holds

        void Zamknij() {
            for (int& d : k)
                if (d >= 0) {
                    ::close(d);
                    d = -1;
                }
        }
        ~TRura() { Zamknij(); }
    };
    TRura rury[kTorowKopii];
    // Whether the system copies through a pipe for these files; lanes may ask at once.
    enum class TStan { Nieznany, Dziala, Brak };
    std::atomic<TStan> stanRury{TStan::Nieznany};
    // Lanes write to the copy one at a time: the system lets one writer in at once anyway, and a lane
    // waiting here sleeps where inside the system it would spin.
    std::mutex zapisRury;
};

TPlikZastepczy::TPlikZastepczy(const fs::path& cel) : cel_(cel), impl_(std::make_unique<Impl>()) {
    tymczasowy_ = UtworzPlikTymczasowy(cel, [&](const fs::path& t) {
        impl_->fd = ::open(t.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (impl_->fd >= 0) return true;
        if (errno == EEXIST) return false;
        throw BladSystemu("Nie można utworzyć pliku tymczasowego", cel, Errno());
    });
    // The replacement keeps the permissions of the file it replaces.
    struct stat st {};
    if (::stat(cel.c_str(), &st) == 0) ::fchmod(impl_->fd, st.st_mode & 07777);
}

TPlikZastepczy::~TPlikZastepczy() {
    if (impl_->fd >= 0) ::close(impl_->fd);
    if (!zastapil_) ::unlink(tymczasowy_.c_str());
}

void TPlikZastepczy::Pisz(std::uint64_t off, const void* dane, std::size_t n) {
    PiszW(impl_->fd, off, dane, n, cel_);
}

bool TPlikZastepczy::KopiujZ(const TPlikWylaczny& zrodlo, std::uint64_t offZrodla, std::uint64_t offCelu,
                             std::uint64_t n) {
#ifdef __linux__
    std::uint64_t zrobione = 0;
    while (zrobione < n) {
        loff_t we = static_cast<loff_t>(offZrodla + zrobione), wy = static_cast<loff_t>(offCelu + zrobione);
        const std::size_t kawalek = static_cast<std::size_t>(std::min<std::uint64_t>(n - zrobione, 1u << 30));
        ssize_t r = ::copy_file_range(zrodlo.impl_->fd, &we, impl_->fd, &wy, kawalek, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            if (zrobione == 0 && KopiaNieobslugiwana(errno)) return false;
            throw BladSystemu("Nie można zapisać pliku", cel_, Errno());
        }
        if (r == 0) break; // the source ends here
        zrobione += static_cast<std::uint64_t>(r);
    }
    PiszZera(impl_->fd, offCelu + zrobione, n - zrobione, cel_);
    return true;
#else
    (void)zrodlo, (void)offZrodla, (void)offCelu, (void)n;
    return false;
#endif
}

bool TPlikZastepczy::KopiujKawalkiZ(const TPlikWylaczny& zrodlo, std::span<const TKawalekKopii> kawalki,
                                    std::uint64_t offCelu, std::size_t tor) {
#ifdef __linux__
    using TStan = Impl::TStan;
    if (tor >= kTorowKopii) throw std::out_of_range("KopiujKawalkiZ: tor");
    if (impl_->stanRury.load() == TStan::Brak) return false;
    Impl::TRura& r = impl_->rury[tor];
    const std::uint64_t strona = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    if (r.k[0] < 0) {
        if (::pipe2(r.k, O_CLOEXEC) != 0) return false; // out of descriptors: the buffer copies
        // A larger pipe takes more pieces per write; the default one (or what the user's pipe
        // allowance leaves) works all the same.
        ::fcntl(r.k[1], F_SETPIPE_SZ, 1 << 20);
        const int rozmiar = ::fcntl(r.k[1], F_GETPIPE_SZ);
        r.sloty = std::max<std::uint64_t>(rozmiar > 0 ? static_cast<std::uint64_t>(rozmiar) / strona : 1, 1);
    }
    std::uint64_t wRurze = 0, sloty = 0, cel = offCelu;
    // Leaving with bytes still in the pipe (an error) drops them with the pipe; the next call makes a new
    // one.
    struct TSprzatanie {
        Impl::TRura& r;
        const std::uint64_t& wRurze;
        ~TSprzatanie() {
            if (wRurze > 0) r.Zamknij();
        }
    } sprzatanie{r, wRurze};
    // Only the very first copy of this file may still turn out unsupported, with nothing written yet.
    auto nieobslugiwana = [&](int e) {
        if (impl_->stanRury.load() != TStan::Nieznany || cel != offCelu || !KopiaNieobslugiwana(e))
            return false;
        impl_->stanRury.store(TStan::Brak);
        return true;
    };
    auto oproznij = [&] {
        std::unique_lock<std::mutex> zapis(impl_->zapisRury, std::defer_lock);
        if (wRurze > 0) zapis.lock();
        while (wRurze > 0) {
            loff_t wy = static_cast<loff_t>(cel);
            const ssize_t n = ::splice(r.k[0], nullptr, impl_->fd, &wy, static_cast<std::size_t>(wRurze), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && nieobslugiwana(errno)) return false;
            if (n <= 0)
                throw BladSystemu("Nie można zapisać pliku", cel_,
                                  n < 0 ? Errno() : std::make_error_code(std::errc::io_error));
            cel += static_cast<std::uint64_t>(n);
            wRurze -= static_cast<std::uint64_t>(n);
        }
        sloty = 0;
        return true;
    };
    for (const auto& k : kawalki) {
        std::uint64_t od = k.zrodlo, reszta = k.dlugosc;
        while (reszta > 0) {
            // Each page a piece touches takes a slot of the pipe: emptied before it would fill.
            const std::uint64_t strony = (od + reszta - 1) / strona - od / strona + 1;
            if (wRurze > 0 && sloty + std::min(strony, r.sloty) > r.sloty && !oproznij()) return false;
            loff_t we = static_cast<loff_t>(od);
            // Never waits on a pipe that holds data (only this call would empty it): a pipe that fills
            // sooner than counted is emptied instead.
            const ssize_t n = ::splice(zrodlo.impl_->fd, &we, r.k[1], nullptr,
                                       static_cast<std::size_t>(std::min<std::uint64_t>(reszta, 1u << 30)),
                                       wRurze > 0 ? SPLICE_F_NONBLOCK : 0u);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN && wRurze > 0) {
                    if (!oproznij()) return false;
                    continue;
                }
                if (nieobslugiwana(errno)) return false;
                throw BladSystemu("Nie można odczytać pliku", zrodlo.Sciezka(), Errno());
            }
            if (n == 0) { // the source ends here: the rest reads as zeros
                if (!oproznij()) return false;
                PiszZera(impl_->fd, cel, reszta, cel_);
                cel += reszta;
                break;
            }
            const auto u = static_cast<std::uint64_t>(n);
            wRurze += u;
            sloty += (od + u - 1) / strona - od / strona + 1;
            od += u;
            reszta -= u;
        }
    }
    if (!oproznij()) return false;
    if (impl_->stanRury.load() == TStan::Nieznany) impl_->stanRury.store(TStan::Dziala);
    return true;
#else
    (void)zrodlo, (void)kawalki, (void)offCelu, (void)tor;
    return false;
#endif
}

void TPlikZastepczy::ZacznijZapis(std::uint64_t off, std::uint64_t n) {
#ifdef __linux__
    // Only a hint: the final flush still makes the data durable, so a refusal changes nothing.
    ::sync_file_range(impl_->fd, static_cast<off_t>(off), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
#else
    (void)off, (void)n;
#endif
}

void TPlikZastepczy::Synchronizuj() {
    if (::fsync(impl_->fd) != 0) throw BladSystemu("Nie można zapisać pliku na dysk", cel_, Errno());
}

bool TPlikZastepczy::ZastapTrzymany(TPlikWylaczny&) {
    Synchronizuj();
    // A rename replaces the name only: the held file stays open (and locked) until let go.
    if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0)
        throw BladSystemu("Nie można zastąpić pliku", cel_, Errno());
    zastapil_ = true;
    // Done with: the new file is not left open here, where it would count as held by another.
    ::close(impl_->fd);
    impl_->fd = -1;
    SynchronizujFolder(cel_.parent_path());
    return true;
}

void TPlikZastepczy::ZastapZachowujac(const fs::path& stary) {
    Synchronizuj();
    ::unlink(stary.c_str());
    if (::link(cel_.c_str(), stary.c_str()) != 0)
        throw BladSystemu("Nie można zastąpić pliku", cel_, Errno());
    if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0)
        throw BladSystemu("Nie można zastąpić pliku", cel_, Errno());
    zastapil_ = true;
    // Done with: the new file is not left open here, where it would count as held by another.
    ::close(impl_->fd);
    impl_->fd = -1;
    SynchronizujFolder(cel_.parent_path());
}

} // namespace woz
