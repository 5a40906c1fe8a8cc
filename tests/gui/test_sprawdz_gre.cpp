// "Sprawdź grę" opened from the main menu: the findings listed, a vehicle's stock lines put back and
// an archive rebuilt, each only on a click.
#include "PomocGui.h"
#include "common/Linie.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/RaportArchiwum.h"
#include "gui/Okna.h"
#include "gui/SprawdzGreKod.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

class TestSprawdzGre : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    fs::path Gra() { return (*t) / "gra"; }

    // Returns the top-level finding whose column 1 equals `przedmiot`, or nullptr when there is
    // none; the test uses the nullptr to check that a finding has gone.
    static QTreeWidgetItem* Wiersz(TformSprawdzGre* d, const QString& przedmiot) {
        for (int i = 0; i < d->lvUstalenia->topLevelItemCount(); ++i)
            if (d->lvUstalenia->topLevelItem(i)->text(1) == przedmiot) return d->lvUstalenia->topLevelItem(i);
        return nullptr;
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() { t = std::make_unique<test::TymczasowyFolder>(); }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void przywracaWpisIPrzebudowujeZMenu() {
        test::ZrobGre(Gra(), {"admiral"});
        // The untouched handling.cfg, compared with the file at the end to show the stock line was
        // put back exactly.
        const std::string stock = test::CzytajCalyPlik(Gra() / "data/handling.cfg");
        // Another tool changed admiral's handling line and left gta_int.img out of order.
        auto linie = WczytajLinie(Gra() / "data/handling.cfg");
        // The line is looked up by the key built from the stock store; -1 means it was not found,
        // hence the check before indexing.
        const int i = ZnajdzWpis(linie, TPlikDanych::HandlCfg,
                                 KluczWpisu(test::MagazynStock(), TPlikDanych::HandlCfg, "admiral"));
        QVERIFY(i >= 0);
        // Appending " 9" makes admiral's line differ from stock.
        linie[static_cast<std::size_t>(i)] += " 9";
        test::ZapiszPlik(Gra() / "data/handling.cfg", ZlaczLinie(linie));
        const std::string zmieniony = test::CzytajCalyPlik(Gra() / "data/handling.cfg");
        test::TOpcjeArchiwum tasuj;
        tasuj.przetasuj = true;
        // Ten test entries written shuffled, so the data is out of directory order.
        test::ZapiszArchiwum(Gra() / "models/gta_int.img", test::PlikiTestowe(10), tasuj);
        okna = test::UruchomOkna((*t) / "lib", Gra());

        QAction* akcja = okna->formWozownia->findChild<QAction*>("actSprawdzGre");
        QVERIFY(akcja);
        QCOMPARE(akcja->text(), QString("&Sprawdź grę"));
        bool otwarte = false;
        QString nieZmienione, poPrzywroceniu;
        std::shared_ptr<test::TOdpowiedzi> pytania;
        // The callback runs while the dialog is shown, and trigger returns only after it closes,
        // so `otwarte` can be checked right after.
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<TformSprawdzGre*>(w);
            if (!d) return;
            otwarte = true;
            QCOMPARE(d->windowTitle(), QString("Sprawdź grę"));
            // With no finding selected, neither action is possible.
            QVERIFY(!d->btnPrzywroc->isEnabled());
            nieZmienione = QString::fromStdString(test::CzytajCalyPlik(Gra() / "data/handling.cfg"));
            // The unexplained vehicle: "No" first changes nothing, "Yes" puts the stock line back.
            QTreeWidgetItem* admiral = Wiersz(d, "admiral");
            QVERIFY(admiral);
            d->lvUstalenia->setCurrentItem(admiral);
            QVERIFY(d->btnPrzywroc->isEnabled());
            QVERIFY(!d->btnPrzebuduj->isEnabled());
            // The answers are taken in order: the first question gets "Nie", the second "Tak".
            pytania = test::OdpowiadajNaKomunikaty({"Nie", "Tak"});
            d->btnPrzywroc->click();
            QCOMPARE(test::CzytajCalyPlik(Gra() / "data/handling.cfg"), zmieniony);
            d->btnPrzywroc->click();
            QVERIFY(!Wiersz(d, "admiral"));
            // The out-of-order archive.
            QTreeWidgetItem* archiwum = Wiersz(d, "gta_int.img");
            QVERIFY(archiwum);
            d->lvUstalenia->setCurrentItem(archiwum);
            QVERIFY(d->btnPrzebuduj->isEnabled());
            // Each kind of finding enables only its own action: an archive enables Przebuduj, not
            // Przywróć.
            QVERIFY(!d->btnPrzywroc->isEnabled());
            d->btnPrzebuduj->click();
            // The rebuild runs off the interface thread; the game is checked again once it has ended.
            QTRY_VERIFY_WITH_TIMEOUT(d->labPodsumowanie->text().contains("Nie znaleziono"), 20000);
            d->btnZamknij->click();
        });
        akcja->trigger();
        QVERIFY(otwarte);
        QCOMPARE(nieZmienione.toStdString(), zmieniony); // opening the window changes nothing
        // Exactly two questions were asked, the first naming admiral.
        QCOMPARE(pytania->okna.size(), 2);
        QVERIFY(pytania->okna[0].tekst.contains("admiral"));
        QCOMPARE(test::CzytajCalyPlik(Gra() / "data/handling.cfg"), stock);
        // The rebuilt archive now keeps its entries in directory order.
        QCOMPARE(RaportArchiwum(Gra() / "models/gta_int.img").wpisyNieWKolejnosci, 0);
    }
};

QTEST_MAIN(TestSprawdzGre)
#include "test_sprawdz_gre.moc"
