#include "platform/ZapisAtomowy.h"

#include "common/Blad.h"
#include "platform/Proces.h"

#include <atomic>
#include <string>

namespace woz {

namespace fs = std::filesystem;

namespace {
bool Cyfry(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
bool LiteryICyfry(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}
// What follows ".tmp" in a temporary file's name; empty for any other name.
std::string_view Ogon(std::string_view n) {
    if (n.size() < 2 || n[0] != '.') return {};
    const auto p = n.rfind(".tmp");
    if (p == std::string_view::npos || p < 2) return {}; // the target's own name is not empty
    return n.substr(p + 4);
}
} // namespace

bool NazwaPlikuTymczasowego(std::string_view n) {
    const std::string_view ogon = Ogon(n);
    if (ogon.size() == 6 && LiteryICyfry(ogon)) return true;
    const auto podkreslnik = ogon.find('_');
    return podkreslnik != std::string_view::npos && Cyfry(ogon.substr(0, podkreslnik)) &&
           Cyfry(ogon.substr(podkreslnik + 1));
}

std::optional<std::uint32_t> WlascicielPlikuTymczasowego(std::string_view n) {
    if (!NazwaPlikuTymczasowego(n)) return std::nullopt;
    const std::string_view ogon = Ogon(n);
    const auto podkreslnik = ogon.find('_');
    if (podkreslnik == std::string_view::npos) return std::nullopt; // an older build's name
    std::uint64_t pid = 0;
    for (char c : ogon.substr(0, podkreslnik)) {
        pid = pid * 10 + static_cast<std::uint64_t>(c - '0');
        if (pid > 0xffffffffu) return std::nullopt; // no process has such an id
    }
    return static_cast<std::uint32_t>(pid);
}

fs::path UtworzPlikTymczasowy(const fs::path& cel, const std::function<bool(const fs::path&)>& utworz) {
    // Shared by every save of this process, so two threads never try the same name twice.
    static std::atomic<unsigned> licznik{0};
    const std::string pid = std::to_string(IdProcesu());
    for (int proba = 0; proba < 100; ++proba) {
        fs::path nazwa(".");
        nazwa += cel.filename();
        nazwa += ".tmp" + pid + "_" + std::to_string(licznik++);
        const fs::path t = cel.parent_path() / nazwa;
        if (utworz(t)) return t;
    }
    throw Blad("Nie można utworzyć pliku tymczasowego", cel,
               "Wszystkie sprawdzone nazwy pliku tymczasowego są zajęte.");
}

} // namespace woz
