#pragma once
// The data editor: one modal window whose page the caller picks (an entry page, the colour page or
// the list of stock vehicles). It owns the stock-entry store, read from dane/ on a worker thread
// from start-up on and taken in on the interface thread when read (MagazynGotowy), and the palette
// read from the game's carcols.dat.
#include "core/gamedata/Magazyn.h"
#include "core/gamedata/WpisWGrze.h"

#include <QDialog>

#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace woz::gui {

class TStronaKolorow;
class TStronaWpisu;

// Edit: saving an entry page gives its entry to the caller, who stores it in the mod's record.
// Test: saving writes it straight into the game for the vehicle the mod replaces.
enum class TTrybEdytora { Edycja, Test };

class TformEdycjaDanychPoj : public QDialog {
    Q_OBJECT
  public:
    // Starts reading the store from the dane folder; an error is shown once the reading has ended,
    // and the editor goes on without it.
    TformEdycjaDanychPoj(const std::filesystem::path& dane, QWidget* rodzic, bool pokazBledy = true);
    ~TformEdycjaDanychPoj() override;

    // Whether the store could be read. A call made before the reading has ended waits for it with a
    // plain wait (no event loop, the windows not repainted meanwhile): the reading starts with the
    // program and takes a fraction of a second. Where a wait could be noticed use GdyMagazynGotowy.
    bool MaMagazyn();
    // Valid once MaMagazyn() has said yes.
    const TMagazynDanych& Magazyn() const { return *magazyn; }
    // The type of a stock vehicle; -1 without a store and while it is still being read (never waits:
    // MagazynGotowy tells when to ask again).
    int TypPojazdu(std::string_view nazwa);
    // Whether the reading has ended (the store may still be waiting to be taken in).
    bool MagazynWczytany() const;
    // Runs `dalej` once the store has been read: at once when it has, otherwise after the reading
    // ends, the program showing itself busy over `okno` meanwhile (input held back, as for any long
    // operation). `dalej` checks MaMagazyn() itself; by then it does not wait.
    void GdyMagazynGotowy(QWidget* okno, std::function<void()> dalej);

  signals:
    // On the interface thread, once the store has been taken in, read or failed (then MaMagazyn() is
    // false and the error has been shown once).
    void MagazynGotowy();

  public:
    // Results, emptied at every showing; empty means nothing to store.
    std::string WpisVehIde, WpisHandlCfg, WpisCarcols, WybranyPojazd;

    // The game folder: its carcols.dat gives the palette (read here, once; when it cannot be read the
    // colour page goes on without one and says why each time it opens) and test mode writes into
    // its data files.
    void UstawKatalogGTA(const std::filesystem::path& gra);
    const std::filesystem::path& KatalogGTA() const { return katalogGTA; }
    // The mode of the three entry pages; in test mode pojazdGry (lower case) is the vehicle written.
    void UstawTryb(TTrybEdytora tryb, const std::string& pojazdGry = {});
    TTrybEdytora Tryb() const { return tryb; }

    // The entry pages for the mod's entry (empty: the stock vehicle of that name). False when no
    // stock vehicle fits: the page is then empty and cannot be saved.
    bool PokazVehIde(const std::string& wpisModu, const std::string& nazwa);
    bool PokazHandlCfg(const std::string& wpisModu, const std::string& nazwa);
    // The colour page for the mod's entry, or the vehicle's stock colours when it has none.
    void PokazCarcols(const std::string& wpisModu, const std::string& nazwa);
    // An entry page's save: the result in edit mode, the game's file in test mode; then the window
    // closes. False, the window staying open, when the game's file could not be written.
    bool ZapiszWynik(TPlikDanych plik, const std::string& wpis);

    // The list page with this vehicle (model name, any case) selected.
    void PokazListe(const std::string& nazwa);
    bool SzukajPojazdu(const QString& tekst);

    QStackedWidget* pgctrlPliki;
    TStronaWpisu *tbshVehId, *tbshHandCfg;
    QWidget *tbshListaPoj, *tbshCarMods;
    TStronaKolorow* tbshCarcols;
    QTreeWidget* trvPojazdy2;
    QLineEdit* edSzukaj;
    QPushButton *btnSzukaj, *btnAnuluj, *btnOK;
    QToolButton* btnSzukAuto;

  public slots:
    void actSzukajExecute();
    void actOKExecute();
    // Esc, "Zakończ", "Anuluj" and the close box: no result.
    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  private:
    // Takes the read store in (or shows its error), fills the list page and says so; once.
    void PrzyjmijMagazyn();
    // Waits (plainly) for the reading, then takes it in.
    void ZaczekajNaMagazyn();
    void ZbudujListe();
    void AktualizujPrzyciski();
    void ZwinWszystko();
    bool JestPojazdem(const QTreeWidgetItem* it) const;

    void PokazStrone(QWidget* strona, const QString& tytul);

    std::shared_ptr<const TMagazynDanych> magazyn;
    std::shared_future<std::shared_ptr<const TMagazynDanych>> wczytywanie; // empty once taken in
    bool maMagazyn = false;
    bool pokazBledy = true;
    std::filesystem::path katalogGTA;
    std::exception_ptr bladPalety;
    TTrybEdytora tryb = TTrybEdytora::Edycja;
    std::string pojazdGry;
};

} // namespace woz::gui
