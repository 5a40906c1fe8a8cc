// The main window and the vehicle picker driven from the keyboard, the input boxes' widths, the
// tooltips of cut names, the Polish order of the list and the remembered window position.
#include "PomocGui.h"
#include "common/Kodowanie.h"
#include "core/library/Biblioteka.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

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
};

QTEST_MAIN(TestKlawiatura)
#include "test_klawiatura.moc"
