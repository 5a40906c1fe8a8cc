// The main window, the dialogs and the vehicle picker driven from the keyboard (Tab, Enter, Space, Del,
// Alt letters, F1 for each window's help page), the input boxes' widths, the tooltips of cut names, the
// Polish order of the list and the remembered window position.
#include "PomocGui.h"
#include "common/Kodowanie.h"
#include "core/install/Instalacja.h"
#include "core/install/WierszeHistorii.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "gui/AboutKod.h"
#include "gui/DodajModKod.h"
#include "gui/DodajOceneKod.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/EdycjaDanychKolory.h"
#include "gui/HistInstKod.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/SprawdzGreKod.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/WybierzKatKod.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {

// Fills the add dialog from a folder and waits for the search's end (it comes through the event loop).
bool WczytajMod(woz::gui::TformDodajMod* dialog, const QString& folder) {
    bool wczytano = false;
    dialog->WczytajFolder(folder, [&]() { wczytano = true; });
    return QTest::qWaitFor([&]() { return wczytano; }, 20000);
}

// Takes the addresses the program hands to the system's browser.
class TLapaczAdresow : public QObject {
    Q_OBJECT
  public:
    TLapaczAdresow() { QDesktopServices::setUrlHandler("file", this, "otworz"); }
    ~TLapaczAdresow() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList adresy; // file name and anchor: "odinstalowanie.html", "edytor.html#kolory"
  public slots:
    void otworz(const QUrl& u) {
        adresy << QFileInfo(u.toLocalFile()).fileName() + (u.hasFragment() ? "#" + u.fragment() : QString());
    }
};

// The widgets Tab goes through from the window's focus, once round.
QList<QWidget*> KolejnoscTab(QWidget* okno) {
    QList<QWidget*> kolejne;
    for (int i = 0; i < 80; ++i) {
        QWidget* f = okno->focusWidget();
        if (f && kolejne.contains(f)) break;
        if (f) kolejne << f;
        QTest::keyClick(f ? f : okno, Qt::Key_Tab);
    }
    return kolejne;
}

// The help pages as shipped.
fs::path FolderPomocy() {
    return fs::path(WOZ_STOCK_DIR).parent_path() / "Pomoc";
}

} // namespace

