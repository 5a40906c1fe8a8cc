#pragma once
// The add-vehicle dialog: shows what a downloaded mod's folder holds and stores it as a new record
// of the vehicle library.
#include "core/intake/DodajPojazd.h"
#include "gui/OknoDodawania.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace woz::gui {

class TStronaPojazdow;

class TformDodajPojazd : public TOknoDodawaniaRodzaju<TFolderPojazdu, TStronaPojazdow> {
    Q_OBJECT
  public:
    explicit TformDodajPojazd(QWidget* rodzic = nullptr);

    TFolderPojazdu Dane() const override;

    QLineEdit *edNazwaPoj, *edNazwaGTA;
    QLineEdit *edScDFF, *edScTXD;
    QListWidget* chlbInnePliki;
    QLineEdit *edWpisIDE, *edWpisCFG, *edWpisCC, *edWpisCM;
    QLabel* labBrakPlikow; // shown when the folder holds no model and no texture

  public slots:
    void btnOKClick();

  private:
    void edNazwaPojChange();
    void Wyczysc() override;
    void Wypelnij() override;
};

} // namespace woz::gui
