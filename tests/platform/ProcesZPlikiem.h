#pragma once
// A child process that holds a file open without any lock, as a Windows program under Wine does,
// until the object is destroyed (Linux only).
#ifdef __linux__
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace woz::test {

class ProcesZPlikiem {
  public:
    explicit ProcesZPlikiem(const std::filesystem::path& plik) {
        int rura[2];
        if (::pipe(rura) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(rura[0]);
            const int fd = ::open(plik.c_str(), O_RDONLY);
            const char c = fd >= 0 ? '1' : '0';
            (void)!::write(rura[1], &c, 1);
            for (;;)
                ::pause();
        }
        ::close(rura[1]);
        char c = '0';
        gotowy_ = pid_ > 0 && ::read(rura[0], &c, 1) == 1 && c == '1';
        ::close(rura[0]);
    }
    ~ProcesZPlikiem() { Zakoncz(); }
    ProcesZPlikiem(const ProcesZPlikiem&) = delete;
    ProcesZPlikiem& operator=(const ProcesZPlikiem&) = delete;

    bool Gotowy() const { return gotowy_; }
    void Zakoncz() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool gotowy_ = false;
};

} // namespace woz::test
#endif
