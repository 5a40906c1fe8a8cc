#include "platform/Proces.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace woz {

std::uint32_t IdProcesu() {
    return static_cast<std::uint32_t>(::getpid());
}

void PracaWTle() {
    // On Linux a thread's nice value is its own: the thread's id names it alone.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
}

bool ProcesIstnieje(std::uint32_t pid) {
    if (pid == 0 || pid > 0x7fffffffu) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno == EPERM; // there, but not ours to signal
}

namespace {

// Closes the descriptors od..do (inclusive) in the child, where only async-signal-safe calls may be
// made; `najwyzszy` bounds the loop where the system has no close_range.
void ZamknijZakres(unsigned od, unsigned d, unsigned najwyzszy) {
    if (od > d) return;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, od, d, 0) == 0) return;
#endif
    for (unsigned fd = od; fd <= std::min(d, najwyzszy); ++fd)
        ::close(static_cast<int>(fd));
}

} // namespace

std::uint32_t ZwolnijUsunietePoZakonczeniu() {
    // Listed before the fork: after it the child may only make async-signal-safe calls.
    std::vector<unsigned> zostaw;
    unsigned najwyzszy = 2;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return 0; // no /proc: the files are freed at exit, as without this
    const int wlasny = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        char* koniec = nullptr;
        const long fd = std::strtol(e->d_name, &koniec, 10);
        if (koniec == e->d_name || *koniec || fd < 0 || fd == wlasny) continue;
        najwyzszy = std::max(najwyzszy, static_cast<unsigned>(fd));
        struct stat st {};
        if (::fstat(static_cast<int>(fd), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0)
            zostaw.push_back(static_cast<unsigned>(fd));
    }
    ::closedir(d);
    if (zostaw.empty()) return 0;
    int rura[2];
    if (::pipe2(rura, O_CLOEXEC) != 0) return 0;
    zostaw.push_back(static_cast<unsigned>(rura[0]));
    std::sort(zostaw.begin(), zostaw.end());
    najwyzszy = std::max(najwyzszy, static_cast<unsigned>(std::max(rura[0], rura[1])));
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Everything else goes at once: a lock, a log or the caller's output held here would outlive
        // the command and keep the next one (or a shell reading the output) waiting.
        unsigned od = 0;
        for (unsigned fd : zostaw) {
            if (fd > od) ZamknijZakres(od, fd - 1, najwyzszy);
            od = fd + 1;
        }
        ZamknijZakres(od, ~0u, najwyzszy);
        const int nic = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2 && nic >= 0; ++fd)
            if (std::find(zostaw.begin(), zostaw.end(), static_cast<unsigned>(fd)) == zostaw.end() &&
                fd != nic)
                ::dup2(nic, fd);
        if (nic > 2) ::close(nic);
        ::signal(SIGINT, SIG_IGN); // a Ctrl+C meant for the command does not cut the freeing short
        ::signal(SIGHUP, SIG_IGN);
        // The write end is this process's own: the read sees its end when this process has ended.
        char c;
        while (::read(rura[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(rura[0]);
    if (pid < 0) {
        ::close(rura[1]);
        return 0;
    }
    // rura[1] stays open until this process ends, on purpose.
    return static_cast<std::uint32_t>(pid);
}

} // namespace woz
