/*
 * Converts text between UTF-16 and UTF-8 with the Win32 code-page calls, and builds a Blad whose
 * reason is the system's own message for an error code. Each conversion asks for the output length
 * first, then fills a buffer of exactly that size.
 */
#include "platform/win32/BladWin.h"

namespace woz {

std::string Utf8ZWide(const std::wstring& w) {
    if (w.empty()) return {};
    int n =
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring WideZUtf8(const std::string& s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

Blad BladWin(std::string operacja, const std::filesystem::path& sciezka, DWORD kod) {
    wchar_t* bufor = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, kod, 0, reinterpret_cast<wchar_t*>(&bufor), 0, nullptr);
    // FormatMessageW allocates the buffer itself and it is released with LocalFree; n of zero
    // means the system has no text for this code.
    std::wstring tekst = n && bufor ? std::wstring(bufor, n) : L"";
    if (bufor) LocalFree(bufor);
    // System messages end in a line break, which would otherwise end up inside the error text.
    while (!tekst.empty() && (tekst.back() == L'\r' || tekst.back() == L'\n' || tekst.back() == L' '))
        tekst.pop_back();
    std::string powod = Utf8ZWide(tekst);
    // A code with no text still gets a reason that carries the number, e.g. kod 1234 ends the
    // reason with "1234.".
    if (powod.empty()) powod = "Kod błędu systemu " + std::to_string(kod) + ".";
    return Blad(std::move(operacja), sciezka, powod);
}

} // namespace woz
