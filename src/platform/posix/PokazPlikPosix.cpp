#include "platform/PokazPlik.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace woz {

namespace {

std::vector<char*> Argv(const std::vector<std::string>& argumenty) {
    std::vector<char*> argv;
    for (const auto& a : argumenty)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs the first program and, when it fails, the second, in a detached process (no shell): the caller
// waits only until one of them has been started, never for the file manager or D-Bus. A pipe closed
// on exec tells it whether anything could be started at all. Everything the children need is
// prepared before fork; they call only fork, exec, read, write, wait and _exit.
bool UruchomOdlaczone(const std::vector<std::string>& pierwszy, const std::vector<std::string>& zapasowy) {
    std::vector<char*> a = Argv(pierwszy), b = Argv(zapasowy);
    int wynik[2], start[2];
    if (pipe2(wynik, O_CLOEXEC) != 0) return false;
    if (pipe2(start, O_CLOEXEC) != 0) {
        close(wynik[0]);
        close(wynik[1]);
        return false;
    }
    const int nic = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t posrednik = fork();
    if (posrednik == 0) {
        const pid_t wnuk = fork(); // adopted by init; the caller reaps only this child, at once
        if (wnuk != 0) _exit(wnuk > 0 ? 0 : 1);
        close(wynik[0]); // start[0] stays: this process reads whether the first program started
        setsid();
        if (nic >= 0) {
            dup2(nic, 0);
            dup2(nic, 1);
        }
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(a[0], a.data());
            const char blad = 'F';
            (void)!write(start[1], &blad, 1);
            _exit(127);
        }
        close(start[1]);
        // Nothing comes through when the first program was started (exec closed the pipe).
        char c = 0;
        ssize_t n;
        do
            n = pid > 0 ? read(start[0], &c, 1) : 1;
        while (n < 0 && errno == EINTR);
        if (n == 0) {
            const char ok = 'S';
            (void)!write(wynik[1], &ok, 1);
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            _exit(0);
        execvp(b[0], b.data());
        const char blad = 'F';
        (void)!write(wynik[1], &blad, 1);
        _exit(127);
    }
    close(wynik[1]);
    close(start[0]);
    close(start[1]);
    if (nic >= 0) close(nic);
    if (posrednik < 0) {
        close(wynik[0]);
        return false;
    }
    int status = 0;
    while (waitpid(posrednik, &status, 0) < 0 && errno == EINTR) {
    }
    bool uruchomiono = false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        // 'S': the first program runs; end of file: the fallback replaced the process; 'F': neither.
        char c = 0;
        ssize_t n;
        do
            n = read(wynik[0], &c, 1);
        while (n < 0 && errno == EINTR);
        uruchomiono = n == 0 || (n == 1 && c == 'S');
    }
    close(wynik[0]);
    return uruchomiono;
}

std::string Uri(const std::filesystem::path& p) {
    static const char* hex = "0123456789ABCDEF";
    std::string u = "file://";
    for (unsigned char c : p.string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '_' || c == '.' || c == '~')
            u += static_cast<char>(c);
        else {
            u += '%';
            u += hex[c >> 4];
            u += hex[c & 15];
        }
    }
    return u;
}

} // namespace

bool PokazPlikWMenedzerze(const std::filesystem::path& plik) {
    const auto bezwzgledna = std::filesystem::absolute(plik);
    return UruchomOdlaczone({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.FileManager1",
                             "--type=method_call", "/org/freedesktop/FileManager1",
                             "org.freedesktop.FileManager1.ShowItems", "array:string:" + Uri(bezwzgledna),
                             "string:"},
                            {"xdg-open", bezwzgledna.parent_path().string()});
}

} // namespace woz
