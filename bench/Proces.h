#pragma once
// A benchmark's command run in a process of its own and timed from fork until it is reaped, as a
// shell waits for it: a program's exit (its files closed, a replaced archive's blocks freed) is part
// of the wait. Its standard output (and, when asked, its errors) go to /dev/null.
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace woz::bench {

struct TWynikProcesu {
    double sekundy = 0;
    long maksRssKiB = 0; // the child's peak resident memory
    double cpu = 0;      // the child's user + system seconds: steadier than wall time on a busy machine
    bool udany = false;  // exited with 0
    int stan = 0;        // as waitpid gives it
};

inline TWynikProcesu ZmierzProces(const std::vector<std::string>& polecenie, bool bezBledow = false) {
    TWynikProcesu w;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return w;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& s : polecenie)
            argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        if (bezBledow) ::dup2(nul, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    rusage ru{};
    ::wait4(pid, &w.stan, 0, &ru);
    w.sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    w.maksRssKiB = ru.ru_maxrss;
    auto s = [](const timeval& v) {
        return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) / 1e6;
    };
    w.cpu = s(ru.ru_utime) + s(ru.ru_stime);
    w.udany = WIFEXITED(w.stan) && WEXITSTATUS(w.stan) == 0;
    return w;
}

} // namespace woz::bench
