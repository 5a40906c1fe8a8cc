#pragma once
// What the add dialogs share for downloaded mods: a folder or an archive (unpacked off the interface
// thread into a temporary folder that lives as long as the returned object), and taking a file or
// folder dropped onto a list.
#include "core/intake/Rozpakuj.h"

#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace woz::gui {

// The mod's folder for an add dialog; nullptr (after telling the user why) when the path is neither
// a folder nor an archive that can be unpacked. Entries left out of an archive are listed to the user.
std::unique_ptr<TZrodloModu> OtworzFolderModuGui(QWidget* rodzic, const QString& sciezka);

// Opens `sciezka` as OtworzFolderModuGui does into `zrodlo`, then searches its folder with `czytaj` on
// a worker thread: a large folder (a whole disk) takes seconds, and the window stays painted, with a
// busy cursor, taking no other command meanwhile. Empty (zrodlo let go, the user told why) on failure.
template <class F>
auto WczytajFolderModuGui(QWidget* okno, const QString& sciezka, std::unique_ptr<TZrodloModu>& zrodlo,
                          F czytaj) -> std::optional<decltype(czytaj(std::filesystem::path()))> {
    zrodlo = OtworzFolderModuGui(okno, sciezka);
    if (!zrodlo) return std::nullopt;
    try {
        TZadanie z(okno);
        z.UstawAnulowalne(false);
        const std::filesystem::path folder = zrodlo->Folder();
        return z.Wykonaj([&]() { return czytaj(folder); });
    } catch (const std::exception& e) {
        zrodlo.reset();
        PokazBlad(okno, e);
        return std::nullopt;
    }
}

// Makes the widget (a list's viewport when it is a list) take one dropped local file or folder and
// hand its path to akcja.
void PrzyjmujUpuszczone(QWidget* cel, std::function<void(const QString&)> akcja);

} // namespace woz::gui
