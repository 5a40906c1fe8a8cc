// Adding a vehicle mod from its folder: "Dodaj" on the vehicles page, the folder chooser, the add
// dialog, and what ends up in the list and the library.
#include "PomocGui.h"
#include "core/library/Biblioteka.h"
#include "gui/DodajPojazdKod.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/WybierzKatKod.h"
#include "gui/Zadanie.h"
#include "support/Pomoc.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

class TestDodajPojazd : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    TformDodajPojazd* Dialog() { return okna->formDodajPojazd; }
    fs::path Pliki() { return (*t) / "lib/Pliki"; }
    QStringList Nazwy() { return test::NazwyNaLiscie(Strona()->lvPojazdy); }
    void Uruchom() {
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        QTest::qWait(150); // the start-up timer fills the list
    }
    // Answers the folder chooser with `folder` (or cancels it when empty), then hands the add dialog,
    // when it opens, to `dialog`, which must close it.
    // The add button with `folder` chosen; returns once the dialog has been answered and closed (the
    // folder is searched off the interface thread, so the dialog opens after the click has returned).
    void DodajPrzez(const fs::path& folder, std::function<void(TformDodajPojazd*)> dialog) {
        auto obsluzony = std::make_shared<bool>(false);
        test::OdpowiedzNaOkno([folder, dialog, obsluzony](QWidget* w) {
            auto* wybor = qobject_cast<QFileDialog*>(w);
            if (!wybor) return;
            if (folder.empty()) return wybor->reject();
            if (dialog)
                test::OdpowiedzNaOkno([dialog, obsluzony](QWidget* d) {
                    if (auto* okno = qobject_cast<TformDodajPojazd*>(d)) {
                        dialog(okno);
                        *obsluzony = true;
                    }
                });
            wybor->setDirectory(QString::fromStdString(folder.string()));
            static_cast<QDialog*>(wybor)->accept(); // QFileDialog hides its accept()
        });
        Strona()->btnPojDodaj->click();
        if (folder.empty() || !dialog) return;
        QTRY_VERIFY_WITH_TIMEOUT(*obsluzony && !Dialog()->isVisible(), 20000);
    }
    // A downloaded mod: model, texture, read-me, three screenshots (two in a subfolder) and a text
    // file with its data lines.
    fs::path ZrobMod() {
        const fs::path m = (*t) / "pobrane/Infernus GT";
        test::ZapiszPlik(m / "infernus.dff", "model");
        test::ZapiszPlik(m / "infernus.txd", "tekstury");
        test::ZapiszPlik(m / "Readme.txt", "autor");
        test::ZapiszObraz(m / "a.bmp", 40, 30);
        test::ZapiszObraz(m / "zrzuty/b.bmp", 50, 30);
        test::ZapiszObraz(m / "zrzuty/foto.jpg", 64, 48);
        test::ZapiszPlik(m / "instrukcja.txt", "Wpisz do vehicles.ide:\r\n"
                                               "411, infernus, infernus, car, INFERNUS, INFERNUS, null, "
                                               "executive, 10, 0, 0, -1, 0.7, 0.7, 1\r\n"
                                               "infernus, 12,1,  64 ,1\r\n");
        return m;
    }

    // Fills the dialog from a folder and waits for the search's end, which comes through the event
    // loop (never inside the call itself).
    bool Wczytaj(const QString& folder) {
        bool wczytano = false;
        Dialog()->WczytajFolder(folder, [&]() { wczytano = true; });
        if (wczytano) return false;
        return QTest::qWaitFor([&]() { return wczytano; }, 20000);
    }

  private slots:
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        for (const char* n : {"Sultan Turbo", "Zonda"}) {
            TNowyPojazd p;
            p.NazwaModu = n;
            p.NazwaGTA = "SULTAN";
            UtworzRekordPoj((*t) / "lib", static_cast<int>(WczytajRekordyPoj((*t) / "lib").rekordy.size()),
                            p);
        }
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void dodanieZFolderu() {
        const fs::path mod = ZrobMod();
        Uruchom();
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 2);
        QVERIFY(Strona()->btnPojDodaj->isEnabled());
        QString nazwa, gta, ide, cc, dff, podglad, ostrzezenie;
        QStringList zrzuty;
        DodajPrzez(mod, [&](TformDodajPojazd* d) {
            nazwa = d->edNazwaPoj->text();
            gta = d->edNazwaGTA->text();
            ide = d->edWpisIDE->text();
            cc = d->edWpisCC->text();
            dff = d->edScDFF->text();
            for (int i = 0; i < d->chlbZrzuty->count(); ++i)
                zrzuty << d->chlbZrzuty->item(i)->text();
            // Clicking a line previews its picture.
            auto* jpg = d->chlbZrzuty->item(2);
            QTest::mouseClick(d->chlbZrzuty->viewport(), Qt::LeftButton, {},
                              d->chlbZrzuty->visualItemRect(jpg).center());
            podglad = QString("%1x%2").arg(d->imgZrzut->pixmap().width()).arg(d->imgZrzut->pixmap().height());
            // The user unticks the second bitmap and retypes the carmods line; the read-me vanishes
            // before the copy, which is reported and does not stop the rest.
            d->chlbZrzuty->item(1)->setCheckState(Qt::Unchecked);
            d->edWpisCM->setText("infernus, nto_b_l");
            fs::remove(mod / "Readme.txt");
            test::KliknijWKomunikacie("OK", &ostrzezenie);
            d->btnOK->click();
            if (d->isVisible()) d->reject();
        });
        QCOMPARE(nazwa, QString("Infernus GT"));
        QCOMPARE(gta, QString("INFERNUS"));
        QVERIFY(ide.startsWith("411, infernus"));
        QCOMPARE(cc, QString("infernus, 12,1, 64,1"));
        QVERIFY(dff.endsWith("infernus.dff"));
        QCOMPARE(zrzuty.size(), 3);
        QVERIFY(zrzuty[0].endsWith("a.bmp") && zrzuty[1].endsWith("b.bmp") && zrzuty[2].endsWith("foto.jpg"));
        QCOMPARE(podglad, QString("64x48"));
        QVERIFY(ostrzezenie.contains("Readme.txt"));

        // Listed, and sorted in with the others.
        QCOMPARE(Nazwy(), QStringList({"Infernus GT", "Sultan Turbo", "Zonda"}));
        const TRekordPoj r = CzytajRekordPoj(Pliki() / "003.dat");
        QCOMPARE(QString::fromStdString(r.NazwaModu), QString("Infernus GT"));
        QCOMPARE(QString::fromStdString(r.FolderModu), QString("003_Infern"));
        QCOMPARE(int(r.IloscZrzutow), 2);
        QCOMPARE(QString::fromStdString(r.WpisCM), QString("infernus, nto_b_l"));
        QVERIFY(r.WpisIDE.rfind("411, infernus", 0) == 0);
        const fs::path f = Pliki() / "003_Infern";
        QCOMPARE(test::CzytajCalyPlik(f / "INFERNUS.dff"), std::string("model"));
        QCOMPARE(test::CzytajCalyPlik(f / "INFERNUS.TXD"), std::string("tekstury"));
        QVERIFY(fs::exists(f / "scr_1.bmp") && fs::exists(f / "scr_2.jpg") && !fs::exists(f / "scr_3.jpg"));
        QVERIFY(!fs::exists(f / "ReadMe.txt"));
        QVERIFY(fs::is_directory(f / "Inne"));
    }

    // Cancelling the chooser shows no dialog; Escape in the dialog stores nothing.
    void anulowanie() {
        const fs::path mod = ZrobMod();
        Uruchom();
        bool pokazany = false, zamknietyEscape = false;
        DodajPrzez({}, [&](TformDodajPojazd*) { pokazany = true; });
        QVERIFY(!pokazany);
        DodajPrzez(mod, [&](TformDodajPojazd* d) {
            pokazany = true;
            QTest::keyClick(d->chlbZrzuty, Qt::Key_Escape);
            zamknietyEscape = !d->isVisible();
            if (d->isVisible()) d->reject();
        });
        QVERIFY(pokazany);
        QVERIFY(zamknietyEscape);
        QVERIFY(!Dialog()->isVisible());
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 2);
        QVERIFY(!fs::exists(Pliki() / "003.dat"));
        QVERIFY(!fs::exists(Pliki() / "003_Infern"));
    }

    // The chooser opens in the given folder, titled with it; a cancel leaves Katalog as it was.
    void wyborFolderu() {
        // Qt's form of a path ('/' on Windows too); the title shows the system's separators.
        const QString folder = QString::fromStdString(ZrobMod().generic_string());
        TWybierzKat wybor;
        wybor.Katalog = folder;
        QString tytul, katalog;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            tytul = d->windowTitle();
            katalog = d->directory().absolutePath();
            d->reject();
        });
        wybor.Wybierz(nullptr);
        QCOMPARE(tytul, "Wybierz folder " + QDir::toNativeSeparators(folder));
        QCOMPARE(katalog, folder);
        QCOMPARE(wybor.Katalog, folder);
        wybor.Katalog.clear();
        test::OdpowiedzNaOkno([&](QWidget* w) {
            tytul = w->windowTitle();
            w->close();
        });
        wybor.Wybierz(nullptr);
        QCOMPARE(tytul, QString("Wybierz folder "));
        QCOMPARE(wybor.Katalog, QString());
    }

    // An empty name cannot be stored; the dialog offers "Dodaj" again once there is one.
    void pustaNazwa() {
        Uruchom();
        QVERIFY(Wczytaj(QString::fromStdString(ZrobMod().string())));
        Dialog()->edNazwaPoj->clear();
        QVERIFY(!Dialog()->btnOK->isEnabled());
        QTest::keyClicks(Dialog()->edNazwaPoj, "X");
        QVERIFY(Dialog()->btnOK->isEnabled());
    }

    // A folder with no model or texture shows only its name, and no stale preview.
    void folderBezPlikowModu() {
        Uruchom();
        QVERIFY(Wczytaj(QString::fromStdString(ZrobMod().string())));
        QVERIFY(!Dialog()->imgZrzut->isHidden());
        const fs::path pusty = (*t) / "pobrane/Pusty";
        test::ZapiszObraz(pusty / "x.bmp", 10, 10);
        QVERIFY(Wczytaj(QString::fromStdString(pusty.string())));
        QCOMPARE(Dialog()->edNazwaPoj->text(), QString("Pusty"));
        QCOMPARE(Dialog()->edNazwaGTA->text(), QString());
        QCOMPARE(Dialog()->chlbZrzuty->count(), 0);
        QVERIFY(Dialog()->imgZrzut->isHidden());
        // Said plainly; with no data line either there is nothing to install, so "Dodaj" is off.
        QVERIFY(!Dialog()->labBrakPlikow->isHidden());
        QVERIFY(Dialog()->labBrakPlikow->text().contains("nie ma pliku modelu (.dff) ani tekstury (.txd)"));
        QVERIFY(!Dialog()->btnOK->isEnabled());
        Dialog()->edWpisCFG->setText("PUSTY 1400.0");
        QVERIFY(Dialog()->btnOK->isEnabled());
        Dialog()->edWpisCFG->setText("  ");
        QVERIFY(!Dialog()->btnOK->isEnabled());
        // A model brings the dialog back to normal.
        QVERIFY(Wczytaj(QString::fromStdString(ZrobMod().string())));
        QVERIFY(Dialog()->labBrakPlikow->isHidden());
        QVERIFY(Dialog()->btnOK->isEnabled());
    }

    // Enter confirms the dialog; the new mod is selected and in sight.
    void enterDodajeIZaznaczaNowy() {
        for (int n = 3; n <= 40; ++n) {
            TNowyPojazd p;
            p.NazwaModu = "Auto " + std::to_string(n);
            p.NazwaGTA = "SULTAN";
            UtworzRekordPoj((*t) / "lib", n - 1, p);
        }
        const fs::path mod = ZrobMod();
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 40);
        DodajPrzez(mod, [&](TformDodajPojazd* d) {
            d->edNazwaPoj->setText("Zzz Infernus"); // sorted in at the end, out of sight
            d->edNazwaPoj->setFocus();
            QTest::keyClick(d->edNazwaPoj, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        });
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 41);
        const int w = Strona()->Wybrany();
        QVERIFY(w >= 0);
        QCOMPARE(QString::fromStdString(Strona()->Lista()[static_cast<std::size_t>(w)].rekord.NazwaModu),
                 QString("Zzz Infernus"));
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString("Zzz Infernus"));
        auto* l = Strona()->lvPojazdy;
        QVERIFY(l->viewport()->rect().contains(l->visualRect(l->model()->index(w, 2)).center()));
    }

    // Searching a folder of many files runs off the interface thread: the window keeps handling
    // events (a timer keeps firing) and shows a busy cursor.
    void szukanieNieZamrazaOkna() {
        const fs::path duzy = (*t) / "pobrane/Duzy";
        // Names appended, not "k" + a temporary: GCC 12 warns of a false overflow there.
        for (int k = 0; k < 40; ++k) {
            std::string podfolder = "k";
            podfolder += std::to_string(k);
            for (int i = 0; i < 150; ++i) {
                std::string plik = "plik";
                plik += std::to_string(i) + ".dat";
                test::ZapiszPlik(duzy / podfolder / plik, "");
            }
        }
        test::ZapiszPlik(duzy / "k39/sultan.dff", "model");
        Uruchom();
        int tykniecia = 0;
        bool kursor = false;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&]() {
            if (!TZadanie::TrwaJakiekolwiek()) return;
            ++tykniecia;
            kursor = kursor || (QApplication::overrideCursor() &&
                                QApplication::overrideCursor()->shape() == Qt::BusyCursor);
        });
        zegar.start(1);
        QVERIFY(Wczytaj(QString::fromStdString(duzy.string())));
        QVERIFY2(tykniecia >= 2, qPrintable(QString::number(tykniecia)));
        QVERIFY(kursor);
        QCOMPARE(Dialog()->edNazwaGTA->text(), QString("SULTAN"));
        QVERIFY(Dialog()->labBrakPlikow->isHidden());
    }

    // With 999 vehicles the core's refusal is shown before anything is copied; the dialog stays open.
    void tysiecznyOdmowiony() {
        for (int n = 3; n <= 999; ++n) {
            TRekordPoj r;
            r.NazwaModu = "m"; // appended: GCC 12 warns of a false overflow in "m" + a temporary
            r.NazwaModu += std::to_string(n);
            r.FolderModu = FolderModuDla(n, "m");
            test::ZapiszPlik(SciezkaRekordu((*t) / "lib", TRodzajModow::Pojazdy, n), BajtyRekorduPoj(r));
        }
        const fs::path mod = ZrobMod();
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 999);
        QString blad;
        bool otwartyPoBledzie = false;
        DodajPrzez(mod, [&](TformDodajPojazd* d) {
            test::KliknijWKomunikacie("OK", &blad);
            d->btnOK->click();
            otwartyPoBledzie = d->isVisible();
            d->btnAnuluj->click();
        });
        QVERIFY(blad.contains("999"));
        QVERIFY(otwartyPoBledzie);
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 999);
        QCOMPARE(std::distance(fs::directory_iterator(Pliki()), fs::directory_iterator()), 999 + 2);
    }
};

QTEST_MAIN(TestDodajPojazd)
#include "test_dodaj_pojazd.moc"
