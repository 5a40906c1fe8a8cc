#pragma once
// The vehicle installation dialog: shows which data-file entries and archive files are about to be
// written, lets the user leave some out, writes them and reports it. In restoring mode it puts a
// stock vehicle back from its backups and stock entries.
#include "core/install/Instalacja.h"
#include "gui/Zadanie.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace woz::gui {

class TformInstaluj : public QDialog {
    Q_OBJECT
  public:
    explicit TformInstaluj(QWidget* rodzic);
    void UstawKatalogGTA(const std::filesystem::path& gra) { KatalogGTA = gra; }
    // The stock store, asked for when needed (null when it could not be read).
    void UstawMagazyn(std::function<const TMagazynDanych*()> m) { magazyn = std::move(m); }

    // The caller's inputs (entries, files, names, mode and the two lists' items).
    TInstalacja inst;
    // Set only after "Instaluj" has run during this showing.
    bool Zainstalowano = false;
    // The summary shown after the last run (for the caller and the tests).
    QString Podsumowanie;

    // "Instaluj jako: elegy" (or the restored vehicle), and a warning when the history shows another
    // mod installed over that vehicle.
    QLabel *labCel, *labUwaga;
    QListWidget *chlbInstWpisy, *chlbInstPliki;
    QPushButton *btnInstaluj, *btnAnuluj;

  public slots:
    // Starts the writes off the interface thread and returns; the summary follows their end.
    void btnInstalujClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void done(int wynik) override;

  private:
    void PoInstalacji(TWynikZadania<std::vector<std::string>> wynik);
    void WypelnijListy();
    void PokazCel();
    void AktualizujPrzyciski();

    std::filesystem::path KatalogGTA;
    std::function<const TMagazynDanych*()> magazyn;
    bool trwa = false; // the writes are running
};

} // namespace woz::gui
