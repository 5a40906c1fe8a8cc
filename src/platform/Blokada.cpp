#include "platform/Blokada.h"

#include "common/Blad.h"
#include "platform/Proces.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace woz {

namespace fs = std::filesystem;

namespace {
// The system's lock belongs to one open file: a second take in this process would refuse itself,
// so each lock is held once per process and counted.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
struct TTrzymana {
    int ile = 0;
    void* uchwyt = nullptr;
    std::uint32_t proces = 0; // a child made by fork inherits the map, not the lock
};
std::map<fs::path, TTrzymana>& Trzymane() {
    static std::map<fs::path, TTrzymana> t;
    return t;
}
} // namespace

TBlokada::TBlokada(const fs::path& plik, const std::string& operacja) {
    std::error_code ec;
    fs::path klucz = fs::weakly_canonical(plik, ec);
    if (ec) klucz = plik; // the lock file's folder is missing: taking the lock reports it
    std::lock_guard<std::mutex> l(Mutex());
    auto& t = Trzymane();
    if (auto it = t.find(klucz); it != t.end()) {
        if (it->second.proces == IdProcesu()) {
            ++it->second.ile;
            klucz_ = klucz;
            return;
        }
        t.erase(it);
    }
    void* h = blokada::Zablokuj(plik, operacja);
    if (!h)
        throw Blad(operacja, plik,
                   "Inna uruchomiona kopia Wozowni zmienia teraz te pliki. Spróbuj ponownie, gdy skończy.");
    t.emplace(klucz, TTrzymana{1, h, IdProcesu()});
    klucz_ = klucz;
}

TBlokada::~TBlokada() {
    std::lock_guard<std::mutex> l(Mutex());
    auto& t = Trzymane();
    auto it = t.find(klucz_);
    if (it == t.end()) return;
    if (--it->second.ile > 0) return;
    blokada::Zwolnij(it->second.uchwyt);
    t.erase(it);
}

} // namespace woz
