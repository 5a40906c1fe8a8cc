#pragma once
// The file replacement dialog: an other mod's files go into the archives that hold them (with
// backups and a history record), or, when uninstalling a history record, its backups go back.
#include "core/install/InstalacjaModu.h"
#include "core/install/Odinstalowanie.h"
#include "gui/Zadanie.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace woz::gui {

class TformZamienPliki : public QDialog {
    Q_OBJECT
  public:
    explicit TformZamienPliki(QWidget* rodzic);
    void UstawKatalogGTA(const std::filesystem::path& gra) { KatalogGTA = gra; }

    // Caller's inputs, set before showing.
    void UstawPliki(std::vector<TPlikDoWstawienia> pliki);
    // "sprawdź wszystkie" (all four) or "wybrane archiwa" with these boxes; both are then disabled.
    void UstawArchiwa(bool wszystkie, const std::array<bool, kLiczbaArchiwow>& zaznaczone);
    // The installing caller's run: files, archives (then locked), the mod's name.
    void UstawInstalacje(TZamianaModu zamiana);
    // Uninstalling the other-mod history's record at `pozycja`: its backups (not to be unticked) go back
    // through the same run as the command line's; the button says "Odinstaluj".
    void UstawOdinstalowanie(std::size_t pozycja, const std::string& nazwaModu, TPrzywrocenieModu p);
    std::string NazwaModu;
    std::optional<std::size_t> PozycjaHistorii; // set: the dialog uninstalls that record
    bool Odinstalowano = false;                 // the uninstalling run completed
    // Told when an installing run replaced something (the other-mods page marks the mod installed).
    std::function<void(int stan, const std::string& nazwaModu)> UstawStanModu;

    const std::vector<TPlikDoWstawienia>& Pliki() const { return pliki; }

    QTreeWidget* lvPliki;
    QRadioButton *rgrWstawDoWybrane, *rgrWstawDoWszystkie;
    std::array<QCheckBox*, kLiczbaArchiwow> chboxArch; // gta3, player, gta_int, cutscene
    QLabel* labAkcja;
    QProgressBar* Gauge1;
    QPushButton *btnInstaluj, *btnAnuluj;

  public slots:
    // Starts the run off the interface thread and returns; its end is shown when it comes.
    void actInstalujExecute();

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int wynik) override;

  private:
    void PoZamianie(TWynikZadania<TWynikZamianyModu> wynik, std::vector<TPlikDoWstawienia> p,
                    bool odinstalowanie, qint64 ms);
    void ZaproponujPrzebudowy(std::vector<std::filesystem::path> archiwa);
    void UstawNapisy();
    void OdswiezPliki();
    void AktualizujPrzyciski();

    std::filesystem::path KatalogGTA;
    std::vector<TPlikDoWstawienia> pliki;
    bool ukonczono = false;
    bool trwa = false;
    TZadanie* zadanie = nullptr; // the run under way, which "Anuluj" stops
};

} // namespace woz::gui
