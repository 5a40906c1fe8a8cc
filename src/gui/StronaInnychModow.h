#pragma once
// The "Inne mody" page of the main window: the other-mods list, its sorting, the selected mod's
// files, screenshots and rating, and the buttons acting on it. It keeps the installed-mods table.
#include "core/install/InstalacjaModu.h"
#include "core/library/ListaModow.h"
#include "gui/OdczytWTle.h"
#include "gui/StronaModow.h"

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QListWidget;
class QProgressBar;
class QToolButton;

namespace woz::gui {

class TStronaInnychModow : public TStronaRodzaju<TElementModu> {
    Q_OBJECT
  public:
    TStronaInnychModow(std::filesystem::path biblioteka, QWidget* rodzic = nullptr);

    // The installed-mods table from the history (a history cut short is read as far as it goes
    // and the user told), then the list.
    // ZacznijOdczyt reads mod.dat and the library on a worker thread at start-up; the two calls
    // below take what it read. The library is read once `najpierw` (the library's start-up
    // clean-up) has returned.
    // With `wTle` the read runs at low priority: the page is not shown yet, and the shown one goes first.
    void ZacznijOdczyt(std::function<void()> najpierw = {},
                       std::shared_ptr<TProcesorInterfejsu> procesor = {}, bool wTle = false);
    void PorzucOdczyt() { wstepny.Porzuc(); }
    bool OdczytGotowy() const { return wstepny.Gotowy(); }
    void WczytajZainstalowaneMody();
    // `naStarcie`: the start-up's read, which finishes the other mods' half-done adds first
    // (WczytajInneModyPoDodaniach).
    void WczytajListeModow(bool naStarcie = false);
    // The start-up fill: the table, then the list, from what ZacznijOdczyt read (an error is shown and
    // the rest still done); whatever it did not take is dropped.
    void WypelnijPoStarcie();
    // The start-up fill put off while the page is hidden, so the shown page is not kept waiting: done
    // by DokonczWypelnianie, which every call below that reads or changes the list makes first (a list
    // filled later must not overwrite a change made meanwhile). Nothing when none is put off.
    void OdroczWypelnianie() { odroczone = true; }
    bool Odroczone() const { return odroczone; }
    void DokonczWypelnianie();
    void OdswiezListeModow();
    // Appends the item of a valid record (the add dialog calls this); the list is sorted by the caller,
    // the selection kept.
    void DodajModDoListy(int numer, const TInnyMod& rekord);
    // The lamp of the first item of that name, and the table.
    void UstawStanModu(int stan, const std::string& nazwa);
    void ZapiszOceneModu(int ocena);
    void AktualizujPrzyciski() override;

    const TZainstalowaneMody& ZainstalowaneMody() const { return zainstalowane; }

    // The controls both pages have (TStronaModow's, made before the page's own) under this page's names.
    TWidokListy*& lvInneMod = kontrolki.lista;
    QLineEdit*& edSzukajMod = kontrolki.filtr;
    // Dodaj, Usuń (actMUsunMod), Zmień (actMZmien)
    QPushButton *&btnInneDodaj = kontrolki.dodaj, *&SpeedButton1 = kontrolki.usun,
                *&SpeedButton3 = kontrolki.zmien;
    QGroupBox*& rgrSortujMod = kontrolki.sortowanie;
    std::array<QRadioButton*, 4>& rgrSortujModPozycje = kontrolki.pozycje;
    QCheckBox*& chboxOdwrSortMod = kontrolki.odwrotnie;
    QLabel*& pnNazwaMod = kontrolki.nazwa;
    QLabel *labIloscDFF, *labIloscTXD;
    QListWidget *lboxPlikiDFF, *lboxPlikiTXD;
    QProgressBar* gOcenaMod;
    QLabel *Label2, *labOcenaMod;
    // Instaluj (actMInstaluj), Hist./Odinst.
    QPushButton *&SpeedButton18 = kontrolki.instaluj, *&SpeedButton19 = kontrolki.historia;

  signals:
    void dodajMod();
    // The put-off start-up fill has been done.
    void wypelniona();

  public slots:
    void actMUsunModExecute();
    void actMZmienExecute();
    void labOcenaModClick();

  private:
    void ZbudujUklad();
    void ZmienionyWybor() override;
    void PokazPlikiModu(const std::filesystem::path& folder);

    TZainstalowaneMody zainstalowane;
    TOdczytWTle<TOdczytZainstalowanychModow, TGotowaLista> wstepny;
    bool odroczone = false;
};

} // namespace woz::gui