class TestKlawiatura : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    QStringList Nazwy() { return test::NazwyNaLiscie(Strona()->lvPojazdy); }
    void Dodaj(const std::string& nazwaUtf8, const std::string& gta, const std::string& cc = "") {
        TNowyPojazd p;
        p.NazwaModu = Cp1250ZUtf8(nazwaUtf8);
        p.NazwaGTA = gta;
        p.WpisCC = cc;
        UtworzRekordPoj((*t) / "lib", static_cast<int>(WczytajRekordyPoj((*t) / "lib").rekordy.size()), p);
    }
    void Uruchom() {
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra", fs::path(WOZ_BIN_DIR) / "dane");
        QTRY_VERIFY(Strona()->lvPojazdy->rowCount() > 0);
        okna->formWozownia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okna->formWozownia.get()));
    }
    // Opens the dialog with `otworz` and runs `akcja` in it once it is active (shortcuts need that).
    void WOknie(QWidget* okno, std::function<void()> otworz, std::function<void()> akcja) {
        bool bylo = false;
        test::OdpowiedzNaOkno([&, okno](QWidget* w) {
            if (w != okno) return;
            bylo = true;
            w->activateWindow();
            // The dialog is used whether or not the platform activates it.
            (void)QTest::qWaitForWindowActive(w);
            akcja();
            if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
        });
        otworz();
        QVERIFY2(bylo, qPrintable(okno->objectName()));
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        test::ZrobGre((*t) / "gra", {"sultan", "elegy"});
        Dodaj("usr", "SULTAN");
        Dodaj("Mustang", "SULTAN");
        Dodaj("Łódź", "ELEGY", "elegy, " + std::string(200, '1'));
        Dodaj("Lancer", "SULTAN");
        Dodaj("Bardzo długa nazwa modu nr 30", "SULTAN");
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void listaPoPolsku() {
        Uruchom();
        QCOMPARE(Nazwy(), QStringList({"Bardzo długa nazwa modu nr 30", "Lancer", "Łódź", "Mustang", "usr"}));
    }

    // Tab leaves the list for the buttons at once, and the selection stays where it was.
    void tabWychodziZListy() {
        Uruchom();
        Strona()->Wybierz(1);
        Strona()->lvPojazdy->setFocus();
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Strona()->btnPojDodaj));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Strona()->btnPojUsun));
        QCOMPARE(Strona()->Wybrany(), 1);
        // Arrows still move through the list.
        Strona()->lvPojazdy->setFocus();
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_Down);
        QCOMPARE(Strona()->Wybrany(), 2);
    }

    // Del asks before deleting the selected mod; F2 renames it; the menus carry Alt letters.
    void delIF2NaZaznaczonym() {
        Uruchom();
        auto* glowne = okna->formWozownia.get();
        QCOMPARE(glowne->actUsunMenu->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(glowne->actZmienMenu->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(glowne->Pomoc2->shortcut(), QKeySequence(Qt::Key_F1));
        QStringList menu;
        for (auto* a : glowne->menuBar()->actions()) {
            menu << a->text();
            for (auto* p : a->menu()->actions())
                if (!p->isSeparator()) QVERIFY2(p->text().contains('&'), qPrintable(p->text()));
        }
        QCOMPARE(menu, QStringList({"&Plik", "&Narzędzia", "P&omoc"}));

        Strona()->Wybierz(2); // Łódź
        Strona()->lvPojazdy->setFocus();
        QString pytanie;
        test::KliknijWKomunikacie("Anuluj", &pytanie);
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_Delete);
        QVERIFY2(pytanie.contains("Łódź") && pytanie.contains("Usunąć?"), qPrintable(pytanie));
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 5);
        // The offscreen platform does not give the focus back when a message box closes.
        glowne->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(glowne));

        QString tytul;
        int szerokosc = 0, potrzebna = 0;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            if (!d) return;
            tytul = d->windowTitle();
            auto* pole = d->findChild<QLineEdit*>();
            szerokosc = pole->width();
            potrzebna = pole->fontMetrics().horizontalAdvance(pole->text());
            d->setTextValue("Łódź 2");
            QTest::keyClick(pole, Qt::Key_Return);
        });
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_F2);
        QCOMPARE(tytul, QString("Zmiana nazwy modu"));
        QVERIFY2(szerokosc > potrzebna, qPrintable(QString("%1 %2").arg(szerokosc).arg(potrzebna)));
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString("Łódź 2"));
        QVERIFY(Nazwy().contains("Łódź 2"));

        glowne->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(glowne));
        test::KliknijWKomunikacie("OK");
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_Delete);
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 4);
        QVERIFY(!Nazwy().contains("Łódź 2"));
    }

    // A 200-character data line is shown whole: the box wraps it; Enter accepts.
    void dlugiWpisWidacwCalosci() {
        Uruchom();
        Strona()->Wybierz(2); // Łódź, with a carcols.dat line of 207 characters
        bool zawija = false, calyWidoczny = false;
        QString oferowany;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            if (!d) return;
            auto* pole = d->findChild<QPlainTextEdit*>();
            if (!pole) return d->reject();
            oferowany = d->textValue();
            zawija = pole->lineWrapMode() != QPlainTextEdit::NoWrap;
            QTest::qWait(50);
            calyWidoczny =
                pole->verticalScrollBar()->maximum() == 0 && pole->horizontalScrollBar()->maximum() == 0;
            pole->moveCursor(QTextCursor::End);
            QTest::keyClicks(pole, ", 3");
            QTest::keyClick(pole, Qt::Key_Return);
        });
        Strona()->btnZmienWpis[2]->click();
        QCOMPARE(oferowany, QString::fromStdString("elegy, " + std::string(200, '1')));
        QVERIFY(zawija);
        QVERIFY(calyWidoczny);
        QCOMPARE(CzytajRekordPoj((*t) / "lib/Pliki/003.dat").WpisCC,
                 "elegy, " + std::string(200, '1') + ", 3");
    }

    void ucieteNazwyMajaPodpowiedz() {
        Uruchom();
        auto* l = Strona()->lvPojazdy;
        QVERIFY(TekstUciety(l, l->model()->index(0, 2)));  // "Bardzo długa nazwa modu nr 30"
        QVERIFY(!TekstUciety(l, l->model()->index(1, 2))); // "Lancer"
    }

    // Enter and a double-click on a vehicle confirm the picker; on a group they do not.
    void wyborPojazduKlawiatura() {
        Uruchom();
        auto* edytor = okna->formEdycjaDanychPoj;
        auto wybierz = [&](std::function<void()> akcja) {
            test::OdpowiedzNaOkno([&, akcja](QWidget* w) {
                if (w != edytor) return;
                akcja();
                if (edytor->isVisible()) edytor->reject();
            });
            edytor->PokazListe("sultan");
            edytor->exec();
            return edytor->WybranyPojazd;
        };
        auto* drzewo = edytor->trvPojazdy2;
        auto znajdz = [&](const QString& n) {
            return drzewo->findItems(n, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        };
        QCOMPARE(wybierz([&]() {
                     drzewo->setFocus();
                     drzewo->setCurrentItem(znajdz("elegy"));
                     QTest::keyClick(drzewo, Qt::Key_Return);
                 }),
                 std::string("elegy"));
        QCOMPARE(wybierz([&]() {
                     auto* it = znajdz("sultan");
                     drzewo->scrollToItem(it);
                     const QPoint p = drzewo->visualItemRect(it).center();
                     QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, p);
                     QTest::mouseDClick(drzewo->viewport(), Qt::LeftButton, {}, p);
                 }),
                 std::string("sultan"));
        QCOMPARE(wybierz([&]() {
                     drzewo->setFocus();
                     drzewo->setCurrentItem(drzewo->topLevelItem(0)); // the root: no vehicle
                     QTest::keyClick(drzewo, Qt::Key_Return);
                 }),
                 std::string());
    }

    // The main window opens centred; its place is kept beside the library for the next start.
    void polozenieOknaGlownego() {
        QWidget okno;
        okno.resize(300, 200);
        PrzywrocPolozenie(&okno, (*t) / "lib");
        const QPoint srodek = okno.screen()->availableGeometry().center();
        QVERIFY((okno.frameGeometry().center() - srodek).manhattanLength() <= 2);
        okno.move(37, 45);
        ZapiszPolozenie(&okno, (*t) / "lib");
        QVERIFY(fs::exists((*t) / "lib/Wozownia.ini"));
        QVERIFY(!fs::exists((*t) / "gra/Wozownia.ini"));
        QWidget drugie;
        drugie.resize(300, 200);
        PrzywrocPolozenie(&drugie, (*t) / "lib");
        QCOMPARE(drugie.pos(), QPoint(37, 45));
        // A place off every screen (a monitor unplugged since) is not used.
        drugie.move(-5000, -5000);
        ZapiszPolozenie(&drugie, (*t) / "lib");
        QWidget trzecie;
        trzecie.resize(300, 200);
        PrzywrocPolozenie(&trzecie, (*t) / "lib");
        QVERIFY((trzecie.frameGeometry().center() - srodek).manhattanLength() <= 2);
    }

    // Each window's F1 opens the page that tells about it; a message box tells about the window it is
    // over; the editor's page follows the page it shows.
    void f1OtwieraStroneOkna() {
        TUstawieniaStartu u;
        u.biblioteka = (*t) / "lib";
        u.gra = (*t) / "gra";
        u.dane = fs::path(WOZ_BIN_DIR) / "dane";
        u.pomoc = FolderPomocy();
        okna = std::make_unique<TOkna>(u);
        okna->formWozownia->show();
        QTRY_VERIFY(Strona()->lvPojazdy->rowCount() > 0);
        TLapaczAdresow lapacz;
        auto f1 = [&](QDialog* d) {
            WOknie(
                d, [d]() { d->exec(); },
                [d]() { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1); });
        };
        f1(okna->formInstalHist);
        f1(okna->formOcenMod);
        f1(okna->formAbout);
        f1(okna->formPrzebudujArch);
        QVERIFY(okna->formEdycjaDanychPoj->MaMagazyn());
        TformSprawdzGre sprawdz(*u.gra, okna->formEdycjaDanychPoj->Magazyn(), okna->formWozownia.get());
        f1(&sprawdz);
        auto* edytor = okna->formEdycjaDanychPoj;
        edytor->pgctrlPliki->setCurrentWidget(edytor->tbshCarcols);
        f1(edytor);
        edytor->PokazListe("sultan");
        f1(edytor);
        QMessageBox box(QMessageBox::Warning, "Ostrzeżenie", "?", QMessageBox::Ok, okna->formInstalHist);
        f1(&box);
        test::OdpowiedzNaOkno([](QWidget* w) {
            QTest::keyClick(w, Qt::Key_F1);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        TWybierzKat wybor;
        wybor.Wybierz(okna->formWozownia.get());
        QCOMPARE(lapacz.adresy,
                 QStringList({"odinstalowanie.html", "pojazdy.html#oceny", "index.html", "przebudowa.html",
                              "sprawdzanie.html", "edytor.html#kolory", "edytor.html#lista",
                              "odinstalowanie.html", "dodawanie.html#wybor"}));
        // The main window keeps its menu's F1: the index, once.
        lapacz.adresy.clear();
        okna->formWozownia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okna->formWozownia.get()));
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_F1);
        QCOMPARE(lapacz.adresy, QStringList({"index.html"}));
    }

    // Without the help pages F1 says so instead of opening nothing.
    void f1BezPomocyMowiOTym() {
        Uruchom(); // the library has no Pomoc folder
        TLapaczAdresow lapacz;
        auto odp = test::OdpowiadajNaKomunikaty({"OK"});
        WOknie(
            okna->formAbout, [&]() { okna->formAbout->exec(); },
            [&]() { QTest::keyClick(okna->formAbout, Qt::Key_F1); });
        QCOMPARE(odp->okna.size(), 1);
        QVERIFY2(odp->okna[0].tekst.contains("Nie znaleziono pomocy"), qPrintable(odp->okna[0].tekst));
        QVERIFY(lapacz.adresy.isEmpty());
    }

    // Every page a window names exists and holds its anchor; every link between the pages leads to a
    // page and anchor that exist; the index links every page.
    void stronyPomocyIOdnosniki() {
        Uruchom();
        QMap<QString, QString> strony;
        for (const auto& p : fs::directory_iterator(FolderPomocy())) {
            QFile f(TekstSciezki(p.path()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            strony[TekstSciezki(p.path().filename())] = QString::fromUtf8(f.readAll());
        }
        auto sprawdz = [&](const QString& strona, const QString& kotwica, const QString& skad) {
            QVERIFY2(strony.contains(strona), qPrintable(skad + " -> " + strona));
            if (!kotwica.isEmpty())
                QVERIFY2(strony[strona].contains("id=\"" + kotwica + "\""),
                         qPrintable(skad + " -> " + strona + "#" + kotwica));
        };
        QList<QWidget*> okno = {okna->formOcenMod,       okna->formDodajPojazd,     okna->formInstaluj,
                                okna->formInstalHist,    okna->formEdycjaDanychPoj, okna->formAbout,
                                okna->formPrzebudujArch, okna->formZamienPliki,     okna->formDodajMod};
        for (auto* w : okno) {
            const auto s = StronaPomocy(w);
            sprawdz(s.strona, s.kotwica, w->objectName());
        }
        QWidget wybor, gra;
        wybor.setObjectName("WybierzKat");
        gra.setObjectName("WybierzGre");
        for (auto* w : {&wybor, &gra}) {
            const auto s = StronaPomocy(w);
            QVERIFY(s.strona != "index.html");
            sprawdz(s.strona, s.kotwica, w->objectName());
        }
        const QRegularExpression odnosnik("href=\"([^\"#]*)(?:#([^\"]*))?\"");
        for (auto it = strony.cbegin(); it != strony.cend(); ++it)
            for (const auto& m : odnosnik.globalMatch(it.value()))
                sprawdz(m.captured(1).isEmpty() ? it.key() : m.captured(1), m.captured(2), it.key());
        for (const auto& s : strony.keys())
            QVERIFY2(strony["index.html"].contains("href=\"" + s + "\""), qPrintable(s));
    }

    // The history window by keys alone: the list, then "Odinstaluj" and "Zakończ" by Tab; Del
    // uninstalls the selected row; Enter closes the window.
    void historiaZKlawiatury() {
        TNowyPojazd p;
        p.NazwaModu = "Sultan Turbo";
        p.NazwaGTA = "SULTAN";
        test::ZapiszPlik(p.plikDFF = (*t) / "mod/sultan.dff", std::string(3000, 'd'));
        test::ZapiszPlik(p.plikTXD = (*t) / "mod/sultan.txd", "tekstury");
        UtworzRekordPoj((*t) / "lib", 5, p);
        Uruchom();
        const std::string przed = test::CzytajCalyPlik((*t) / "gra/models/gta3.img");
        auto* edytor = okna->formEdycjaDanychPoj;
        QVERIFY(edytor->MaMagazyn());
        auto inst = InstalacjaModu((*t) / "lib", CzytajRekordPoj((*t) / "lib/Pliki/006.dat"), "sultan", false,
                                   edytor->Magazyn());
        UzupelnijOryginalne(inst, edytor->Magazyn());
        WykonajInstalacje((*t) / "gra", inst, edytor->Magazyn(), 1.0);

        auto* hist = okna->formInstalHist;
        hist->RodzajHistorii = "pojazdy";
        QList<QWidget*> kolejnosc;
        int wierszyPrzed = -1, wierszyPo = -1;
        bool zamkniety = false;
        QString tytul;
        WOknie(
            hist, [&]() { hist->exec(); },
            [&]() {
                wierszyPrzed = hist->lvHistInst->topLevelItemCount();
                QCOMPARE(hist->focusWidget(), static_cast<QWidget*>(hist->lvHistInst));
                QTest::keyClick(hist->lvHistInst, Qt::Key_Space); // the current row, the first, selected
                kolejnosc = KolejnoscTab(hist);
                QVERIFY(hist->btnOdinstaluj->text().contains("&O"));
                hist->lvHistInst->setFocus();
                // Set up only now: waiting for the window would let them answer the history itself.
                test::OdpowiedzNaOkno([&](QWidget* w) {
                    tytul = w->windowTitle();
                    QTest::keyClick(w, Qt::Key_Return); // the restore dialog's own default
                });
                auto odp = test::OdpowiadajNaKomunikaty({"OK", "Nie"});
                QTest::keyClick(hist->lvHistInst, Qt::Key_Delete);
                wierszyPo = hist->lvHistInst->topLevelItemCount();
                QTest::keyClick(hist, Qt::Key_Return);
                zamkniety = !hist->isVisible();
            });
        QCOMPARE(wierszyPrzed, 1);
        QCOMPARE(kolejnosc, (QList<QWidget*>{hist->lvHistInst, hist->btnOdinstaluj, hist->btnZakoncz}));
        QCOMPARE(tytul, QString("Przywróć orginalny pojazd"));
        QCOMPARE(wierszyPo, 0);
        QVERIFY(zamkniety);
        QVERIFY(WierszePojazdow((*t) / "gra").wiersze.empty());
        QVERIFY(test::DaneWpisu(test::CzytajCalyPlik((*t) / "gra/models/gta3.img"), "sultan.dff") ==
                test::DaneWpisu(przed, "sultan.dff"));
    }

    // The rating dialog, the add-other-mod dialog and "O programie" by Tab, keys and Enter alone.
    void dialogiZKlawiatury() {
        Uruchom();
        // Rating: the gauges, then the buttons; "Zapisz" is the default.
        auto* ocena = okna->formOcenMod;
        ocena->UstawTrybPojazdu(true);
        QList<QWidget*> kolejnosc;
        WOknie(
            ocena, [&]() { ocena->exec(); },
            [&]() {
                kolejnosc = KolejnoscTab(ocena);
                QTest::keyClick(ocena->gJazda, Qt::Key_5);
                QTest::keyClick(ocena->gJazda, Qt::Key_Return);
            });
        QCOMPARE(kolejnosc, (QList<QWidget*>{ocena->gWyglad, ocena->gJazda, ocena->btnAnuluj, ocena->btnOK}));
        QCOMPARE(ocena->result(), int(QDialog::Accepted));
        QCOMPARE(ocena->Jazda(), 5);

        // Add other mod: every field by Tab, the first type chosen, Alt+T to the type, Enter adds.
        test::ZapiszPlik((*t) / "pobrane/Glock/glock.dff", "model");
        test::ZapiszPlik((*t) / "pobrane/Glock/glock.txd", "tekstury");
        auto* mod = okna->formDodajMod;
        okna->formWozownia->pgctrlTlo->setCurrentIndex(1);
        QVERIFY(WczytajMod(mod, TekstSciezki((*t) / "pobrane/Glock")));
        int typ = -1;
        QWidget* poAltT = nullptr;
        WOknie(
            mod, [&]() { mod->exec(); },
            [&]() {
                typ = mod->cboxTypModu->currentIndex();
                mod->edNazwaMod->setFocus();
                kolejnosc = KolejnoscTab(mod);
                QTest::keyClick(mod, Qt::Key_T, Qt::AltModifier);
                poAltT = mod->focusWidget();
                QTest::keyClick(mod->cboxTypModu, Qt::Key_Down); // the second type
                QTest::keyClick(mod->cboxTypModu, Qt::Key_Return);
            });
        QCOMPARE(typ, 0);
        for (QWidget* w :
             std::initializer_list<QWidget*>{mod->edNazwaMod, mod->cboxTypModu, mod->chlbPlikiDFF,
                                             mod->chlbPlikiTXD, mod->chlbZrzuty, mod->btnOK, mod->btnAnuluj})
            QVERIFY2(kolejnosc.contains(w), qPrintable(w->objectName()));
        QCOMPARE(poAltT, static_cast<QWidget*>(mod->cboxTypModu));
        QCOMPARE(mod->result(), int(QDialog::Accepted));
        QCOMPARE(int(CzytajInnyMod((*t) / "lib/PlikiInne/001.dat").TypModu), 1);
        // The next mod starts from the first type again.
        QVERIFY(WczytajMod(mod, TekstSciezki((*t) / "pobrane/Glock")));
        QCOMPARE(mod->cboxTypModu->currentIndex(), 0);

        // "O programie": its button by Tab, Enter closes it.
        auto* about = okna->formAbout;
        WOknie(
            about, [&]() { about->exec(); },
            [&]() {
                kolejnosc = KolejnoscTab(about);
                QTest::keyClick(about, Qt::Key_Return);
            });
        QCOMPARE(kolejnosc, (QList<QWidget*>{about->btnOK}));
        QCOMPARE(about->result(), int(QDialog::Accepted));
    }

    // The folder chooser lists dot folders, and a folder typed in and Enter choose it.
    void wyborFolderuZKlawiatury() {
        fs::create_directories((*t) / "dom/.local/mody/Glock");
        QStringList widoczne;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d) return;
            d->setDirectory(TekstSciezki((*t) / "dom"));
            auto* model = d->findChild<QFileSystemModel*>();
            const QModelIndex dom = model->index(TekstSciezki((*t) / "dom"));
            for (int i = 0; i < 100 && model->rowCount(dom) == 0; ++i)
                QTest::qWait(20);
            for (int i = 0; i < model->rowCount(dom); ++i)
                widoczne << model->index(i, 0, dom).data().toString();
            auto* nazwa = d->findChild<QLineEdit*>("fileNameEdit");
            nazwa->setFocus();
            QTest::keyClicks(nazwa, ".local/mody/Glock");
            QTest::keyClick(nazwa, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        });
        TWybierzKat wybor;
        wybor.Wybierz(nullptr);
        QCOMPARE(widoczne, QStringList({".local"}));
        QCOMPARE(SciezkaZ(wybor.Katalog), (*t) / "dom/.local/mody/Glock");
    }
};

QTEST_MAIN(TestKlawiatura)
#include "test_klawiatura.moc"
