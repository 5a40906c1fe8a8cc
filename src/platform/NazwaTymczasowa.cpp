#include "platform/ZapisAtomowy.h"

namespace woz {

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
} // namespace

bool NazwaPlikuTymczasowego(std::string_view n) {
    if (n.size() < 2 || n[0] != '.') return false;
    const auto p = n.rfind(".tmp");
    if (p == std::string_view::npos || p < 2) return false; // the target's own name is not empty
    const std::string_view ogon = n.substr(p + 4);
    if (ogon.size() == 6 && LiteryICyfry(ogon)) return true;
    const auto podkreslnik = ogon.find('_');
    return podkreslnik != std::string_view::npos && Cyfry(ogon.substr(0, podkreslnik)) &&
           Cyfry(ogon.substr(podkreslnik + 1));
}

} // namespace woz
