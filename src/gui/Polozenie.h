#pragma once
// Where the main window stood when the program last ended and how large it was, and the game folder
// the player chose, kept in Wozownia.ini beside the library (an INI file: [OknoGlowne] with x, y,
// szer, wys and maks, [Gra] with katalog). Never anything in the game folder.
#include <filesystem>

class QWidget;

namespace woz::gui {

std::filesystem::path PlikUstawien(const std::filesystem::path& biblioteka);
// Before the window is first shown: its saved size (never below its smallest, never above the
// screen), at its saved place when that is on a screen, else centred; maximised when it was.
void PrzywrocPolozenie(QWidget* okno, const std::filesystem::path& biblioteka);
// A maximised window keeps the place and size it had before (it comes back to them when restored).
// A library folder that cannot be written keeps nothing; the next start centres the window.
void ZapiszPolozenie(const QWidget* okno, const std::filesystem::path& biblioteka);

// The game folder chosen before, when it still holds the game; empty otherwise (searched again).
std::filesystem::path ZapamietanaGra(const std::filesystem::path& biblioteka);
// Returns false when the settings file could not be written (the choice then lasts this run only).
bool ZapamietajGre(const std::filesystem::path& biblioteka, const std::filesystem::path& gra);

} // namespace woz::gui
