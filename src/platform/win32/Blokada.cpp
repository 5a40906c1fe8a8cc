#include "platform/Blokada.h"

#include "common/Blad.h"
#include "platform/win32/BladWin.h"

#include <windows.h>

namespace woz::blokada {

void* Zablokuj(const std::filesystem::path& plik, const std::string& operacja) {
    // Opened without sharing: a second copy's open is refused until this handle is closed.
    HANDLE h = CreateFileW(plik.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION) return nullptr;
        throw BladWin(operacja, plik, e);
    }
    return h;
}

void Zwolnij(void* uchwyt) {
    CloseHandle(static_cast<HANDLE>(uchwyt));
}

} // namespace woz::blokada
