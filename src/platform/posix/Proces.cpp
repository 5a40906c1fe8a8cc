#include "platform/Proces.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace woz {

std::uint32_t IdProcesu() {
    return static_cast<std::uint32_t>(::getpid());
}

bool ProcesIstnieje(std::uint32_t pid) {
    if (pid == 0 || pid > 0x7fffffffu) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno == EPERM; // there, but not ours to signal
}

} // namespace woz
