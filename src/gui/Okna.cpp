/*
 * Builds the program's windows and its start-up settings. TOkna creates the main window first,
 * then every dialog as its child, hands itself to the main window, and installs an
 * application-wide filter that answers F1 in any other window. That filter opens the page
 * StronaPomocy picks from the window's object name, and for two dialogs from their title.
 * PrzygotujProgram sets the name, icon, font and locale, then takes the folders beside the program
 * and lets the command line override them.
 */
#include "gui/Okna.h"

#include "common/Sciezki.h"
#include "gui/Ikony.h"
#include "gui/Wspolne.h"
#include "platform/FolderyProgramu.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QStackedWidget>
#include <QStringList>
#include <QTranslator>

namespace woz::gui {

namespace {

// F1 pressed anywhere in a window other than the main one opens that window's help page.
class TPomocF1 : public QObject {
  public:
    TPomocF1(std::filesystem::path folder, QWidget* glowne) : folder(std::move(folder)), glowne(glowne) {}

  protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        // Every other kind of event passes through untouched, since returning false leaves it to
        // its target.
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(obiekt);
        // Only a plain F1 is taken; with Shift, Ctrl or another modifier held, the key goes on to
        // the widget.
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || !w) return false;
        QWidget* okno = w->window();
        if (okno == glowne) return false; // its menu's shortcut has it
        const TStronaPomocy s = StronaPomocy(okno);
        PokazPomoc(okno, folder, s.strona, s.kotwica);
        // Returning true consumes the press, so the focused widget does not also receive it.
        return true;
    }

  private:
    std::filesystem::path folder;
    QWidget* glowne;
};

// An empty page in the result means this window has no page of its own, and StronaPomocy goes on
// to its parent.
TStronaPomocy StronaOkna(const QWidget* okno) {
    const QString n = okno->objectName();
    const QString tytul = okno->windowTitle();
    if (n == "formOcenMod") return {"pojazdy.html", "oceny"};
    if (n == "formDodajPojazd") return {"pojazdy.html", "dodawanie"};
    if (n == "formDodajMod") return {"inne-mody.html", "dodawanie"};
    // The install dialog keeps one object name in both of its modes, so its title tells them
    // apart: a title starting "Przywróć" leads to the uninstallation page.
    if (n == "formInstaluj")
        return tytul.startsWith("Przywróć") ? TStronaPomocy{"odinstalowanie.html", {}}
                                            : TStronaPomocy{"instalowanie.html", "pojazd"};
    if (n == "formZamienPliki")
        return tytul.startsWith("Odinstaluj") ? TStronaPomocy{"odinstalowanie.html", {}}
                                              : TStronaPomocy{"instalowanie.html", "inny-mod"};
    if (n == "formInstalHist") return {"odinstalowanie.html", {}};
    if (n == "formPrzebudujArch") return {"przebudowa.html", {}};
    if (n == "formSprawdzGre") return {"sprawdzanie.html", {}};
    if (n == "formAbout" || n == "formWozownia") return {"index.html", {}};
    if (n == "WybierzKat") return {"dodawanie.html", "wybor"};
    if (n == "WybierzGre") return {"gra.html", "wybor"};
    if (n == "formEdycjaDanychPoj") {
        // The editor is one window with a page per file; the page shown decides.
        const auto* strony = okno->findChild<QStackedWidget*>("pgctrlPliki");
        const QString strona =
            strony && strony->currentWidget() ? strony->currentWidget()->objectName() : QString();
        if (strona == "tbshCarcols") return {"edytor.html", "kolory"};
        if (strona == "tbshListaPoj") return {"edytor.html", "lista"};
        return {"edytor.html", "wpisy"};
    }
    return {};
}

} // namespace

TStronaPomocy StronaPomocy(const QWidget* okno) {
    // Trace: for a message box over formInstaluj, the box itself has no page, so w moves to the
    // box's window and then to its parent, the dialog, whose page is returned. When no window up
    // the chain has a page, index.html is used.
    for (const QWidget* w = okno; w; w = w->parentWidget()) {
        auto s = StronaOkna(w->window());
        if (!s.strona.isEmpty()) return s;
        // Jumping to the top-level window skips the widgets inside it, whose window() would only
        // give the same answer again.
        w = w->window();
    }
    return {"index.html", {}};
}

TOkna::TOkna(const TUstawieniaStartu& u) {
    formWozownia = std::make_unique<TformWozownia>(u);
    QWidget* wlasciciel = formWozownia.get();
    formOcenMod = new TformOcenMod(wlasciciel);
    formDodajPojazd = new TformDodajPojazd(wlasciciel);
    formInstaluj = new TformInstaluj(wlasciciel);
    // An explicit data folder wins; otherwise the "dane" folder inside the library is used.
    formEdycjaDanychPoj =
        new TformEdycjaDanychPoj(u.dane.empty() ? ZnajdzSciezke(u.biblioteka, "dane") : u.dane, wlasciciel);
    formInstalHist = new TformInstalHist(this, wlasciciel);
    formAbout = new TformAbout(wlasciciel);
    formPrzebudujArch = new TformPrzebudujArch(wlasciciel);
    formZamienPliki = new TformZamienPliki(wlasciciel);
    formDodajMod = new TformDodajMod(wlasciciel);
    formWozownia->UstawOkna(this);
    // The help folder follows the same rule, falling back to "Pomoc" inside the library.
    pomocF1 = std::make_unique<TPomocF1>(u.pomoc.empty() ? ZnajdzSciezke(u.biblioteka, "Pomoc") : u.pomoc,
                                         formWozownia.get());
    // Installed on the application object, the filter sees key presses sent to every widget of
    // every window.
    qApp->installEventFilter(pomocF1.get());
}

TOkna::~TOkna() = default; // the dialogs are children of the main window

void CzytajArgumenty(const QStringList& argumenty, TUstawieniaStartu& u) {
    // Argument 0 is the program itself. The bound i + 1 < size skips an option given last with no
    // folder after it, and ++i consumes the folder so it is never read as an option.
    for (qsizetype i = 1; i + 1 < argumenty.size(); ++i) {
        if (argumenty[i] == "--biblioteka")
            u.biblioteka = SciezkaZ(argumenty[++i]);
        else if (argumenty[i] == "--gra")
            u.gra = SciezkaZ(argumenty[++i]);
    }
}

TUstawieniaStartu PrzygotujProgram() {
    QApplication::setApplicationName("Wozownia - San Andreas");
    // One 256 x 256 drawn image becomes the icon of every window.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ObrazProgramu(256))));
    UstawCzcionkeInterfejsu();
    UstawPolskiJezyk();
    TUstawieniaStartu u;
    const auto foldery = FolderyProgramu(SciezkaZ(QCoreApplication::applicationDirPath()));
    u.biblioteka = foldery.biblioteka;
    u.dane = foldery.dane;
    u.pomoc = foldery.pomoc;
    // The command line is read last, so its folders replace the ones found beside the program.
    CzytajArgumenty(QCoreApplication::arguments(), u);
    return u;
}

bool UstawPolskiJezyk() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    auto* tlumacz = new QTranslator(qApp);
    // Qt's own translations folder is tried first, then a "translations" folder beside the
    // program; the first one that loads is installed.
    const QStringList miejsca = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + "/translations"};
    for (const auto& m : miejsca) {
        if (tlumacz->load("qtbase_pl", m)) {
            QCoreApplication::installTranslator(tlumacz);
            return true;
        }
    }
    // When neither location loads, the unused translator is deleted here and not left to qApp.
    delete tlumacz;
    return false;
}

} // namespace woz::gui
