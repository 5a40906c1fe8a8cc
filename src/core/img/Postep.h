#pragma once
// Progress of the long archive operations (search, replacement, rebuild), reported to a window or
// a terminal through one callback.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace woz {

enum class TEtap { Szukanie, Wstawianie, Przebudowa };

struct TPostep {
    TEtap etap = TEtap::Szukanie;
    std::string_view archiwum; // the archive's file name, such as "gta3.img" (Windows-1250)
    std::int64_t zrobione = 0; // entries walked or copied, files backed up
    std::int64_t razem = 0;
    std::string_view nazwa; // the entry or file being handled (Windows-1250)
};

// Called on the thread that runs the operation; it may set the rebuild's cancel flag.
using TFunkcjaPostepu = std::function<void(const TPostep&)>;

// "nn:ss": minutes and seconds of an operation's time, two digits each; whole hours are not shown.
inline std::string CzasOperacjiTekst(std::chrono::milliseconds czas) {
    long long s = std::chrono::duration_cast<std::chrono::seconds>(czas).count();
    if (s < 0) s = 0;
    char b[8];
    std::snprintf(b, sizeof b, "%02lld:%02lld", (s / 60) % 60, s % 60);
    return b;
}

} // namespace woz
