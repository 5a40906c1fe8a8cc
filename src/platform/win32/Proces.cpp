#include "platform/Proces.h"

#include <windows.h>

namespace woz {

void PracaWTle() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

std::uint32_t IdProcesu() {
    return static_cast<std::uint32_t>(GetCurrentProcessId());
}

bool ProcesIstnieje(std::uint32_t pid) {
    if (pid == 0) return false;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to look into
    DWORD kod = 0;
    const bool zyje = GetExitCodeProcess(h, &kod) && kod == STILL_ACTIVE;
    CloseHandle(h);
    return zyje;
}

std::uint32_t ZwolnijUsunietePoZakonczeniu() {
    return 0; // a replaced file is let go where it is replaced
}

} // namespace woz
