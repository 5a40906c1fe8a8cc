// The vehicles page's screenshot strip and ratings on a mod made in a temporary library.
#include "PomocGui.h"
#include "core/library/Biblioteka.h"
#include "gui/DodajOceneKod.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "support/Pomoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

// Each test gets a fresh temporary folder from init, builds exactly one mod in its "lib" through
// Uruchom (or, in the file manager test, by hand), opens the windows on it, and then checks both
// the page and the record read back from disk; cleanup releases the windows before the folder, so
// they close while the library they were opened on still exists.
class TestZrzutyIOceny : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    // Null until a test opens the windows on its temporary library.
    std::unique_ptr<TOkna> okna;

    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    // The folder the tests expect UtworzRekordPoj to make for record 0 named "Bulwa".
    fs::path Folder() { return (*t) / "lib/Pliki/001_Bulwa"; }
    // Read from the file on every call, so checks see what was saved rather than what the page
    // holds.
    TRekordPoj Rekord() { return CzytajRekordPoj((*t) / "lib/Pliki/001.dat"); }
    // Screenshot k is 20 + k pixels wide, so the shown picture tells which one it is.
    static int Szerokosc(int k) { return 20 + k; }
    // The inverse of Szerokosc: a picture written 27 pixels wide reads as 7, which is how the
    // added pictures (widths for 7 and 11) are told apart from the mod's own.
    int Pokazany() { return Strona()->imgPojZrzut->pixmap().width() - 20; }
    // Only regular files count, and sorting keeps the result from depending on the order the
    // directory lists them in.
    QString Pliki() {
        QStringList n;
        for (const auto& e : fs::directory_iterator(Folder()))
            if (e.is_regular_file()) n << QString::fromStdString(e.path().filename().string());
        n.sort();
        return n.join(' ');
    }

    // The library's one mod, with its screenshots in these extensions ("bmp" or "jpg"), selected.
    void Uruchom(const QStringList& rozszerzenia) {
        TNowyPojazd p;
        p.NazwaModu = "Bulwa";
        p.NazwaGTA = "SULTAN";
        // Numbering from 1 gives source k the width 20 + k, so Pokazany() returns its number.
        for (int k = 1; k <= rozszerzenia.size(); ++k) {
            p.zrzuty.push_back((*t) /
                               ("zrodla/" + std::to_string(k) + "." + rozszerzenia[k - 1].toStdString()));
            test::ZapiszObraz(p.zrzuty.back(), Szerokosc(k), 30);
        }
        UtworzRekordPoj((*t) / "lib", 0, p);
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        // Polls until the page has selected record 0, so every test starts with the mod selected.
        QTRY_COMPARE(Strona()->Wybrany(), 0);
    }
    // "+" answered with this picture.
    void DodajZdjecie(const fs::path& obraz) {
        QStringList filtr;
        test::OdpowiedzNaOkno([obraz, &filtr](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            // Any other window is closed and the filter stays empty, so the comparison below fails
            // instead of the test hanging.
            if (!d) return w->close(), void();
            filtr = d->nameFilters();
            // The name goes into the focused name field, as the user types it.
            d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(obraz.string()));
            static_cast<QDialog*>(d)->accept(); // QFileDialog hides its accept()
        });
        Strona()->btnDodajZdj->click();
        // The chooser offers exactly these picture types in one filter.
        QCOMPARE(filtr, QStringList({"Obrazy (*.jpg *.jpeg *.bmp *.png)"}));
    }
    // The enabled state of each strip button, in strip order.
    QList<bool> Wlaczone() {
        QList<bool> w;
        for (auto* b : Strona()->btnScr)
            w << b->isEnabled();
        return w;
    }
    // The expected pattern for a ten-button strip with the first n enabled: Pierwsze(4) is four
    // true, then six false.
    static QList<bool> Pierwsze(int n) {
        QList<bool> w;
        for (int k = 1; k <= 10; ++k)
            w << (k <= n);
        return w;
    }

  private slots:
    void init() { t = std::make_unique<test::TymczasowyFolder>(); }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    // An empty mod: the added picture becomes scr_1.jpg, keeping its source extension, and the
    // count reaches 1 both on disk and in the page's list.
    void pierwszyZrzut() {
        Uruchom({});
        QCOMPARE(Wlaczone(), Pierwsze(0));
        QVERIFY(!Strona()->btnUsunZdj->isEnabled()); // nothing to remove
        QVERIFY(Strona()->btnDodajZdj->isEnabled());
        test::ZapiszObraz((*t) / "nowe/n.jpg", Szerokosc(7), 30);
        DodajZdjecie((*t) / "nowe/n.jpg");
        QCOMPARE(Wlaczone(), Pierwsze(1));
        QVERIFY(Strona()->btnScr[0]->isChecked());
        QVERIFY(!Strona()->imgPojZrzut->isHidden());
        QCOMPARE(Pokazany(), 7);
        QCOMPARE(Pliki(), QString("scr_1.jpg"));
        QCOMPARE(int(Rekord().IloscZrzutow), 1);
        QCOMPARE(int(Strona()->Lista()[0].rekord.IloscZrzutow), 1);
        QVERIFY(Strona()->btnUsunZdj->isEnabled());
    }

    // With all ten slots full, a new picture replaces the pressed one (button 4): scr_4.bmp gives
    // way to scr_4.jpg and the count stays 10.
    void jedenastyZastepujePokazany() {
        Uruchom(QStringList(10, "bmp"));
        QCOMPARE(Pokazany(), 1);
        Strona()->btnScr[3]->click();
        QCOMPARE(Pokazany(), 4);
        test::ZapiszObraz((*t) / "nowe/n.jpg", Szerokosc(11), 30);
        DodajZdjecie((*t) / "nowe/n.jpg");
        QCOMPARE(Pokazany(), 11);
        QVERIFY(Strona()->btnScr[3]->isChecked());
        QVERIFY(fs::exists(Folder() / "scr_4.jpg") && !fs::exists(Folder() / "scr_4.bmp"));
        QCOMPARE(int(Rekord().IloscZrzutow), 10);
        QCOMPARE(Wlaczone(), Pierwsze(10));
    }

    // Removing picture 2 renumbers the later files and keeps their extensions: scr_3.jpg becomes
    // scr_2.jpg, scr_4.bmp becomes scr_3.bmp, and so on; the selection returns to button 1.
    void usuniecieDrugiegoZPieciu() {
        Uruchom({"bmp", "bmp", "jpg", "bmp", "jpg"});
        Strona()->btnScr[1]->click();
        Strona()->btnUsunZdj->click();
        QCOMPARE(Pliki(), QString("scr_1.bmp scr_2.jpg scr_3.bmp scr_4.jpg"));
        QCOMPARE(Wlaczone(), Pierwsze(4));
        QVERIFY(Strona()->btnScr[0]->isChecked());
        QCOMPARE(Pokazany(), 1);
        QCOMPARE(int(Rekord().IloscZrzutow), 4);
        QCOMPARE(int(Strona()->Lista()[0].rekord.IloscZrzutow), 4);
        // What was screenshot 3 now shows under button 2.
        Strona()->btnScr[1]->click();
        QCOMPARE(Pokazany(), 3);
    }

    // From the keyboard: Tab stops once on the strip's numbers (the pressed one), arrows go to the next
    // or previous screenshot and show it, not past the last one there is; Space presses "+" and "-".
    void zrzutyZKlawiatury() {
        Uruchom({"bmp", "bmp", "jpg"});
        auto* pierwszy = Strona()->btnScr[0];
        QVERIFY(pierwszy->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(Strona()->btnScr[1]->focusPolicy() & Qt::TabFocus));
        pierwszy->setFocus();
        QList<int> pokazane;
        for (int k : {int(Qt::Key_Right), int(Qt::Key_Right), int(Qt::Key_Right), int(Qt::Key_Left)}) {
            // The focused widget is asked each time because the arrows move the focus along with
            // the selection.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
            pokazane << Pokazany();
        }
        // From picture 1: Right gives 2 and 3, a third Right stays at 3 as there are only three,
        // Left goes back to 2.
        QCOMPARE(pokazane, QList<int>({2, 3, 3, 2}));
        QVERIFY(Strona()->btnScr[1]->isChecked());
        QVERIFY(Strona()->btnScr[1]->hasFocus());
        // Tab comes back to the pressed number only.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(bool(Strona()->btnScr[static_cast<std::size_t>(k)]->focusPolicy() & Qt::TabFocus),
                     k == 1);
        // The "-" button remains a tab stop of its own.
        QVERIFY(Strona()->btnUsunZdj->focusPolicy() & Qt::TabFocus);
    }

    // Moving picture 3 to the front swaps the two: the old first becomes scr_3.bmp and shows under
    // button 3, picture 2 stays as scr_2.bmp.
    void trzeciNaPierwszeMiejsce() {
        Uruchom({"bmp", "bmp", "jpg"});
        QVERIFY(!Strona()->btnUstawPierwZdj->isEnabled()); // button 1 is pressed
        Strona()->btnScr[2]->click();
        QVERIFY(Strona()->btnUstawPierwZdj->isEnabled());
        Strona()->btnUstawPierwZdj->click();
        QCOMPARE(Pliki(), QString("scr_1.jpg scr_2.bmp scr_3.bmp"));
        QVERIFY(Strona()->btnScr[0]->isChecked());
        QVERIFY(!Strona()->btnUstawPierwZdj->isEnabled());
        QCOMPARE(Pokazany(), 3); // the same picture, now as the first
        Strona()->btnScr[2]->click();
        QCOMPARE(Pokazany(), 1);
        QCOMPARE(int(Rekord().IloscZrzutow), 3);
    }

    // A picture that does not decode, or is missing, leaves the one on screen.
    void zlyObrazZostawiaPoprzedni() {
        Uruchom({"bmp", "bmp", "jpg"});
        test::ZapiszPlik(Folder() / "scr_2.bmp", "BM to nie jest obraz");
        fs::remove(Folder() / "scr_3.jpg");
        Strona()->btnScr[1]->click();
        QCOMPARE(Pokazany(), 1);
        Strona()->btnScr[2]->click();
        QCOMPARE(Pokazany(), 1);
        QVERIFY(Strona()->btnScr[2]->isChecked());
    }

    // Starts at looks 0 and driving 9, opens the dialog by clicking the driving caption, raises
    // each by one and saves; driving then sits at 10, where its "+" is disabled and its "-" is
    // not.
    void ocenaZapisana() {
        Uruchom({});
        auto* ocena = okna->formOcenMod;
        QString poczatek, koniec;
        bool plusWylaczony = false;
        // Looks 0 -> 1, driving 9 -> 10, "Zapisz".
        Strona()->UstawOceny(0, 9);
        QWidget* otwarte = nullptr;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            otwarte = w;
            poczatek = ocena->labWyglad->text() + " " + ocena->labJazda->text();
            ocena->btnZwWyglad->click();
            ocena->btnZwJazda->click();
            plusWylaczony = !ocena->btnZwJazda->isEnabled() && ocena->btnZmnJazda->isEnabled();
            koniec = ocena->labWyglad->text() + " " + ocena->labJazda->text();
            ocena->btnOK->click();
        });
        QTest::mouseClick(Strona()->labJazdaEtyk, Qt::LeftButton);
        QCOMPARE(otwarte, static_cast<QWidget*>(ocena));
        QCOMPARE(poczatek, QString("0 pkt 9 pkt"));
        QCOMPARE(koniec, QString("1 pkt 10 pkt"));
        QVERIFY(plusWylaczony);
        QCOMPARE(int(Rekord().OcenaWyglad), 1);
        QCOMPARE(int(Rekord().OcenaJazda), 10);
        QCOMPARE(Strona()->labWyglad->text(), QString("1 pkt"));
        QCOMPARE(Strona()->gJazda->value(), 10);
        // The list's icon is rebuilt from the saved pair, so it must equal IkonaOceny(1, 10).
        QCOMPARE(Strona()->Lista()[0].ikonaOceny, IkonaOceny(1, 10));
        QVERIFY(!ocena->gJazda->isHidden());

        // "Anuluj" and Escape store nothing.
        test::OdpowiedzNaOkno([&](QWidget*) {
            ocena->btnZmnWyglad->click();
            ocena->btnAnuluj->click();
        });
        // "Anuluj" after lowering looks, opened from the value label; then Escape after lowering,
        // opened from the caption: looks must still be 1.
        QTest::mouseClick(Strona()->labWyglad, Qt::LeftButton);
        test::OdpowiedzNaOkno([&](QWidget*) {
            ocena->btnZmnWyglad->click();
            QTest::keyClick(ocena->btnZmnWyglad, Qt::Key_Escape);
        });
        QTest::mouseClick(Strona()->labWyglEtyk, Qt::LeftButton);
        QCOMPARE(int(Rekord().OcenaWyglad), 1);
        QCOMPARE(Strona()->labWyglad->text(), QString("1 pkt"));
    }

    // The same from the keyboard: the page's rating label takes the focus and opens the dialog on Space
    // or Enter; a gauge takes arrows, + and -, digits, Home and End; Enter saves, Esc stores nothing.
    void ocenaZKlawiatury() {
        Uruchom({});
        auto* ocena = okna->formOcenMod;
        Strona()->UstawOceny(3, 9);
        QVERIFY(Strona()->labWyglad->focusPolicy() & Qt::TabFocus);
        QWidget* pierwszy = nullptr;
        QStringList kroki;
        auto stan = [&]() { return ocena->labWyglad->text() + " " + ocena->labJazda->text(); };
        test::OdpowiedzNaOkno([&](QWidget* w) {
            // Other windows are left alone; only the ratings dialog is driven.
            if (w != ocena) return;
            pierwszy = ocena->focusWidget();
            for (int k : {int(Qt::Key_Right), int(Qt::Key_Up), int(Qt::Key_Plus), int(Qt::Key_Left)}) {
                QTest::keyClick(ocena->gWyglad, Qt::Key(k));
                kroki << stan();
            }
            QTest::keyClick(ocena->gWyglad, Qt::Key_Tab);
            QTest::keyClick(ocena->focusWidget(), Qt::Key_End);
            QTest::keyClick(ocena->focusWidget(), Qt::Key_Right); // no further than 10
            kroki << stan();
            // From 10, the digit 2 sets 2, Down gives 1 and Minus gives 0, the last state
            // recorded.
            QTest::keyClick(ocena->focusWidget(), Qt::Key_2);
            QTest::keyClick(ocena->focusWidget(), Qt::Key_Down);
            QTest::keyClick(ocena->focusWidget(), Qt::Key_Minus);
            kroki << stan();
            QTest::keyClick(ocena->focusWidget(), Qt::Key_Return);
        });
        Strona()->labWyglad->setFocus();
        QTest::keyClick(Strona()->labWyglad, Qt::Key_Space);
        QCOMPARE(pierwszy, static_cast<QWidget*>(ocena->gWyglad));
        // Looks from 3: Right 4, Up 5, Plus 6, Left 5; driving from 9: End 10, Right stays 10,
        // then down to 0.
        QCOMPARE(kroki, QStringList({"4 pkt 9 pkt", "5 pkt 9 pkt", "6 pkt 9 pkt", "5 pkt 9 pkt",
                                     "5 pkt 10 pkt", "5 pkt 0 pkt"}));
        QCOMPARE(int(Rekord().OcenaWyglad), 5);
        QCOMPARE(int(Rekord().OcenaJazda), 0);
        QCOMPARE(Strona()->labWyglad->text(), QString("5 pkt"));

        // Enter on the label opens it too; Home, then Esc: nothing stored.
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != ocena) return;
            QTest::keyClick(ocena->gWyglad, Qt::Key_Home);
            QTest::keyClick(ocena->gWyglad, Qt::Key_Escape);
        });
        Strona()->labJazda->setFocus();
        QTest::keyClick(Strona()->labJazda, Qt::Key_Return);
        // Home changed the shown value, but Escape rejects the dialog, so looks stays at the saved
        // 5.
        QCOMPARE(ocena->result(), int(QDialog::Rejected));
        QCOMPARE(int(Rekord().OcenaWyglad), 5);
    }

    void brakMenedzeraPlikowMowiOTym() {
#ifdef _WIN32
        // Skipped on Windows, where the file manager is always present.
        QSKIP("Explorer is always there");
#else
        // The mod's model shown with "O": with neither D-Bus nor xdg-open to start, the player is told.
        TNowyPojazd p;
        p.NazwaModu = "Bulwa";
        p.NazwaGTA = "SULTAN";
        test::ZapiszPlik(p.plikDFF = (*t) / "zrodla/model.dff", "model");
        UtworzRekordPoj((*t) / "lib", 0, p);
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        QTRY_COMPARE(Strona()->Wybrany(), 0);
        QVERIFY(Strona()->chlbPlikiModu[0]->isChecked());
        const QByteArray sciezka = qgetenv("PATH");
        fs::create_directories((*t) / "pusty");
        // A PATH holding only an empty folder leaves xdg-open nowhere to be found.
        qputenv("PATH", QByteArray::fromStdString(((*t) / "pusty").string()));
        // Answers each message box with "OK" and records it, so the click below does not block.
        auto odp = test::OdpowiadajNaKomunikaty({"OK"});
        Strona()->btnPlikModelu->click();
        // PATH is restored before any check, so a failed QCOMPARE, which returns at once, cannot
        // leave it changed for the rest of the run.
        qputenv("PATH", sciezka);
        QCOMPARE(odp->okna.size(), 1);
        QVERIFY(odp->okna[0].tekst.contains("menedżera plików"));
#endif
    }
};

// QTEST_MAIN creates the application and runs the private slots in order, calling init before and
// cleanup after each.
QTEST_MAIN(TestZrzutyIOceny)
#include "test_zrzuty_i_oceny.moc"
