#pragma once
// The chooser both add buttons use to ask for a downloaded mod: the folder it was unpacked into, or,
// when the build can unpack archives, the .zip, .7z or .rar file itself; and the question for the
// game's folder.
#include <QObject>
#include <QString>

#include <filesystem>

class QWidget;

namespace woz::gui {

class TWybierzKat : public QObject {
    Q_OBJECT
  public:
    explicit TWybierzKat(QObject* wlasciciel = nullptr) : QObject(wlasciciel) {}

    // In: the folder selected when the chooser opens (empty: none). Out: the chosen folder or archive;
    // unchanged when the user cancels, so a caller that clears it first reads an empty text as "cancelled".
    QString Katalog;
    // Shown as the chooser's title in place of "Wybierz folder " + Katalog when not empty.
    QString Tytul;

    // Shows the chooser modally over `wlasciciel`, hidden (dot) folders listed.
    void Wybierz(QWidget* wlasciciel);
};

// Asks for the game by its executable (gta_sa.exe, or gta-sa.exe of the Steam build), opening in
// `poczatek` when it is a folder. Hidden folders are listed: Steam and Wine keep games under ~/.local,
// ~/.steam and ~/.wine. A folder that is not the game (the remastered edition, no executable) is
// refused with the reason and the question asked again. Returns the game folder; empty: cancelled.
std::filesystem::path WybierzGre(QWidget* wlasciciel, const std::filesystem::path& poczatek = {});

} // namespace woz::gui
