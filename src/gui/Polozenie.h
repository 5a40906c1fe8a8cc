#pragma once
// Where the main window stood when the program last ended, kept in Wozownia.ini beside the library
// (an INI file: one [OknoGlowne] group with x and y). Never anything in the game folder.
#include <filesystem>

class QWidget;

namespace woz::gui {

std::filesystem::path PlikUstawien(const std::filesystem::path& biblioteka);
// Before the window is first shown: at its saved place when that is on a screen, else centred.
void PrzywrocPolozenie(QWidget* okno, const std::filesystem::path& biblioteka);
// A library folder that cannot be written keeps nothing; the next start centres the window.
void ZapiszPolozenie(const QWidget* okno, const std::filesystem::path& biblioteka);

} // namespace woz::gui
