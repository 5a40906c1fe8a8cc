#pragma once
// A child process that holds a file open without any lock, as a Windows program under Wine does,
// until the object is destroyed (Linux only); and the id of a process that has ended.
#include <cstdint>

#ifdef __linux__
#include "platform/Blokada.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace woz::test {

class ProcesZPlikiem {
  public:
    // An empty path: the child holds nothing, it only runs. `zablokuj`: the child also takes the
    // program's lock on the file, as another running copy does.
    explicit ProcesZPlikiem(const std::filesystem::path& plik, bool zablokuj = false) {
        int rura[2];
        if (::pipe(rura) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(rura[0]);
            bool zablokowany = !zablokuj;
            try {
                // The lock makes its file when it is missing.
                zablokowany = zablokowany || blokada::Zablokuj(plik, "test") != nullptr;
            } catch (...) {
            }
            const int fd = plik.empty() ? 0 : ::open(plik.c_str(), O_RDONLY);
            const char c = fd >= 0 && zablokowany ? '1' : '0';
            (void)!::write(rura[1], &c, 1);
            for (;;)
                ::pause();
        }
        id_ = pid_ > 0 ? static_cast<std::uint32_t>(pid_) : 0;
        ::close(rura[1]);
        char c = '0';
        gotowy_ = pid_ > 0 && ::read(rura[0], &c, 1) == 1 && c == '1';
        ::close(rura[0]);
    }
    ~ProcesZPlikiem() { Zakoncz(); }
    ProcesZPlikiem(const ProcesZPlikiem&) = delete;
    ProcesZPlikiem& operator=(const ProcesZPlikiem&) = delete;

    bool Gotowy() const { return gotowy_; }
    // The child's id, also once it has ended.
    std::uint32_t Id() const { return id_; }
    // Ends the child and waits for it, so its id names no process from then on.
    void Zakoncz() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    std::uint32_t id_ = 0;
    bool gotowy_ = false;
};

// The id of a child that has started and ended (and been waited for).
inline std::uint32_t IdZakonczonegoProcesu() {
    ProcesZPlikiem p{std::filesystem::path()};
    p.Zakoncz();
    return p.Id();
}

} // namespace woz::test
#else
namespace woz::test {
// Windows gives process ids that are multiples of four and far below this.
inline std::uint32_t IdZakonczonegoProcesu() {
    return 0xFFFFFFF0u;
}
} // namespace woz::test
#endif
