#include "core/install/Porzadki.h"

#include "common/Blad.h"
#include "common/Sciezki.h"
#include "platform/Proces.h"
#include "platform/WpisyFolderu.h"
#include "platform/ZapisAtomowy.h"

#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

void Sprzatnij(const fs::path& folder, fs::file_time_type start, TPorzadki& w) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    std::vector<fs::path> doUsuniecia;
    PrzejrzyjFolder(folder, [&](const TWpisFolderu& wpis) {
        // A temporary file's name begins with a dot: the library's thousands of other names are
        // passed over before any path or conversion is made.
        if (wpis.rodzaj != TRodzajWpisu::Plik || !NazwaZaczynaSieOd(wpis.nazwa, ".")) return;
        const std::string nazwa = NazwaSystemowaW1250(wpis.nazwa);
        if (!NazwaPlikuTymczasowego(nazwa)) return;
        const fs::path sciezka = folder / fs::path(wpis.nazwa);
        if (const auto pid = WlascicielPlikuTymczasowego(nazwa)) {
            // Another copy's save, however long it has been running (a large rebuild), is its own.
            if (ProcesIstnieje(*pid)) return;
        } else {
            // An older build's name tells no owner: only what was there before this run began goes.
            std::error_code e;
            const auto czas = fs::last_write_time(sciezka, e);
            if (e || czas >= start) return;
        }
        doUsuniecia.push_back(sciezka);
    });
    for (const auto& p : doUsuniecia) {
        std::error_code e;
        if (fs::remove(p, e))
            w.usuniete.push_back(p);
        else if (e)
            w.problemy.push_back("Nie usunięto pliku tymczasowego " + SciezkaTekst(p) + " (" + e.message() +
                                 ")");
    }
}

} // namespace

TPorzadki UsunPozostalosci(const fs::path& gra, const fs::path& biblioteka, fs::file_time_type start) {
    TPorzadki w;
    if (!gra.empty())
        for (const char* f : {"data", "models", "wozo_backup"})
            Sprzatnij(ZnajdzSciezke(gra, f), start, w);
    if (!biblioteka.empty()) {
        Sprzatnij(biblioteka, start, w);
        for (const char* f : {"Pliki", "PlikiInne", "dane"})
            Sprzatnij(ZnajdzSciezke(biblioteka, f), start, w);
    }
    return w;
}

} // namespace woz
