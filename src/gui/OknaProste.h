#pragma once
// Dialogs that so far are only their window: each is created once at start-up with its caption.
#include <QDialog>

namespace woz::gui {

class TOknoDialogowe : public QDialog {
    Q_OBJECT
  public:
    TOknoDialogowe(const QString& nazwa, const QString& tytul, QWidget* rodzic) : QDialog(rodzic) {
        setObjectName(nazwa);
        setWindowTitle(tytul);
    }
};

#define WOZ_OKNO_PROSTE(Klasa, nazwa, tytul)                                                                 \
    class Klasa : public TOknoDialogowe {                                                                    \
      public:                                                                                                \
        explicit Klasa(QWidget* rodzic) : TOknoDialogowe(nazwa, tytul, rodzic) {}                            \
    };

WOZ_OKNO_PROSTE(TformAbout, "formAbout", "O programie")
WOZ_OKNO_PROSTE(TformDodajMod, "formDodajMod", "Dodawanie nowego mod-u")

#undef WOZ_OKNO_PROSTE

} // namespace woz::gui
