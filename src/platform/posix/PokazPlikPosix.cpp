#include "platform/PokazPlik.h"

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace woz {

namespace {

// Runs a program with these arguments (no shell) and waits for it; true when it exited with 0.
bool Uruchom(const std::vector<std::string>& argumenty) {
    std::vector<char*> argv;
    for (const auto& a : argumenty)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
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
    if (Uruchom({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.FileManager1",
                 "--type=method_call", "/org/freedesktop/FileManager1",
                 "org.freedesktop.FileManager1.ShowItems", "array:string:" + Uri(bezwzgledna), "string:"}))
        return true;
    return Uruchom({"xdg-open", bezwzgledna.parent_path().string()});
}

} // namespace woz
