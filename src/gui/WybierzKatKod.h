#pragma once
// The folder chooser both add buttons use to ask for the folder a downloaded mod was unpacked into.
#include <QObject>
#include <QString>

class QWidget;

namespace woz::gui {

class TWybierzKat : public QObject {
    Q_OBJECT
  public:
    explicit TWybierzKat(QObject* wlasciciel = nullptr) : QObject(wlasciciel) {}

    // In: the folder selected when the chooser opens (empty: none). Out: the chosen folder; unchanged
    // when the user cancels, so a caller that clears it first reads an empty text as "cancelled".
    QString Katalog;
    // Shown as the chooser's title in place of "Wybierz folder " + Katalog when not empty.
    QString Tytul;

    // Shows the chooser modally over `wlasciciel`.
    void Wybierz(QWidget* wlasciciel);
};

} // namespace woz::gui
