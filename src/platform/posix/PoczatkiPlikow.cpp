#include "platform/PoczatkiPlikow.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__linux__) && __has_include(<linux/io_uring.h>)
#define WOZ_KOLEJKA_JADRA 1
#include <atomic>
#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#endif

namespace woz {

namespace {

// Files read in one pass: so many are open at once, and their beginnings are held together.
constexpr std::size_t kNaRaz = 64;

constexpr int kFlagiOtwarcia = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// One file being read: its descriptor, how much of its beginning is in, and whether it is done.
struct TCzytany {
    int fd = -1;
    std::size_t n = 0;
    bool blad = false;
    bool koniec = false;
};

// Reads on from where `c` stands with plain calls, to the end of the file or `rozmiar` bytes.
void DoczytajZwykle(TCzytany& c, char* bufor, std::size_t rozmiar) {
    while (!c.koniec && !c.blad && c.n < rozmiar) {
        const ssize_t r = ::pread(c.fd, bufor + c.n, rozmiar - c.n, static_cast<off_t>(c.n));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) c.blad = true;
        if (r == 0) c.koniec = true;
        if (r > 0) c.n += static_cast<std::size_t>(r);
    }
}

// Opened by name inside the folder already open: no walk of the whole path for every file, and no
// stream object for a read of a few hundred bytes. Non-blocking: a name swapped for a pipe since the
// listing reads as nothing instead of waiting.
void CzytajZwykle(int folder, const std::vector<std::string>& nazwy, std::vector<TCzytany>& czytane,
                  std::string& bufory, std::size_t rozmiar) {
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        TCzytany& c = czytane[i];
        c.fd = ::openat(folder, nazwy[i].c_str(), kFlagiOtwarcia);
        if (c.fd < 0) {
            c.blad = true;
            continue;
        }
        DoczytajZwykle(c, bufory.data() + i * rozmiar, rozmiar);
        ::close(c.fd);
        c.fd = -1;
    }
}

#ifdef WOZ_KOLEJKA_JADRA

// The kernel's submission queue (io_uring): the opens, reads and closes of a pass go in together,
// one system call for each kind, not one for each file. Every system call costs dearly on some
// machines (a microsecond or more each under a virtual machine with page-table isolation), and a
// record file takes three or four of them. Where the kernel or a sandbox refuses the queue, the files
// are read with plain calls as before.
class TKolejka {
  public:
    TKolejka() {
        io_uring_params p{};
        const long fd = ::syscall(__NR_io_uring_setup, static_cast<unsigned>(kNaRaz), &p);
        if (fd < 0) return;
        fd_ = static_cast<int>(fd);
        rozmiarSq_ = p.sq_off.array + p.sq_entries * sizeof(unsigned);
        rozmiarCq_ = p.cq_off.cqes + p.cq_entries * sizeof(io_uring_cqe);
        if (p.features & IORING_FEAT_SINGLE_MMAP) rozmiarSq_ = rozmiarCq_ = std::max(rozmiarSq_, rozmiarCq_);
        sq_ = Mapuj(rozmiarSq_, IORING_OFF_SQ_RING);
        cq_ = (p.features & IORING_FEAT_SINGLE_MMAP) ? sq_ : Mapuj(rozmiarCq_, IORING_OFF_CQ_RING);
        rozmiarSqe_ = p.sq_entries * sizeof(io_uring_sqe);
        sqe_ = static_cast<io_uring_sqe*>(Mapuj(rozmiarSqe_, IORING_OFF_SQES));
        if (!sq_ || !cq_ || !sqe_) return;
        auto* sq = static_cast<char*>(sq_);
        auto* cq = static_cast<char*>(cq_);
        sqHead_ = reinterpret_cast<unsigned*>(sq + p.sq_off.head);
        sqTail_ = reinterpret_cast<unsigned*>(sq + p.sq_off.tail);
        sqMaska_ = *reinterpret_cast<unsigned*>(sq + p.sq_off.ring_mask);
        sqTablica_ = reinterpret_cast<unsigned*>(sq + p.sq_off.array);
        cqHead_ = reinterpret_cast<unsigned*>(cq + p.cq_off.head);
        cqTail_ = reinterpret_cast<unsigned*>(cq + p.cq_off.tail);
        cqMaska_ = *reinterpret_cast<unsigned*>(cq + p.cq_off.ring_mask);
        cqe_ = reinterpret_cast<io_uring_cqe*>(cq + p.cq_off.cqes);
        miejsc_ = p.sq_entries;
        dziala_ = true;
    }
    ~TKolejka() {
        if (sqe_) ::munmap(sqe_, rozmiarSqe_);
        if (cq_ && cq_ != sq_) ::munmap(cq_, rozmiarCq_);
        if (sq_) ::munmap(sq_, rozmiarSq_);
        if (fd_ >= 0) ::close(fd_);
    }
    TKolejka(const TKolejka&) = delete;
    TKolejka& operator=(const TKolejka&) = delete;

    bool Dziala() const { return dziala_; }

