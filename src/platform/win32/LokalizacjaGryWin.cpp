/*
 * Finds the game's executable on Windows by trying a fixed default install path first and then the
 * ExePath value under the installer's registry key. SzukajGry reports the last path it tried and
 * whether that path is an existing regular file.
 */
#include "platform/LokalizacjaGry.h"

#include "platform/win32/BladWin.h"

#include <system_error>

namespace woz {

namespace fs = std::filesystem;

std::optional<std::string> CzytajExePathZRejestru() {
    const wchar_t* klucz = L"SOFTWARE\\Rockstar Games\\GTA San Andreas\\Installation\\";
    // The installer is a 32-bit program: its key lives in the 32-bit view on 64-bit Windows.
    for (REGSAM widok : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY h{};
        // A view whose key cannot be opened is skipped; the first view that opens decides the
        // result, even when its value is missing.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, klucz, 0, KEY_READ | widok, &h) != ERROR_SUCCESS) continue;
        DWORD typ = 0, rozmiar = 0;
        std::wstring wartosc;
        if (RegQueryValueExW(h, L"ExePath", nullptr, &typ, nullptr, &rozmiar) == ERROR_SUCCESS &&
            (typ == REG_SZ || typ == REG_EXPAND_SZ) && rozmiar > 0) {
            // rozmiar is in bytes and may not include a terminating null, so one extra wide
            // character is reserved.
            wartosc.resize(rozmiar / sizeof(wchar_t) + 1);
            if (RegQueryValueExW(h, L"ExePath", nullptr, nullptr, reinterpret_cast<BYTE*>(wartosc.data()),
                                 &rozmiar) == ERROR_SUCCESS) {
                wartosc.resize(rozmiar / sizeof(wchar_t));
                // Stored strings often carry their own terminators, and these are trimmed off.
                while (!wartosc.empty() && wartosc.back() == L'\0')
                    wartosc.pop_back();
            } else {
                wartosc.clear();
            }
        }
        RegCloseKey(h);
        // An opened key without a usable string value gives an empty string, not nullopt.
        return Utf8ZWide(wartosc);
    }
    return std::nullopt;
}

TWynikSzukaniaGry SzukajGry() {
    TWynikSzukaniaGry w;
    std::error_code ec;
    w.kandydat = fs::path(L"C:\\Program Files\\Rockstar Games\\GTA San Andreas\\gta_sa.exe");
    if (fs::is_regular_file(w.kandydat, ec)) {
        w.znaleziono = true;
        return w;
    }
    if (auto wartosc = CzytajExePathZRejestru()) {
        const std::string s = BezCudzyslowow(*wartosc);
        // An empty value leaves an empty candidate, so znaleziono stays false.
        w.kandydat = s.empty() ? fs::path() : fs::path(WideZUtf8(s));
        w.znaleziono = !s.empty() && fs::is_regular_file(w.kandydat, ec);
    }
    return w;
}

} // namespace woz
