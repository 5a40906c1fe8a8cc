/*
 * Forces every regular file under a folder, at any depth, out to disk, opening and closing one
 * file at a time.
 */
#include "platform/Utrwalenie.h"

#include "platform/win32/BladWin.h"

#include <system_error>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

void UtrwalFolder(const fs::path& folder, const std::string& operacja) {
    // Flushing the whole volume needs an administrator: each file of the batch is flushed instead.
    std::vector<fs::path> pliki;
    std::error_code ec;
    // All files are collected first, so an error while listing throws before any file is flushed.
    for (fs::recursive_directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code e;
        if (it->is_regular_file(e)) pliki.push_back(it->path());
    }
    // Per-entry type errors only leave that entry out; only an error from the iterator itself
    // throws.
    if (ec) throw BladSystemu(operacja, folder, ec);
    for (const auto& p : pliki) {
        HANDLE h =
            CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) throw BladWin(operacja, p, GetLastError());
        const bool ok = FlushFileBuffers(h);
        // The error code is read before CloseHandle, which could overwrite it.
        const DWORD e = GetLastError();
        CloseHandle(h);
        if (!ok) throw BladWin(operacja, p, e);
    }
}

} // namespace woz
