/*
 * Takes an exclusive, non-blocking flock on a file, creating it if needed. Zablokuj returns an
 * opaque handle that Zwolnij closes to release the lock.
 */
#include "platform/Blokada.h"

#include "common/Blad.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace woz::blokada {

void* Zablokuj(const std::filesystem::path& plik, const std::string& operacja) {
    const int fd = ::open(plik.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw BladSystemu(operacja, plik, std::error_code(errno, std::generic_category()));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        // A lock held elsewhere is reported as nullptr, not as an error.
        if (e == EWOULDBLOCK) return nullptr;
        throw BladSystemu(operacja, plik, std::error_code(e, std::generic_category()));
    }
    // The descriptor is stored plus one so that descriptor 0 still gives a non-null handle;
    // Zwolnij subtracts it back.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1); // never null
}

void Zwolnij(void* uchwyt) {
    ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(uchwyt) - 1)); // closing releases the lock
}

} // namespace woz::blokada