    // Puts in up to the queue's size of requests (`wypelnij(i, sqe)` fills the i-th), waits for all the
    // kernel took, and hands each result to `wynik(i, res)`. Returns how many the kernel took, from the
    // first: the rest were never started (a queue that fails stops being used).
    template <class W, class R> std::size_t Wykonaj(std::size_t ile, W wypelnij, R wynik) {
        ile = std::min<std::size_t>(ile, miejsc_);
        if (!dziala_ || ile == 0) return 0;
        const unsigned poczatek = Atom(sqTail_).load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < ile; ++i) {
            const unsigned miejsce = (poczatek + static_cast<unsigned>(i)) & sqMaska_;
            io_uring_sqe& s = sqe_[miejsce];
            std::memset(&s, 0, sizeof s);
            wypelnij(i, s);
            s.user_data = i;
            sqTablica_[miejsce] = miejsce;
        }
        Atom(sqTail_).store(poczatek + static_cast<unsigned>(ile), std::memory_order_release);
        long r;
        do
            r = ::syscall(__NR_io_uring_enter, fd_, static_cast<unsigned>(ile), 0u, 0u, nullptr, 0ul);
        while (r < 0 && errno == EINTR);
        const std::size_t wziete = Atom(sqHead_).load(std::memory_order_acquire) - poczatek;
        if (wziete < ile) {
            // What the kernel did not take is withdrawn, so no later call starts it unasked.
            Atom(sqTail_).store(poczatek + static_cast<unsigned>(wziete), std::memory_order_release);
            dziala_ = false;
        }
        for (std::size_t zebrane = 0; zebrane < wziete;) {
            const unsigned glowa = Atom(cqHead_).load(std::memory_order_relaxed);
            const unsigned ogon = Atom(cqTail_).load(std::memory_order_acquire);
            for (unsigned k = glowa; k != ogon; ++k, ++zebrane) {
                const io_uring_cqe& c = cqe_[k & cqMaska_];
                wynik(static_cast<std::size_t>(c.user_data), c.res);
            }
            Atom(cqHead_).store(ogon, std::memory_order_release);
            if (zebrane < wziete)
                ::syscall(__NR_io_uring_enter, fd_, 0u, static_cast<unsigned>(wziete - zebrane),
                          static_cast<unsigned>(IORING_ENTER_GETEVENTS), nullptr, 0ul);
        }
        return wziete;
    }

  private:
    static std::atomic_ref<unsigned> Atom(unsigned* p) { return std::atomic_ref<unsigned>(*p); }

    void* Mapuj(std::size_t rozmiar, long long przesuniecie) {
        void* p = ::mmap(nullptr, rozmiar, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                         static_cast<off_t>(przesuniecie));
        return p == MAP_FAILED ? nullptr : p;
    }

    int fd_ = -1;
    bool dziala_ = false;
    void* sq_ = nullptr;
    void* cq_ = nullptr;
    io_uring_sqe* sqe_ = nullptr;
    std::size_t rozmiarSq_ = 0, rozmiarCq_ = 0, rozmiarSqe_ = 0;
    unsigned *sqHead_ = nullptr, *sqTail_ = nullptr, *sqTablica_ = nullptr;
    unsigned *cqHead_ = nullptr, *cqTail_ = nullptr;
    unsigned sqMaska_ = 0, cqMaska_ = 0;
    io_uring_cqe* cqe_ = nullptr;
    unsigned miejsc_ = 0;
};

// A result that means the kernel could not do it this way (an older kernel, data not yet in memory, a
// pipe that would wait): the file is then opened or read with a plain call, which says what is true.
bool Odmowa(int res) {
    return res == -EINVAL || res == -EAGAIN || res == -EOPNOTSUPP;
}

