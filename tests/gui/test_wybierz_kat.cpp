// "Dodaj" on either page asks for a downloaded mod through the chooser: its folder or, where the build
// unpacks archives, the archive itself, picked with the keyboard or the mouse. The add dialog then
// lists the mod's files; an archive's temporary folder is gone once the dialog closes.
#include "PomocGui.h"
#include "core/intake/Rozpakuj.h"
#include "gui/DodajModKod.h"
#include "gui/DodajPojazdKod.h"
#include "gui/Okna.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"
#include "support/ZipTestowy.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {

// The chooser's list of files as shown: list or details, as Qt remembers from its last use.
QAbstractItemView* Widok(QFileDialog* d) {
    if (d->viewMode() == QFileDialog::Detail) return d->findChild<QTreeView*>("treeView");
    return d->findChild<QListView*>("listView");
}

QStringList Linie(const QListWidget* lista) {
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << SciezkaZ(lista->item(i)->text()).filename().string().c_str();
    return l;
}

} // namespace

class TestWybierzKat : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    fs::path Pobrane() { return (*t) / "Pobrane"; }

    // Picks `nazwa` inside Pobrane in the chooser: typed into the name field and confirmed with Enter,
    // or selected in the list and confirmed with "Wybierz". `poWyborze` is registered for the next
    // modal window just before the choice is confirmed.
    static void Wybierz(QFileDialog* d, const QString& folder, const QString& nazwa, bool klawiatura,
                        std::function<void()> poWyborze) {
        auto* pole = d->findChild<QLineEdit*>("fileNameEdit");
        auto* lista = Widok(d);
        auto* model = d->findChild<QFileSystemModel*>();
        auto* wybierz = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        QVERIFY(pole && lista && model && wybierz);
        QCOMPARE(wybierz->text(), QString("&Wybierz"));
        d->setDirectory(folder);
        const QString sciezka = folder + "/" + nazwa;
        // The listing comes in the background.
        auto wierszy = [&]() {
            QStringList n;
            for (int i = 0; i < model->rowCount(lista->rootIndex()); ++i)
                n << model->index(i, 0, lista->rootIndex()).data().toString();
            return n;
        };
        QTRY_VERIFY(wierszy().contains(nazwa));
        // As a user's, the focus follows the clicks and keys.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        if (klawiatura) {
            pole->setFocus();
            QTest::keyClicks(pole, nazwa);
            poWyborze();
            QTest::keyClick(pole, Qt::Key_Return);
        } else {
            const QRect wiersz = lista->visualRect(model->index(sciezka));
            QVERIFY(!wiersz.isEmpty());
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, wiersz.center());
            QCOMPARE(pole->text(), nazwa);
            QVERIFY(wybierz->isEnabled());
            poWyborze();
            QTest::mouseClick(wybierz, Qt::LeftButton);
        }
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        test::ZapiszPlik(Pobrane() / "Landstal GT/landstal.dff", "model");
        test::ZapiszPlik(Pobrane() / "Landstal GT/landstal.txd", "tekstury");
        test::ZapiszPlik(Pobrane() / "Landstal GT/Readme.txt", "autor");
        test::ZapiszObraz(Pobrane() / "Landstal GT/zrzut.bmp", 40, 30);
        const std::string zrzut = test::CzytajCalyPlik(Pobrane() / "Landstal GT/zrzut.bmp");
        test::ZapiszPlik(Pobrane() / "Landstal GT.ZIP", test::ZipRecznie({{"landstal.dff", "model"},
                                                                          {"landstal.txd", "tekstury"},
                                                                          {"Readme.txt", "autor"},
                                                                          {"zrzut.bmp", zrzut}}));
        // Not a mod archive: never offered.
        test::ZapiszPlik(Pobrane() / "opis.txt", "tekst");
        okna = test::UruchomOkna((*t) / "lib", (*t) / "gra");
        QTest::qWait(150); // the start-up timer fills the lists
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void wybor_data() {
        QTest::addColumn<QString>("zrodlo");
        QTest::addColumn<int>("strona"); // 0: vehicles, 1: other mods
        QTest::addColumn<bool>("klawiatura");
        QTest::newRow("folder, pojazd, klawiatura") << "Landstal GT" << 0 << true;
        QTest::newRow("folder, inny mod, lista") << "Landstal GT" << 1 << false;
        QTest::newRow("zip, pojazd, lista") << "Landstal GT.ZIP" << 0 << false;
        QTest::newRow("zip, inny mod, klawiatura") << "Landstal GT.ZIP" << 1 << true;
    }
    void wybor() {
        QFETCH(QString, zrodlo);
        QFETCH(int, strona);
        QFETCH(bool, klawiatura);
        const bool zArchiwum = zrodlo.endsWith(".ZIP");
        if (zArchiwum && !ObslugaArchiwow()) QSKIP("built without libarchive: folders only");
        okna->formWozownia->pgctrlTlo->setCurrentIndex(strona);

        bool wybrany = false, otwarty = false;
        QStringList dff, txd, zrzuty;
        QString nazwa;
        fs::path folder;
        const QString pobrane = TekstSciezki(Pobrane());
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            // Archives are offered only where they can be unpacked.
            QCOMPARE(d->testOption(QFileDialog::ShowDirsOnly), !ObslugaArchiwow());
            auto odpowiedz = [&]() {
                test::OdpowiedzNaOkno([&](QWidget* okno) {
                    otwarty = true;
                    if (auto* p = qobject_cast<TformDodajPojazd*>(okno)) {
                        nazwa = p->edNazwaPoj->text();
                        dff << SciezkaZ(p->edScDFF->text()).filename().string().c_str();
                        txd << SciezkaZ(p->edScTXD->text()).filename().string().c_str();
                        zrzuty = Linie(p->chlbZrzuty);
                        folder = SciezkaZ(p->edScReadMe->text()).parent_path();
                        p->btnAnuluj->click();
                    } else if (auto* m = qobject_cast<TformDodajMod*>(okno)) {
                        nazwa = m->edNazwaMod->text();
                        dff = Linie(m->chlbPlikiDFF);
                        txd = Linie(m->chlbPlikiTXD);
                        zrzuty = Linie(m->chlbZrzuty);
                        folder = SciezkaZ(m->edScReadMe->text()).parent_path();
                        m->btnAnuluj->click();
                    } else {
                        qobject_cast<QDialog*>(okno)->reject();
                    }
                });
                wybrany = true;
            };
            Wybierz(d, pobrane, zrodlo, klawiatura, odpowiedz);
            if (!wybrany) d->reject();
        });
        if (strona == 0)
            okna->formWozownia->StronaPojazdow()->btnPojDodaj->click();
        else
            okna->formWozownia->StronaInnychModow()->btnInneDodaj->click();
        QVERIFY(wybrany);
        QTRY_VERIFY(otwarty);
        QCOMPARE(nazwa, QString("Landstal GT"));
        QCOMPARE(dff, QStringList{"landstal.dff"});
        QCOMPARE(txd, QStringList{"landstal.txd"});
        QCOMPARE(zrzuty, QStringList{"zrzut.bmp"});
        // The user's folder is used as it is; an archive is unpacked elsewhere and that copy is gone.
        QCOMPARE(folder == Pobrane() / "Landstal GT", !zArchiwum);
        QCOMPARE(fs::exists(folder), !zArchiwum);
    }

    // Only folders and mod archives are listed; Escape closes the chooser and nothing opens.
    void listaIEscape() {
        bool zamkniety = false;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            auto* model = d->findChild<QFileSystemModel*>();
            d->setDirectory(TekstSciezki(Pobrane()));
            const QModelIndex katalog = model->index(TekstSciezki(Pobrane()));
            auto nazwy = [&]() {
                QStringList n;
                for (int i = 0; i < model->rowCount(katalog); ++i)
                    n << model->index(i, 0, katalog).data().toString();
                n.sort();
                return n;
            };
            QTRY_COMPARE(nazwy(), ObslugaArchiwow() ? QStringList({"Landstal GT", "Landstal GT.ZIP"})
                                                    : QStringList({"Landstal GT"}));
            QTest::keyClick(Widok(d), Qt::Key_Escape);
            zamkniety = !d->isVisible();
        });
        okna->formWozownia->StronaPojazdow()->btnPojDodaj->click();
        QVERIFY(zamkniety);
        QVERIFY(!okna->formDodajPojazd->isVisible());
    }
};

QTEST_MAIN(TestWybierzKat)
#include "test_wybierz_kat.moc"
