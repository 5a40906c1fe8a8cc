#pragma once
// The add-vehicle dialog: shows what a downloaded mod's folder holds and stores it as a new record
// of the vehicle library.
#include "core/intake/DodajPojazd.h"
#include "core/intake/Rozpakuj.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace woz::gui {

class TStronaPojazdow;

class TformDodajPojazd : public QDialog {
    Q_OBJECT
  public:
    explicit TformDodajPojazd(QWidget* rodzic = nullptr);

    // The page whose list gets the new vehicle, and the library it is stored in.
    void UstawStrone(TStronaPojazdow* strona, const std::filesystem::path& biblioteka);

    // Clears the dialog and fills it from the folder or a downloaded .zip, .7z or .rar file (unpacked
    // into a temporary folder that goes when the dialog closes), searched off the interface thread.
    // Returns at once; poWczytaniu runs once it is filled. When the folder cannot be read the user is
    // told, poWczytaniu never runs (the dialog is not to be shown) and nieudane runs instead.
    void WczytajFolder(const QString& folder, std::function<void()> poWczytaniu = {},
                       std::function<void()> nieudane = {});
    // The dialog's choices as the core takes them.
    TFolderPojazdu Dane() const;

    QLineEdit *edNazwaPoj, *edNazwaGTA;
    QLabel *pnZrzut, *imgZrzut;
    QLineEdit *edScDFF, *edScTXD, *edScReadMe;
    QListWidget *chlbZrzuty, *chlbInnePliki;
    QLineEdit *edWpisIDE, *edWpisCFG, *edWpisCC, *edWpisCM;
    QLabel* labBrakPlikow; // shown when the folder holds no model and no texture
    QPushButton *btnAnuluj, *btnOK;

  public slots:
    void btnOKClick();

  private:
    void chlbZrzutyClick(QListWidgetItem* linia);
    void edNazwaPojChange();
    void Wypelnij();
    bool PokazPodglad(const std::filesystem::path& plik);

    TStronaPojazdow* strona = nullptr;
    std::filesystem::path biblioteka;
    TFolderPojazdu dane; // what WczytajFolder found; the lists' ticks and the edits are read back
    std::unique_ptr<TZrodloModu> zrodlo; // an archive's temporary folder, removed when the dialog closes
};

} // namespace woz::gui
