#pragma once
#include "common/Blad.h"

#include <windows.h>

namespace woz {
// An error with the system's own text for a GetLastError() code.
Blad BladWin(std::string operacja, const std::filesystem::path& sciezka, DWORD kod);
std::string Utf8ZWide(const std::wstring& w);
std::wstring WideZUtf8(const std::string& s);
} // namespace woz