// The same as CzytajZwykle through the queue, with plain calls for whatever the queue does not do.
void CzytajKolejka(TKolejka& q, int folder, const std::vector<std::string>& nazwy,
                   std::vector<TCzytany>& czytane, std::string& bufory, std::size_t rozmiar) {
    const std::size_t ile = nazwy.size();
    std::vector<int> wyniki(ile, -EINVAL);
    const std::size_t otwarte = q.Wykonaj(
        ile,
        [&](std::size_t i, io_uring_sqe& s) {
            s.opcode = IORING_OP_OPENAT;
            s.fd = folder;
            s.addr = reinterpret_cast<std::uintptr_t>(nazwy[i].c_str());
            s.open_flags = static_cast<unsigned>(kFlagiOtwarcia);
        },
        [&](std::size_t i, int res) { wyniki[i] = res; });
    for (std::size_t i = 0; i < ile; ++i) {
        TCzytany& c = czytane[i];
        if (i < otwarte && !Odmowa(wyniki[i])) {
            c.fd = wyniki[i] >= 0 ? wyniki[i] : -1;
            c.blad = c.fd < 0;
        } else {
            c.fd = ::openat(folder, nazwy[i].c_str(), kFlagiOtwarcia);
            c.blad = c.fd < 0;
        }
    }
    // Reads round by round: a file shorter than asked needs a second read that finds its end. Only
    // what is already in memory is read through the queue (it never waits on a pipe).
    std::vector<std::size_t> dalej;
    for (std::size_t i = 0; i < ile; ++i)
        if (!czytane[i].blad) dalej.push_back(i);
    while (!dalej.empty()) {
        std::vector<std::size_t> nastepne;
        const std::size_t wziete = q.Wykonaj(
            dalej.size(),
            [&](std::size_t k, io_uring_sqe& s) {
                const TCzytany& c = czytane[dalej[k]];
                s.opcode = IORING_OP_READ;
                s.fd = c.fd;
                s.addr = reinterpret_cast<std::uintptr_t>(bufory.data() + dalej[k] * rozmiar + c.n);
                s.len = static_cast<unsigned>(rozmiar - c.n);
                s.off = c.n;
                s.rw_flags = RWF_NOWAIT;
            },
            [&](std::size_t k, int res) {
                TCzytany& c = czytane[dalej[k]];
                if (Odmowa(res)) {
                    DoczytajZwykle(c, bufory.data() + dalej[k] * rozmiar, rozmiar);
                    return;
                }
                if (res < 0) c.blad = true;
                if (res == 0) c.koniec = true;
                if (res > 0) c.n += static_cast<std::size_t>(res);
                if (!c.blad && !c.koniec && c.n < rozmiar) nastepne.push_back(dalej[k]);
            });
        for (std::size_t k = wziete; k < dalej.size(); ++k)
            DoczytajZwykle(czytane[dalej[k]], bufory.data() + dalej[k] * rozmiar, rozmiar);
        std::sort(nastepne.begin(), nastepne.end());
        dalej = std::move(nastepne);
    }
    std::vector<std::size_t> doZamkniecia;
    for (std::size_t i = 0; i < ile; ++i)
        if (czytane[i].fd >= 0) doZamkniecia.push_back(i);
    std::vector<int> zamkniecia(doZamkniecia.size(), -EINVAL);
    const std::size_t zamkniete = q.Wykonaj(
        doZamkniecia.size(),
        [&](std::size_t k, io_uring_sqe& s) {
            s.opcode = IORING_OP_CLOSE;
            s.fd = czytane[doZamkniecia[k]].fd;
        },
        [&](std::size_t k, int res) { zamkniecia[k] = res; });
    for (std::size_t k = 0; k < doZamkniecia.size(); ++k) {
        // An older kernel refuses the request before it closes anything; any other result closed it.
        if (k >= zamkniete || zamkniecia[k] == -EINVAL) ::close(czytane[doZamkniecia[k]].fd);
        czytane[doZamkniecia[k]].fd = -1;
    }
}

#endif

bool ZwyklyPlik(int folder, const dirent& e) {
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) return false;
    // A link counts by what it points to; a file system that does not tell the type is asked.
    struct stat st {};
    return ::fstatat(folder, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// A folder itself, not a link to one.
bool Podfolder(int folder, const dirent& e) {
    if (e.d_type != DT_UNKNOWN) return e.d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(folder, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void CzytajPoczatkiPlikow(const std::filesystem::path& folder, std::size_t rozmiar,
                          const std::function<bool(const std::filesystem::path& nazwa)>& wybierz,
                          const std::function<void(const std::filesystem::path& sciezka,
                                                   std::optional<std::string_view> bajty)>& plik,
                          TOdczytPoczatkow sposob,
                          const std::function<void(std::basic_string_view<char> nazwa)>& podfolder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
#ifdef WOZ_KOLEJKA_JADRA
    std::optional<TKolejka> kolejka;
    if (sposob == TOdczytPoczatkow::Najszybszy) kolejka.emplace();
#else
    (void)sposob;
#endif
    std::vector<std::string> nazwy;
    std::vector<TCzytany> czytane;
    std::string bufory;
    // The files chosen so far are read together and handed on in the order they were listed.
    auto przeczytaj = [&]() {
        czytane.assign(nazwy.size(), TCzytany{});
        bufory.resize(nazwy.size() * rozmiar);
#ifdef WOZ_KOLEJKA_JADRA
        if (kolejka && kolejka->Dziala())
            CzytajKolejka(*kolejka, fd, nazwy, czytane, bufory, rozmiar);
        else
#endif
            CzytajZwykle(fd, nazwy, czytane, bufory, rozmiar);
        for (std::size_t i = 0; i < nazwy.size(); ++i) {
            const TCzytany& c = czytane[i];
            plik(folder / nazwy[i], c.blad ? std::nullopt
                                           : std::optional<std::string_view>(
                                                 std::string_view(bufory.data() + i * rozmiar, c.n)));
        }
        nazwy.clear();
    };
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (!ZwyklyPlik(fd, *e)) {
            if (podfolder && Podfolder(fd, *e)) podfolder(e->d_name);
            continue;
        }
        if (!wybierz(std::filesystem::path(e->d_name))) continue;
        nazwy.emplace_back(e->d_name);
        if (nazwy.size() == kNaRaz) przeczytaj();
    }
    if (!nazwy.empty()) przeczytaj();
    ::closedir(d);
}

} // namespace woz
