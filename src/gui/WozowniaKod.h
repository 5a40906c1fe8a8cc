#pragma once
// The main window: the menu, the two pages, and the start-up steps that find the game and fill
// the lists once the window is on screen.
#include "core/install/Przebieg.h"
#include "platform/ProcesorInterfejsu.h"

#include <QMainWindow>
#include <QStringList>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;

class QTabWidget;
class QTimer;

namespace woz::gui {

class TOkna;
class TStronaPojazdow;
class TStronaInnychModow;

struct TUstawieniaStartu {
    std::filesystem::path biblioteka;         // the program's folder: Pliki/, PlikiInne/, dane/, Pomoc/
    std::optional<std::filesystem::path> gra; // given: used as it is, nothing is searched or asked
    std::filesystem::path dane;               // the stock-entry store; empty: biblioteka/dane
    std::filesystem::path pomoc;              // the help pages; empty: biblioteka/Pomoc
};

class TformWozownia : public QMainWindow {
    Q_OBJECT
  public:
    explicit TformWozownia(const TUstawieniaStartu& ustawienia, QWidget* rodzic = nullptr);

    // Called once every window exists: connects the dialogs to the game folder, the store and the page.
    void UstawOkna(TOkna* o);
    const std::filesystem::path& KatalogGTA() const { return katalogGTA; }
    const std::filesystem::path& Biblioteka() const { return biblioteka; }
    TStronaPojazdow* StronaPojazdow() const { return tbshPojazdy; }
    TStronaInnychModow* StronaInnychModow() const { return tbshInne; }

    QTabWidget* pgctrlTlo;
    TStronaPojazdow* tbshPojazdy;
    TStronaInnychModow* tbshInne;
    QTimer* timWyczyscListe;
    QAction *Dodaj1, *actUsunMenu, *actZmienMenu, *Zakocz1, *Przebudujplikarchiwum1, *Pomoc2, *Oprogramie1;
    QAction* actWybierzGre;
    QAction* actSzukaj; // Ctrl+F: the shown page's filter box

  public slots:
    void timWyczyscListeTimer();
    // Installs the selected mod over `cel` (lower case); as another vehicle, its entries are
    // rewritten for the target.
    void InstalujPojazd(const std::string& cel, bool jakoInny);
    void actInstalujExecute();
    void actInstalujJakoExecute();
    void actOdinstalujExecute();
    // "Dodaj" of the vehicles page: folder chooser, the add dialog, then the list sorted again.
    void btnPojDodajClick();
    // The "Inne mody" page: "Dodaj" (folder chooser, the add dialog, the list sorted again),
    // "Instaluj" (the replacement dialog with the mod's files and its type's archives) and
    // "Hist./Odinst." (the other-mod history).
    void btnInneDodajClick();
    void actMInstalujExecute();
    void SpeedButton19Click();
    // Mods dropped onto a page, one or several: each goes through the add dialog in turn; for several,
    // one summary follows (how many were added, which were not and why).
    void DodajUpuszczone(bool pojazdy, const QStringList& sciezki);
    // The stock store has been read: the vehicles page takes stock types from it (they answer at once
    // from now on) and redraws the type icons it could not know.
    void MagazynWczytany();
    // "Pomoc": the help's index page in the system's browser.
    void Pomoc2Click();
    // "Plik" → "Wybierz grę…": the game chosen, remembered, and used by every window from now on.
    void actWybierzGreExecute();

  private:
    // Dropped mods being added one after another.
    struct TUpuszczone {
        bool pojazdy = true;
        QStringList sciezki;
        qsizetype kolejny = 0;
        int dodane = 0;
        QStringList nieudane;
    };
    void DodajKolejnyUpuszczony(const std::shared_ptr<TUpuszczone>& s);
    // The start-up repair's part that asks nothing, done on a worker thread while the windows are
    // built: the journal of a run left half-done read.
    struct TPorzadkiStartu {
        std::optional<TDziennik> przerwany;
        std::vector<std::string> problemy; // UTF-8: what the library's clean-up could not do
    };
    void FormCreate(const TUstawieniaStartu& ustawienia);
    // Hands katalogGTA to the pages and, once they exist, the dialogs.
    void PrzekazKatalogGTA();
    // Starts the game's part of the start-up repair on a worker thread, after the library's part (its
    // problems are told with the rest): the journal's look-up, taken by OdbierzPorzadki. With
    // `procesor`, the worker keeps off the interface thread's processor until the windows are up.
    void ZacznijPorzadki(std::shared_future<std::vector<std::string>> problemyBiblioteki,
                         std::shared_ptr<TProcesorInterfejsu> procesor = {});
    // Removes killed runs' leftovers on a worker, after the library's clean-up; its problems are told
    // once it is done. `wTle`: at low priority, when nothing waits for it.
    void ZacznijUsuwaniePozostalosci(bool wTle);
    // Waits for the journal's look-up; nothing when it has been taken already or failed (shown).
    TPorzadkiStartu OdbierzPorzadki();
    // Offers the half-done run for undoing or completing (the leftovers removed and the problems told
    // first).
    void NaprawPrzerwane(const TDziennik& d);
    // Tells what the start-up clean-up could not do, if anything: the library's part, and the
    // leftovers' once their removal is done (`czekaj`: waited for).
    void PokazProblemyStartu(bool czekaj = true);
    // Once the shown list has been drawn: the hidden page's read (its fill put off) and the leftovers'
    // removal begin, and timPoStarcie watches for them.
    void ZacznijOdlozone();
    // After the lists: the other page's put-off fill and the leftovers' problems, once each is in.
    void timPoStarcieTimer();
    void ZbudujMenu();
    void AktualizujMenu();

    TOkna* okna = nullptr;
    std::filesystem::path biblioteka;
    std::filesystem::path folderPomocy;
    std::filesystem::path katalogGTA;
    std::future<TPorzadkiStartu> porzadki;
    // The leftovers' removal (its problems), and the library's problems kept to be told with them.
    std::future<std::vector<std::string>> pozostalosci;
    std::vector<std::string> problemyStartu;
    bool pozostalosciZaczete = false; // for the game now used
    QTimer* timPoStarcie = nullptr;
    // The library's start-up clean-up (half-done deletions and adds): the lists are read after it.
    std::shared_future<std::vector<std::string>> porzadkiBiblioteki;
    // The start-up workers keep off this processor until the windows are up.
    std::shared_ptr<TProcesorInterfejsu> procesorInterfejsu;
};

} // namespace woz::gui
