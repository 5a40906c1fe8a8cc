#pragma once
// The add-other-mod dialog: shows the model, texture, read-me and screenshot files of a downloaded
// mod's folder, asks for its type and stores it as a new record of the other-mods library.
#include "core/intake/DodajMod.h"
#include "core/intake/Rozpakuj.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace woz::gui {

class TStronaInnychModow;

class TformDodajMod : public QDialog {
    Q_OBJECT
  public:
    explicit TformDodajMod(QWidget* rodzic = nullptr);

    void UstawStrone(TStronaInnychModow* strona, const std::filesystem::path& biblioteka);
    // Clears the dialog (the type back to the first one) and fills it from the folder, searched off the
    // interface thread. Returns at once; poWczytaniu runs once it is filled; when the folder cannot be
    // read the user is told why, then nieudane runs.
    void WczytajFolder(const QString& folder, std::function<void()> poWczytaniu = {},
                       std::function<void()> nieudane = {});
    // The dialog's choices as the core takes them.
    TFolderModu Dane() const;

    QLineEdit* edNazwaMod;
    QComboBox* cboxTypModu;
    QLabel *imgIkonaTyp, *labTypModu;
    QLabel *pnZrzut, *imgZrzut;
    QListWidget *chlbPlikiDFF, *chlbPlikiTXD, *chlbZrzuty;
    QLineEdit* edScReadMe;
    QPushButton *btnAnuluj, *btnOK;

  public slots:
    void actDodajModExecute();
    void actDodajModUpdate();

  private:
    void UstawTypModu();
    void chlbZrzutyClick(QListWidgetItem* linia);
    void Wypelnij();
    bool PokazPodglad(const std::filesystem::path& plik);
    void PokazZaznaczenia(const TFolderModu& d);

    TStronaInnychModow* strona = nullptr;
    std::filesystem::path biblioteka;
    TFolderModu dane;
    std::unique_ptr<TZrodloModu> zrodlo; // an archive's temporary folder, removed when the dialog closes
};

} // namespace woz::gui
