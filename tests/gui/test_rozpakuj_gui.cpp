// A mod's folder or downloaded zip dropped onto the vehicle list opens the add dialog with it; an
// archive's temporary folder is gone once the dialog closes, whatever the outcome.
#include "PomocGui.h"
#include "common/Blad.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/RekordPoj.h"
#include "gui/DodajPojazdKod.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"
#include "support/ZipTestowy.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

// Each test gets a new temporary folder in init, and cleanup drops the windows before that folder.
class TestRozpakujGui : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    // Drops the path onto the list as a file manager would.
    void Upusc(const fs::path& sciezka) {
        // The drag and drop events go to the list's viewport, the widget that receives them for an
        // item view.
        QWidget* cel = okna->formWozownia->findChild<TStronaPojazdow*>()->lvPojazdy->viewport();
        QMimeData dane;
        dane.setUrls({QUrl::fromLocalFile(TekstSciezki(sciezka))});
        const QPoint p = cel->rect().center();
        // The enter event must be accepted before the drop is sent, in the same order a real drag
        // produces them, with both events sharing one mime data object.
        QDragEnterEvent wejscie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cel, &wejscie);
        QVERIFY(wejscie.isAccepted());
        QDropEvent upuszczenie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cel, &upuszczenie);
        QVERIFY(upuszczenie.isAccepted());
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() { t = std::make_unique<test::TymczasowyFolder>(); }
    void cleanup() {
        // The windows are destroyed before the temporary folder they were started on is removed.
        okna.reset();
        t.reset();
    }

    // Three rows: a folder that is added, a zip that is added, and a zip whose dialog is
    // cancelled; `dodaj` decides whether OK or Anuluj is clicked.
    void upuszczenie_data() {
        QTest::addColumn<QString>("zrodlo");
        QTest::addColumn<bool>("dodaj");
        QTest::newRow("folder") << "Landstal GT" << true;
        QTest::newRow("zip") << "Landstal GT.zip" << true;
        QTest::newRow("zip, anulowany") << "Landstal GT.zip" << false;
    }
    void upuszczenie() {
        QFETCH(QString, zrodlo);
        QFETCH(bool, dodaj);
        const bool zArchiwum = zrodlo.endsWith(".zip");
        if (zArchiwum && !ObslugaArchiwow()) QSKIP("built without libarchive: folders only");
        // The folder and a zip with the same two files are written in every row, so the row only
        // decides which one is dropped.
        const fs::path mod = (*t) / "Pobrane" / "Landstal GT";
        test::ZapiszPlik(mod / "landstal.dff", "model");
        test::ZapiszPlik(mod / "landstal.txd", "tekstury");
        test::ZapiszPlik((*t) / "Pobrane" / "Landstal GT.zip",
                         test::ZipRecznie({{"landstal.dff", "model"}, {"landstal.txd", "tekstury"}}));
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        QTest::qWait(150);

        fs::path folder;
        bool otwarty = false;
        // Registered before the drop; windows other than the add dialog are ignored. The folder of
        // the DFF path is kept so it can be checked after the dialog closes.
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<TformDodajPojazd*>(w);
            if (!d) return;
            otwarty = true;
            QCOMPARE(d->edNazwaPoj->text(), QString("Landstal GT"));
            // The GTA name is the DFF's stem in capitals: "landstal" gives "LANDSTAL".
            QCOMPARE(d->edNazwaGTA->text(), QString("LANDSTAL"));
            folder = SciezkaZ(d->edScDFF->text()).parent_path();
            QVERIFY(fs::exists(folder / "landstal.txd"));
            (dodaj ? d->btnOK : d->btnAnuluj)->click();
        });
        Upusc((*t) / "Pobrane" / zrodlo.toStdString());
        QTRY_VERIFY(otwarty);
        QTRY_VERIFY(!okna->formDodajPojazd->isVisible());
        // The vehicle record exists only when OK was clicked; the first record in an empty library
        // is 001.dat.
        QCOMPARE(fs::exists((*t) / "lib" / "Pliki" / "001.dat"), dodaj);
        if (dodaj)
            QCOMPARE(CzytajRekordPoj((*t) / "lib" / "Pliki" / "001.dat").NazwaModu,
                     std::string("Landstal GT"));
        // The user's folder stays; an archive's temporary folder is gone, and the mod's files with it
        // only in the temporary folder.
        QCOMPARE(fs::exists(folder), !zArchiwum);
        QVERIFY(fs::exists(mod / "landstal.dff"));
        if (dodaj) {
            // An added vehicle's files are copied into 001_Landst under new names, LANDSTAL.dff
            // and LANDSTAL.TXD, with their contents unchanged.
            const fs::path f = (*t) / "lib" / "Pliki" / "001_Landst";
            QCOMPARE(test::CzytajCalyPlik(f / "LANDSTAL.dff"), std::string("model"));
            QCOMPARE(test::CzytajCalyPlik(f / "LANDSTAL.TXD"), std::string("tekstury"));
        }
    }

    // A ".zip" that is not a zip gives exactly one error box. No add dialog opens and the
    // library's Pliki folder is never created.
    void upuszczonyZlyPlikNieOtwieraOkna() {
        test::ZapiszPlik((*t) / "zly.zip", "to nie jest zip");
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        QTest::qWait(150);
        auto bledy = test::OdpowiadajNaKomunikaty({"OK"});
        Upusc((*t) / "zly.zip");
        QTRY_COMPARE(bledy->okna.size(), 1);
        QCOMPARE(bledy->okna[0].tytul, QString("Błąd"));
        QVERIFY(!okna->formDodajPojazd->isVisible());
        QVERIFY(!fs::exists((*t) / "lib" / "Pliki"));
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestRozpakujGui)
#include "test_rozpakuj_gui.moc"
