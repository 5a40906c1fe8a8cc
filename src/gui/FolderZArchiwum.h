#pragma once
// What the add dialogs share for downloaded mods: a folder or an archive (unpacked off the interface
// thread into a temporary folder that lives as long as the source handed over), and taking a file or
// folder dropped onto a list.
#include "common/Blad.h"
#include "core/intake/Rozpakuj.h"

#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <QPointer>
#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

class QWidget;

namespace woz::gui {

// Lists the entries of an unpacked archive that were left out (nothing when none was).
void PokazPominiete(QWidget* rodzic, const TZrodloModu& zrodlo);

// The reason of a failed read as one line: a Blad's own reason, otherwise the whole message.
inline QString PowodOdczytu(const std::exception& e) {
    const auto* b = dynamic_cast<const Blad*>(&e);
    const std::string& powod = b && !b->Powod().empty() ? b->Powod() : std::string(e.what());
    return QString::fromUtf8(powod.data(), static_cast<qsizetype>(powod.size())).simplified();
}

// Opens `sciezka` (a folder, or an archive unpacked into a temporary folder) and searches its
// folder with `czytaj`, both on a worker thread: a large folder (a whole disk) takes seconds, and the
// window stays painted, with a busy cursor, taking no other command meanwhile. Returns at once;
// `gotowe(zrodlo, wynik)` runs on the interface thread once done when it succeeded; otherwise the
// user is told why, then `nieudane(powod)` runs with the reason as one line. Entries left out of an
// archive are listed to the user first.
template <class F, class G>
void WczytajFolderModuGui(QWidget* okno, const QString& sciezka, F czytaj, G gotowe,
                          std::function<void(const QString& powod)> nieudane = {}) {
    using R = decltype(czytaj(std::filesystem::path()));
    struct TWczytany {
        std::unique_ptr<TZrodloModu> zrodlo;
        R wynik;
    };
    std::error_code ec;
    const auto tymczasowy = std::filesystem::temp_directory_path(ec);
    const std::filesystem::path plik = SciezkaZ(sciezka);
    auto* z = new TZadanie(okno);
    z->UstawAnulowalne(false);
    QPointer<QWidget> o(okno);
    z->Uruchom(
        [plik, tymczasowy, czytaj]() {
            auto zrodlo = std::make_unique<TZrodloModu>(plik, tymczasowy);
            R wynik = czytaj(zrodlo->Folder());
            wynik.rozpakowane = zrodlo->Tymczasowy(); // removed with the dialog: no copy of its own needed
            return std::make_shared<TWczytany>(TWczytany{std::move(zrodlo), std::move(wynik)});
        },
        [o, gotowe, nieudane](TWynikZadania<std::shared_ptr<TWczytany>> w) {
            std::shared_ptr<TWczytany> wczytany;
            try {
                wczytany = w.Wartosc();
            } catch (const std::exception& e) {
                PokazBlad(o, e);
                if (nieudane) nieudane(PowodOdczytu(e));
                return;
            }
            PokazPominiete(o, *wczytany->zrodlo);
            gotowe(std::move(wczytany->zrodlo), std::move(wczytany->wynik));
        });
}

} // namespace woz::gui
