#include "platform/PokazPlik.h"

#include <windows.h>

#include <string>

namespace woz {

bool PokazPlikWMenedzerze(const std::filesystem::path& plik) {
    // Explorer parses its own command line: the path goes in quotes so that blanks and commas in it
    // stay part of the path. No shell is involved.
    std::wstring linia = L"explorer.exe /select,\"" + std::filesystem::absolute(plik).wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, linia.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

} // namespace woz
