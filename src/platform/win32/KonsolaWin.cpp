/*
 * Console helpers for Windows: command-line arguments as UTF-8, the executable's folder, and
 * whether errors go to a console.
 */
#include "platform/Konsola.h"

#include "platform/win32/BladWin.h"

#include <filesystem>
#include <shellapi.h>

namespace woz {

// argc and argv are ignored; the wide command line is split again so that non-ASCII arguments
// survive. If splitting fails, the list is empty.
std::vector<std::string> ArgumentyProgramu(int, char**) {
    SetConsoleOutputCP(CP_UTF8);
    int n = 0;
    std::vector<std::string> wynik;
    if (wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            wynik.push_back(Utf8ZWide(w[i]));
        LocalFree(w);
    }
    return wynik;
}

std::string KatalogProgramuUtf8() {
    std::wstring bufor(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, bufor.data(), static_cast<DWORD>(bufor.size()));
    bufor.resize(n);
    return Utf8ZWide(std::filesystem::path(bufor).parent_path().wstring());
}

// True only when standard error is a console; a pipe or a file makes GetConsoleMode fail.
bool BledyNaTerminalu() {
    DWORD tryb = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &tryb) != 0;
}

} // namespace woz
