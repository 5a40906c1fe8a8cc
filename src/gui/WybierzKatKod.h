#pragma once
// The chooser both add buttons use to ask for a downloaded mod: the folder it was unpacked into, or,
// when the build can unpack archives, the .zip, .7z or .rar file itself.
#include <QObject>
#include <QString>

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

    // Shows the chooser modally over `wlasciciel`.
    void Wybierz(QWidget* wlasciciel);
};

} // namespace woz::gui
