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
// waits only for the short-lived intermediate child, never for the file manager or D-Bus. Everything
// the children need is prepared before fork; they call only fork, exec, wait and _exit.
bool UruchomOdlaczone(const std::vector<std::string>& pierwszy, const std::vector<std::string>& zapasowy) {
    std::vector<char*> a = Argv(pierwszy), b = Argv(zapasowy);
    const int nic = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t posrednik = fork();
    if (posrednik < 0) {
        if (nic >= 0) close(nic);
        return false;
    }
    if (posrednik == 0) {
        const pid_t wnuk = fork(); // adopted by init; the caller reaps only this child, at once
        if (wnuk != 0) _exit(wnuk > 0 ? 0 : 1);
        setsid();
        if (nic >= 0) {
            dup2(nic, 0);
            dup2(nic, 1);
        }
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(a[0], a.data());
            _exit(127);
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            _exit(0);
        execvp(b[0], b.data());
        _exit(127);
    }
    if (nic >= 0) close(nic);
    int status = 0;
    while (waitpid(posrednik, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
