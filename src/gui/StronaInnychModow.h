#pragma once
// The "Inne mody" page of the main window: the other-mods list, its sorting, the selected mod's
// files, screenshots and rating, and the buttons acting on it. It keeps the installed-mods table.
#include "core/install/InstalacjaModu.h"
#include "core/library/ListaModow.h"
#include "gui/OdczytWTle.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace woz::gui {

class TformOcenMod;
class TPasekZrzutow;

class TStronaInnychModow : public QWidget {
    Q_OBJECT
  public:
    TStronaInnychModow(std::filesystem::path biblioteka, QWidget* rodzic = nullptr);

    void UstawKatalogGTA(const std::filesystem::path& gra) { KatalogGTA = gra; }
    void UstawOknoOceny(TformOcenMod* okno) { formOcenMod = okno; }

    // The installed-mods table from the history (a history cut short is read as far as it goes
    // and the user told), then the list.
    // ZacznijOdczyt reads mod.dat and the library on a worker thread at start-up; the two calls
    // below take what it read.
    void ZacznijOdczyt();
    void CzekajNaOdczyt() { wstepny.Czekaj(); }
    void PorzucOdczyt() { wstepny.Porzuc(); }
    void WczytajZainstalowaneMody();
    void WczytajListeModow();
    void OdswiezListeModow();
    // Appends the item of a valid record (the add dialog calls this); the list is sorted by the caller.
    void DodajModDoListy(int numer, const TInnyMod& rekord);
    // The lamp of the first item of that name, and the table.
    void UstawStanModu(int stan, const std::string& nazwa);
    void ZapiszOceneModu(int ocena);
    void Sortuj();
    void AktualizujPrzyciski();

    const std::vector<TElementModu>& Lista() const { return lista; }
    const TZainstalowaneMody& ZainstalowaneMody() const { return zainstalowane; }
    int Wybrany() const;
    void Wybierz(int indeksListy);

    QTableWidget* lvInneMod;
    QPushButton *btnInneDodaj, *SpeedButton1, *SpeedButton3; // Dodaj, Usuń (actMUsunMod), Zmień (actMZmien)
    QGroupBox* rgrSortujMod;
    std::array<QRadioButton*, 4> rgrSortujModPozycje;
    QCheckBox* chboxOdwrSortMod;
    QLabel* pnNazwaMod;
    TPasekZrzutow* pasekZrzutow;
    QLabel *labIloscDFF, *labIloscTXD;
    QListWidget *lboxPlikiDFF, *lboxPlikiTXD;
    QProgressBar* gOcenaMod;
    QLabel *Label2, *labOcenaMod;
    QPushButton *SpeedButton18, *SpeedButton19; // Instaluj (actMInstaluj), Hist./Odinst.

  signals:
    void dodajMod();
    void instaluj();
    void historia();

  public slots:
    void rgrSortujPojClick();
    void actMUsunModExecute();
    void actMZmienExecute();
    void labOcenaModClick();

  private:
    void ZbudujUklad();
    void ZbudujPasekZrzutow();
    void WypelnijTabele(int zaznaczRekord);
    void lvInneModChange();
    void PokazPlikiModu(const std::filesystem::path& folder);

    std::filesystem::path biblioteka;
    std::filesystem::path KatalogGTA;
    std::vector<TElementModu> lista; // rows in display order
    TZainstalowaneMody zainstalowane;
    TOdczytWTle<TOdczytZainstalowanychModow, TOdczytInnychModow> wstepny;
    TformOcenMod* formOcenMod = nullptr;
};

} // namespace woz::gui
