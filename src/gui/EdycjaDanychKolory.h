#pragma once
// The data editor's colour page: a vehicle's colour pairs, the palette as a grid and a drop-down,
// and a colour of the user's own added to the palette.
#include "core/gamedata/Carcols.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;

namespace woz::gui {

class TformEdycjaDanychPoj;

class TStronaKolorow : public QWidget {
    Q_OBJECT
  public:
    TStronaKolorow(TformEdycjaDanychPoj& okno, QWidget* rodzic);

    // Reads the palette from the game's carcols.dat and builds the grid; throws Blad when the file
    // cannot be read (the page then has no palette).
    void WczytajPalete(const std::filesystem::path& gra);
    const TPaleta& Paleta() const { return paleta; }
    // Fills the pair list from the mod's entry, else the vehicle's stock line.
    void Pokaz(const std::string& wpisModu, const std::string& nazwa);
    // Back to browsing with colour creation off and both colour boxes empty (every closing).
    void Zakoncz();
    std::vector<std::string> Pary() const;
    bool TrybZmianyKoloru() const { return zmieniany != 0; }
    bool TrybTworzeniaKoloru() const { return tworzenie; }

    QListWidget* lboxKolory;
    QPushButton *btnKolDodaj, *btnKolUsun, *btnKol1Zmien, *btnKol2Zmien;
    QLineEdit *edKolor1, *edKolor2;
    QFrame *pnKolor1, *pnKolor2;
    QLabel *labNieb, *labZiel, *labCzerw;
    QLineEdit *edNieb, *edZiel, *edCzerw;
    QSlider *trbNieb, *trbZiel, *trbCzerw;
    QFrame* pnStworzKolor;
    QPushButton *btnKolStworz, *btnKolZapiszNowy;
    QLineEdit* edStworzKolor;
    QScrollArea* scrboxPaleta;
    QWidget* pnSiatka; // the grid's cells, inside the scroll box
    QComboBox* cboxKolor;
    QPushButton *btnOKCarcols, *btnAnulujCarcols;

  public slots:
    void lboxKoloryClick();
    void btnKolDodajClick();
    void actUsunKolorExecute();
    void actZmienKol1Execute();
    void actZmienKol2Execute();
    void cboxKolorChange();
    void KolorPaletyClick(int indeks);
    void btnKolStworzClick();
    void ZmienKolor();
    void actZapiszNowyKolExecute();
    void btnOKCarcolsClick();
    void Aktualizuj();

  private:
    void BudujPalete();
    void PokazPare();
    void UstawKolor(int ktory, const TKolorPoj& k);
    void UstawZmiane(int ktory);
    void UstawTworzenie(bool wlacz);
    void Ramka(int pozycja, bool wlacz);
    void ZmienKolorButton(int ktory);

    TformEdycjaDanychPoj& okno;
    TPaleta paleta;
    std::vector<QFrame*> komorki;
    int zmieniany = 0; // the colour being changed (1 body, 2 stripe); 0 while browsing
    bool tworzenie = false;
    int ramka = -1; // the grid position of the framed cell
};

} // namespace woz::gui
