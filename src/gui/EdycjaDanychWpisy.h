#pragma once
// The data editor's two entry pages (vehicles.ide, handling.cfg): the stock values on the left,
// read-only, the mod's values on the right; saving builds the entry from the mod boxes.
#include "core/gamedata/WpisWGrze.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace woz::gui {

class TformEdycjaDanychPoj;

class TStronaWpisu : public QWidget {
    Q_OBJECT
  public:
    // plik: TPlikDanych::VehIde or TPlikDanych::HandlCfg.
    TStronaWpisu(TPlikDanych plik, TformEdycjaDanychPoj& okno, QWidget* rodzic);

    TPlikDanych Plik() const { return plik; }
    // Fills the page for the mod's entry (or none) and the vehicle's name; false, with every box
    // emptied and saving disabled, when no stock vehicle fits.
    bool Pokaz(const std::string& wpisModu, const std::string& nazwa);
    // The values of the mod boxes, in the entry's order (bytes).
    std::vector<std::string> WartosciModu() const;

    std::vector<QLineEdit*> edOrg, edMod; // 15 or 36 each, in the entry's order
    QLabel* pnZrodlo;                     // pnZrodloVehIde, pnZrodloHandlCfg
    QPushButton *btnOK, *btnAnuluj;       // btnOKVehIde / btnAnulujVehIde, ...HandlCfg
    // vehicles.ide only: the pick list and its three buttons.
    QListWidget* lboxWybor = nullptr;
    QToolButton *btnTyp = nullptr, *btnAnims = nullptr, *btnClass = nullptr;

  public slots:
    void btnOKClick();
    // "..." beside type (0), anims (1) or class (2).
    void PokazWybor(int lista);

  protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  private:
    void Wybierz();
    // Hides the pick list, the focus back on the button that opened it.
    void ZamknijWybor();
    void ZbudujVehIde(QWidget* lewy, QWidget* prawy);
    void ZbudujHandlCfg(QWidget* lewy, QWidget* prawy);
    QLineEdit* Pole(QWidget* rodzic, const QString& nazwa, int x, int y, int szer, bool org);
    void Wyroznij(std::size_t i);

    TPlikDanych plik;
    TformEdycjaDanychPoj& okno;
    QLineEdit* wyborDla = nullptr; // the box the pick list serves
};

} // namespace woz::gui
