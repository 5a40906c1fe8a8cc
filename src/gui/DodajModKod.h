#pragma once
// The add-other-mod dialog: shows the model, texture, read-me and screenshot files of a downloaded
// mod's folder, asks for its type and stores it as a new record of the other-mods library.
#include "core/intake/DodajMod.h"
#include "gui/OknoDodawania.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace woz::gui {

class TStronaInnychModow;

class TformDodajMod : public TOknoDodawaniaRodzaju<TFolderModu, TStronaInnychModow> {
    Q_OBJECT
  public:
    explicit TformDodajMod(QWidget* rodzic = nullptr);

    TFolderModu Dane() const override;

    QLineEdit* edNazwaMod;
    QComboBox* cboxTypModu;
    QLabel *imgIkonaTyp, *labTypModu;
    QListWidget *chlbPlikiDFF, *chlbPlikiTXD;

  public slots:
    void actDodajModExecute();
    void actDodajModUpdate();

  private:
    void UstawTypModu();
    // Also the type back to the first one.
    void Wyczysc() override;
    void Wypelnij() override;
};

} // namespace woz::gui
