#include "platform/Utrwalenie.h"

#include "common/Blad.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace woz {

void UtrwalFolder(const std::filesystem::path& folder, const std::string& operacja) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw BladSystemu(operacja, folder, std::error_code(errno, std::generic_category()));
    // One call writes out the whole file system's dirty data and metadata, the batch's files and
    // folder entries among them; since Linux 5.8 it also reports a write-back error of any of them.
    const int wynik = ::syncfs(fd);
    const int blad = errno;
    ::close(fd);
    if (wynik != 0) throw BladSystemu(operacja, folder, std::error_code(blad, std::generic_category()));
}

} // namespace woz
