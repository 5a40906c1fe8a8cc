#pragma once
// The installation history window: both histories, sorting by column, and "Odinstaluj", which shows
// the installation dialogs in their uninstalling mode; they run the same journaled uninstallation as
// the command line, which also drops the history record and the backups.
#include "core/install/WierszeHistorii.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace woz::gui {

class TOkna;

class TformInstalHist : public QDialog {
    Q_OBJECT
  public:
    TformInstalHist(TOkna* okna, QWidget* rodzic);

    // "pojazdy" selects the vehicle history; anything else the other-mod history.
    std::string RodzajHistorii = "pojazdy";
    // Vehicle history: the mod whose first row is selected on opening.
    std::string ZaznaczMod;
    // Told after an uninstallation has rewritten the other-mod history (the page refills its list).
    std::function<void()> OdswiezListeModow;

    const std::vector<TWierszHistorii>& Wiersze() const { return wiersze; }

    QAction* actOdinstaluj; // also Del
    QPushButton *btnOdinstaluj, *btnZakoncz;
    QTreeWidget* lvHistInst;
    QLabel* labLiczba;

  public slots:
    void actOdinstalujExecute();
    void lvHistInstColumnClick(int kolumna);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool Pojazdy() const { return RodzajHistorii == "pojazdy"; }
    void Wczytaj();
    void WypelnijListe(int zaznacz);
    void AktualizujPrzyciski();
    void OdinstalujPojazd(int w);
    void OdinstalujMod(int w);

    TOkna* okna;
    std::vector<TWierszHistorii> wiersze;
    std::array<TZnakSortowania, 3> znaki{};
};

} // namespace woz::gui
