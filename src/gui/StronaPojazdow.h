#pragma once
// The "Pojazdy" page of the main window: the vehicle list, its sorting, the selected mod's details,
// its screenshots and ratings, and the buttons acting on it.
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/ListaPojazdow.h"
#include "gui/OdczytWTle.h"
#include "gui/StronaModow.h"

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QProgressBar;
class QToolButton;

namespace woz::gui {

class TformEdycjaDanychPoj;

class TStronaPojazdow : public TStronaRodzaju<TElementPoj> {
    Q_OBJECT
  public:
    TStronaPojazdow(std::filesystem::path biblioteka, QWidget* rodzic = nullptr);

    // The stock vehicles' types, for mods without a vehicles.ide line of their own. It must answer at
    // once (-1 while unknown): the list is built with it. Given later, OdswiezIkonyTypow follows.
    void UstawTypPojazdu(TTypPojazdu typ) { typPojazdu = std::move(typ); }

    // Start-up: the installed-vehicles table from the history, then the list. ZacznijOdczyt reads
    // both files' worth on a worker thread beforehand; the two calls below take what it read. The
    // library is read once `najpierw` (the library's start-up clean-up) has returned, and the read
    // finishes the vehicles' half-done adds (WczytajRekordyPojPoDodaniach).
    void ZacznijOdczyt(std::function<void()> najpierw = {},
                       std::shared_ptr<TProcesorInterfejsu> procesor = {});
    void PorzucOdczyt() { wstepny.Porzuc(); }
    // Waits for the worker's read and drops it (a repair may change what it read), keeping only what
    // its clean-up could not do, for the user.
    std::vector<std::string> PorzucOdczytPoPorzadkach();
    void WczytajZainstPoj();
    void WczytajPojazdy();
    // Adds the item of a valid record (the add dialog calls this) and selects it; the list is sorted by
    // the caller.
    void DodajPojazdDoListy(int numer, const TRekordPoj& rekord);
    void OznaczZainstalowany(int stan, const std::string& nazwa, const std::string& pojazd);
    void AktualizujPrzyciski() override;

    const TZainstPoj& ZainstPoj() const { return zainstPoj; }
    // The data editor the E and T buttons open.
    void UstawEdytor(TformEdycjaDanychPoj* okno) { formEdycjaDanychPoj = okno; }

    // Controls, named as the program's other code and the tests refer to them; those both pages have
    // are TStronaModow's, made before the page's own.
    TWidokListy*& lvPojazdy = kontrolki.lista;
    QLineEdit*& edSzukajPoj = kontrolki.filtr;
    QPushButton *&btnPojDodaj = kontrolki.dodaj, *&btnPojUsun = kontrolki.usun, *&btnZmien = kontrolki.zmien;
    QGroupBox*& rgrSortujPoj = kontrolki.sortowanie;
    std::array<QRadioButton*, 4>& rgrSortujPojPozycje = kontrolki.pozycje;
    QCheckBox*& chboxOdwrSort = kontrolki.odwrotnie;
    QLabel*& pnNazwaPoj = kontrolki.nazwa;
    QLineEdit* edNazwaGTA;
    std::array<QCheckBox*, 4> chlbWpisyGTA;
    std::array<QLabel*, 4> pnWpisy; // pnWpisVehIde, pnWpisHandCfg, pnWpisCarcols, pnWpisCarmods
    std::array<QToolButton*, 4> btnZmienWpis, btnEdytujWpis, btnTestujWpis;
    std::array<QCheckBox*, 2> chlbPlikiModu;
    QToolButton *btnPlikModelu, *btnPlikTekstury;
    QLabel* pnZdjeciePoj;
    QLabel* imgPojZrzut;
    std::array<QToolButton*, 10> btnScr;
    QToolButton *btnUstawPierwZdj, *btnDodajZdj, *btnUsunZdj;
    QProgressBar *gWyglad, *gJazda;
    QLabel *labWyglEtyk, *labWyglad, *labJazdaEtyk, *labJazda;
    QPushButton *&btnInstaluj = kontrolki.instaluj, *btnInstalujJako, *&btnHistoriaInst = kontrolki.historia;

  signals:
    void dodajPojazd();
    void instalujJako();

  public slots:
    void actUsunPojazdExecute();
    void actZmienExecute();
    // "Z" of entry row k (0 vehicles.ide, 1 handling.cfg, 2 carcols.dat): retype the entry.
    void btnZmienWpisClick(int k);
    // "E" (test false) or "T" (test true) of entry row k: edit the entry in the data editor and store
    // it, or try it in the game without storing it.
    void btnEdytujWpisClick(int k, bool test);
    // Stores a new entry for row k in the record and the item (the editor's results too).
    void ZapiszWpis(int k, const std::string& tekst);
    // "O": shows the model (0) or texture (1) file in the file manager.
    void btnPlikClick(int k);
    void labJazdaEtykClick();
    // Stores the two ratings of the selected vehicle and shows them; the list keeps its order.
    void UstawOceny(int wyglad, int jazda);
    // Type icons taken again from the stock vehicles (the store has come in since the list was
    // built); a list sorted by type is sorted again.
    void OdswiezIkonyTypow();

  private:
    void ZbudujUklad();
    void ZmienionyWybor() override;

    TTypPojazdu typPojazdu;
    TZainstPoj zainstPoj;
    TOdczytWTle<TOdczytZainstPoj, TGotowaLista> wstepny;
    TformEdycjaDanychPoj* formEdycjaDanychPoj = nullptr;
};

} // namespace woz::gui
