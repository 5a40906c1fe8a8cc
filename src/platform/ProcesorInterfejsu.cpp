#include "platform/ProcesorInterfejsu.h"

#include <algorithm>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace woz {

#ifdef __linux__

namespace {

// How many threads of the whole system are ready to run right now, this one among them (the fourth
// field of /proc/loadavg, "running/all"); -1 when it cannot be told.
int GotoweDoPracy() {
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char b[128];
    const ssize_t n = ::read(fd, b, sizeof b - 1);
    ::close(fd);
    if (n <= 0) return -1;
    b[n] = '\0';
    // The three averages are passed over as words: read as numbers they would depend on the locale.
    int gotowe = -1, wszystkie = 0;
    if (std::sscanf(b, "%*s %*s %*s %d/%d", &gotowe, &wszystkie) != 2) return -1;
    return gotowe;
}

} // namespace

struct TProcesorInterfejsu::Impl {
    std::mutex m;
    bool zwolniony = false;
    int procesor = -1;
    cpu_set_t wszystkie{}; // the processors the interface thread may use, which its workers inherit
    cpu_set_t bezNiego{};
    std::vector<pid_t> watki; // workers kept off it now

    static pid_t Watek() { return static_cast<pid_t>(::syscall(SYS_gettid)); }
};

TProcesorInterfejsu::TProcesorInterfejsu(TKiedy kiedy) : impl_(std::make_unique<Impl>()) {
    Impl& i = *impl_;
    CPU_ZERO(&i.wszystkie);
    if (::sched_getaffinity(0, sizeof i.wszystkie, &i.wszystkie) != 0) return;
    const int p = ::sched_getcpu();
    if (p < 0 || p >= CPU_SETSIZE || !CPU_ISSET(p, &i.wszystkie) || CPU_COUNT(&i.wszystkie) < 2) return;
    // Only where the other processors are free: with other programs running, a worker kept to fewer
    // processors waits behind them, and the start takes longer, not shorter.
    if (kiedy == TKiedy::GdyWolne) {
        const int gotowe = GotoweDoPracy();
        if (gotowe < 1 || gotowe - 1 > CPU_COUNT(&i.wszystkie) - 2) return;
    }
    i.bezNiego = i.wszystkie;
    CPU_CLR(p, &i.bezNiego);
    i.procesor = p;
}

TProcesorInterfejsu::~TProcesorInterfejsu() {
    Zwolnij();
}

void TProcesorInterfejsu::Zwolnij() {
    Impl& i = *impl_;
    const std::lock_guard blokada(i.m);
    i.zwolniony = true;
    // Only threads still registered: each leaves the list before it ends, so no id here is reused.
    for (const pid_t w : i.watki)
        ::sched_setaffinity(w, sizeof i.wszystkie, &i.wszystkie);
    i.watki.clear();
}

TProcesorInterfejsu::TWatek::TWatek(std::shared_ptr<TProcesorInterfejsu> p) : p_(std::move(p)) {
    if (!p_) return;
    Impl& i = *p_->impl_;
    const std::lock_guard blokada(i.m);
    if (i.zwolniony || i.procesor < 0) return;
    if (::sched_setaffinity(0, sizeof i.bezNiego, &i.bezNiego) == 0) i.watki.push_back(Impl::Watek());
}

TProcesorInterfejsu::TWatek::~TWatek() {
    if (!p_) return;
    Impl& i = *p_->impl_;
    const std::lock_guard blokada(i.m);
    const auto it = std::find(i.watki.begin(), i.watki.end(), Impl::Watek());
    if (it == i.watki.end()) return; // released already, or never kept off
    i.watki.erase(it);
    ::sched_setaffinity(0, sizeof i.wszystkie, &i.wszystkie);
}

#else

// Nothing is kept off elsewhere.
struct TProcesorInterfejsu::Impl {};
TProcesorInterfejsu::TProcesorInterfejsu(TKiedy) : impl_(std::make_unique<Impl>()) {}
TProcesorInterfejsu::~TProcesorInterfejsu() = default;
void TProcesorInterfejsu::Zwolnij() {}
TProcesorInterfejsu::TWatek::TWatek(std::shared_ptr<TProcesorInterfejsu> p) : p_(std::move(p)) {}
TProcesorInterfejsu::TWatek::~TWatek() = default;

#endif

} // namespace woz
