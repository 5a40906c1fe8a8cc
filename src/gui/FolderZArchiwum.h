#pragma once
// What the add dialogs share for downloaded mods: a folder or an archive (unpacked off the interface
// thread into a temporary folder that lives as long as the returned object), and taking a file or
// folder dropped onto a list.
#include "core/intake/Rozpakuj.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace woz::gui {

// The mod's folder for an add dialog; nullptr (after telling the user why) when the path is neither
// a folder nor an archive that can be unpacked. Entries left out of an archive are listed to the user.
std::unique_ptr<TZrodloModu> OtworzFolderModuGui(QWidget* rodzic, const QString& sciezka);

// Makes the widget (a list's viewport when it is a list) take one dropped local file or folder and
// hand its path to akcja.
void PrzyjmujUpuszczone(QWidget* cel, std::function<void(const QString&)> akcja);

} // namespace woz::gui
