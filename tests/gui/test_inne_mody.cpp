// The "Inne mody" page end to end: the list, the add dialog, "Instaluj" and the history's uninstall,
// the menu's forwarding on both pages, help and About.
#include "PomocGui.h"
#include "core/install/HistoriaMod.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "gui/AboutKod.h"
#include "gui/DodajModKod.h"
#include "gui/DodajOceneKod.h"
#include "gui/Okna.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

// Catches what "Pomoc" asks the system to open.
class TLapaczAdresow : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> adresy;
  public slots:
    void otworz(const QUrl& u) { adresy << u; }
};

class TestInneMody : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    fs::path Bib() { return (*t) / "lib"; }
    fs::path Gra() { return (*t) / "gra"; }
    TStronaInnychModow* Strona() { return okna->formWozownia->StronaInnychModow(); }
    QStringList Nazwy() { return test::NazwyNaLiscie(Strona()->lvInneMod); }
    std::string Plik(const std::string& p) { return test::CzytajCalyPlik(Gra() / p); }
    std::string Wpis(const std::string& archiwum, const std::string& nazwa) {
        return test::DaneWpisu(Plik("models/" + archiwum), nazwa);
    }
    void ZapiszMod(int numer, const std::string& nazwa, int typ, const std::vector<std::string>& pliki) {
        TInnyMod r;
        r.NazwaModu = nazwa;
        r.FolderModu = FolderModuDla(numer, nazwa);
        r.TypModu = static_cast<std::uint8_t>(typ);
        for (const auto& p : pliki)
            test::ZapiszPlik(Bib() / "PlikiInne" / r.FolderModu / p, "nowe " + p);
        test::ZapiszPlik(Bib() / "PlikiInne" / (NumerRekordu(numer) + ".dat"), BajtyInnegoModu(r));
    }
    // Kolt's add killed after its record was written (its folder still under the temporary name), and
    // an add killed before its record: the start-up's read of the list finishes both.
    void PrzerwijDodania() {
        const fs::path pi = Bib() / "PlikiInne";
        fs::rename(pi / FolderModuDla(1, "Kolt"), pi / (".dodawany_" + FolderModuDla(1, "Kolt")));
        test::ZapiszPlik(pi / ".dodawany_009_Nic" / "x.dff", "x");
    }
    bool DodaniaDokonczone() {
        const fs::path pi = Bib() / "PlikiInne";
        return fs::exists(pi / FolderModuDla(1, "Kolt") / "colt45.dff") &&
               !fs::exists(pi / (".dodawany_" + FolderModuDla(1, "Kolt"))) &&
               !fs::exists(pi / ".dodawany_009_Nic");
    }
    void Uruchom() {
        okna = test::UruchomOkna(Bib(), Gra());
        okna->formWozownia->pgctrlTlo->setCurrentIndex(1);
        QTest::qWait(150); // the start-up timer fills the lists
    }
    // Answers the folder chooser with `folder`, then hands the add dialog to `dialog`, which must close
    // it; returns once it has (the folder is searched off the interface thread, so the dialog opens
    // after the click has returned). A dialog that never opens (a folder that cannot be added) is
    // waited for only as long as the search takes.
    void DodajPrzez(const fs::path& folder, std::function<void(TformDodajMod*)> dialog,
                    QAction* menu = nullptr) {
        auto obsluzony = std::make_shared<bool>(false);
        test::OdpowiedzNaOkno([folder, dialog, obsluzony](QWidget* w) {
            auto* wybor = qobject_cast<QFileDialog*>(w);
            if (!wybor) return;
            test::OdpowiedzNaOkno([dialog, obsluzony](QWidget* d) {
                if (auto* okno = qobject_cast<TformDodajMod*>(d)) {
                    dialog(okno);
                    *obsluzony = true;
                }
            });
            wybor->setDirectory(QString::fromStdString(folder.string()));
            static_cast<QDialog*>(wybor)->accept();
        });
        if (menu)
            menu->trigger();
        else
            Strona()->btnInneDodaj->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            (*obsluzony || !TZadanie::TrwaJakiekolwiek()) && !okna->formDodajMod->isVisible(), 20000);
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        test::ZrobGre(Gra(), {"landstal"});
        ZapiszMod(1, "Kolt", 0, {"colt45.dff"});
        ZapiszMod(2, "Beretta", 1, {"gun.dff", "gun.txd"});
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    // The list is made like the vehicle list: Tab leaves it for the buttons, a cut name has a tooltip.
    void listaJakListaPojazdow() {
        ZapiszMod(3, "Bardzo dluga nazwa modu nr 30", 0, {"m4.dff"});
        Uruchom();
        okna->formWozownia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okna->formWozownia.get()));
        auto* l = Strona()->lvInneMod;
        QTRY_COMPARE(l->rowCount(), 3);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Strona()->btnInneDodaj));
        QVERIFY(TekstUciety(l, l->model()->index(Nazwy().indexOf("Bardzo dluga nazwa modu nr 30"), 2)));
    }

    // While the vehicles are shown, this list is read only once their list has been drawn (and the
    // leftovers of killed saves removed then): it fills without the page being opened.
    void listaWypelnianaPoPokazaniuPojazdow() {
        const fs::path pozostalosc = Bib() / "PlikiInne" / ".001.dat.tmp4000000000_1"; // its owner is gone
        test::ZapiszPlik(pozostalosc, "x");
        PrzerwijDodania();
        okna = test::UruchomOkna(Bib(), Gra());
        QTRY_VERIFY(!okna->formWozownia->StronaPojazdow()->imgPojZrzut->isHidden());
        QTRY_COMPARE(Strona()->lvInneMod->rowCount(), 2);
        QVERIFY(DodaniaDokonczone());
        QVERIFY(!Strona()->Odroczone());
        QTRY_VERIFY(!fs::exists(pozostalosc));
        QCOMPARE(okna->formWozownia->pgctrlTlo->currentIndex(), 0);
    }

    // The fill put off is done by whatever needs the list first: opening the page, or a mod added
    // to it, whose record the fill may read already (the mod is listed once, and stays listed when
    // the start-up read comes in later).
    void odlozoneWypelnienieNaZadanie_data() {
        QTest::addColumn<bool>("dodaj");
        QTest::newRow("otwarcie strony") << false;
        QTest::newRow("dodany mod") << true;
    }
    void odlozoneWypelnienieNaZadanie() {
        QFETCH(bool, dodaj);
        PrzerwijDodania();
        okna = test::ZrobOkna(Bib(), Gra()); // not shown: nothing is drawn before the checks
        okna->formWozownia->timWyczyscListeTimer();
        QVERIFY(Strona()->Odroczone());
        QCOMPARE(Strona()->lvInneMod->rowCount(), 0);
        if (dodaj) {
            ZapiszMod(3, "Granat", 2, {"grenade.dff"});
            Strona()->DodajModDoListy(3, CzytajInnyMod(Bib() / "PlikiInne" / "003.dat"));
        } else {
            okna->formWozownia->pgctrlTlo->setCurrentIndex(1);
        }
        QVERIFY(!Strona()->Odroczone());
        QVERIFY(DodaniaDokonczone()); // before the list was filled
        const QStringList oczekiwane =
            dodaj ? QStringList({"Beretta", "Granat", "Kolt"}) : QStringList({"Beretta", "Kolt"});
        const auto posortowane = [this] {
            QStringList n = Nazwy(); // an added mod is appended: its caller sorts the list
            n.sort();
            return n;
        };
        QCOMPARE(posortowane(), oczekiwane);
        QTest::qWait(400); // the page's later start-up steps (the drawing awaited for at most 250 ms)
        QCOMPARE(posortowane(), oczekiwane);
    }

    void listaIWybor() {
        Uruchom();
        QCOMPARE(Nazwy(), QStringList({"Beretta", "Kolt"}));
        QCOMPARE(Strona()->pnNazwaMod->text(), QString("Beretta"));
        QCOMPARE(Strona()->labIloscDFF->text(), QString("Pliki DFF: 1"));
        QCOMPARE(Strona()->labIloscTXD->text(), QString("Pliki TXD: 1"));
        QCOMPARE(Strona()->lboxPlikiTXD->item(0)->text(), QString("gun.txd"));
        Strona()->rgrSortujModPozycje[1]->click(); // by type: Kolt's "G" (0) before Beretta's "B" (1)
        QCOMPARE(Nazwy(), QStringList({"Kolt", "Beretta"}));
        QVERIFY(Strona()->SpeedButton18->isEnabled());

        // Rating through the shared dialog, in its one-row mode.
        Strona()->Wybierz(0);
        bool jazdaUkryta = false;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<TformOcenMod*>(w);
            jazdaUkryta = !d->gJazda->isVisible();
            d->btnZwWyglad->click();
            d->btnZwWyglad->click();
            d->btnOK->click();
        });
        QTest::mouseClick(Strona()->labOcenaMod, Qt::LeftButton);
        QVERIFY(jazdaUkryta);
        QCOMPARE(Strona()->labOcenaMod->text(), QString("2 pkt"));
        QCOMPARE(int(CzytajInnyMod(Bib() / "PlikiInne" / "001.dat").OcenaModu), 2);
    }

    void dodanieZPowtorzeniami() {
        const fs::path m = (*t) / "pobrane/Pistolet Glock";
        test::ZapiszPlik(m / "a/ak47.dff", "model a");
        test::ZapiszPlik(m / "b/AK47.DFF", "model b");
        test::ZapiszPlik(m / "glock.txd", "tekstury");
        test::ZapiszObraz(m / "zrzut.bmp", 40, 30);
        Uruchom();
        QString raport;
        bool dodajPrzedTypem = true, dodajPoTypie = false, drugaOdznaczona = false, otwartyPoRaporcie = false;
        QString archiwum;
        DodajPrzez(m, [&](TformDodajMod* d) {
            dodajPrzedTypem = d->btnOK->isEnabled();
            d->cboxTypModu->setCurrentIndex(5);
            dodajPoTypie = d->btnOK->isEnabled();
            archiwum = d->labTypModu->text();
            d->chlbPlikiDFF->item(1)->setCheckState(Qt::Checked);
            test::KliknijWKomunikacie("OK", &raport);
            d->btnOK->click();
            otwartyPoRaporcie = d->isVisible();
            drugaOdznaczona = d->chlbPlikiDFF->item(1)->checkState() == Qt::Unchecked;
            d->btnOK->click();
            if (d->isVisible()) d->reject();
        });
        QVERIFY(dodajPrzedTypem); // the first type is chosen from the start
        QVERIFY(dodajPoTypie);
        QCOMPARE(archiwum, QString("Archiwum: gta3.img, player.img,\ngta_int.img, cutscene.img"));
        QVERIFY(raport.contains("ak47.dff:\n...\\a\\ak47.dff\n...\\b\\ak47.dff\n"));
        QVERIFY(otwartyPoRaporcie);
        QVERIFY(drugaOdznaczona);
        QCOMPARE(Nazwy(), QStringList({"Beretta", "Kolt", "Pistolet Glock"}));
        const TInnyMod r = CzytajInnyMod(Bib() / "PlikiInne" / "003.dat");
        QCOMPARE(QString::fromStdString(r.FolderModu), QString("003_Pistol"));
        QCOMPARE(int(r.TypModu), 5);
        QCOMPARE(int(r.IloscZrzutow), 1);
        QCOMPARE(test::CzytajCalyPlik(Bib() / "PlikiInne/003_Pistol/ak47.dff"), std::string("model a"));

        // The next mod starts from the first type again; a folder with only screenshots cannot be added.
        const fs::path s = (*t) / "pobrane/Zrzuty";
        test::ZapiszObraz(s / "a.bmp", 10, 10);
        int typ = -1;
        bool dodaj = true;
        DodajPrzez(
            s,
            [&](TformDodajMod* d) {
                typ = d->cboxTypModu->currentIndex();
                dodaj = d->btnOK->isEnabled();
                d->reject();
            },
            okna->formWozownia->Dodaj1);
        QCOMPARE(typ, 0);
        QVERIFY(!dodaj);
    }

    void instalujIOdinstaluj() {
        ZapiszMod(3, "Wszystko", 5, {"torso.dff", "legs.txd", "nic.dff"});
        const std::string player = Plik("models/player.img"), gta3 = Plik("models/gta3.img");
        Uruchom();
        Strona()->Wybierz(2);
        QCOMPARE(Strona()->pnNazwaMod->text(), QString("Wszystko"));
        auto* zp = okna->formZamienPliki;
        QStringList pozycje, archiwa;
        bool wszystkie = false, zablokowane = true;
        QString stan;
        std::shared_ptr<test::TOdpowiedzi> odp;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != zp) return;
            for (int i = 0; i < zp->lvPliki->topLevelItemCount(); ++i)
                pozycje << zp->lvPliki->topLevelItem(i)->text(0);
            wszystkie = zp->rgrWstawDoWszystkie->isChecked();
            for (auto* c : zp->chboxArch) {
                if (c->isChecked()) archiwa << c->text();
                zablokowane = zablokowane && !c->isEnabled();
            }
            odp = test::OdpowiadajNaKomunikaty({"Nie", "Nie"}); // no rebuild offered now
            zp->btnInstaluj->click();
            // The run goes on off the interface thread; the dialog shows its end.
            QTRY_VERIFY_WITH_TIMEOUT(!TZadanie::TrwaJakiekolwiek(), 20000);
            stan = zp->labAkcja->text();
            zp->btnAnuluj->click();
        });
        Strona()->SpeedButton18->click();
        QCOMPARE(pozycje, QStringList({"legs.txd", "nic.dff", "torso.dff"}));
        QVERIFY(wszystkie);
        QCOMPARE(archiwa.size(), 4);
        QVERIFY(zablokowane);
        QVERIFY(stan.startsWith("Gotowe. Czas operacji "));
        QCOMPARE(Strona()->Lista()[2].ikonaStanu, 1);
        QCOMPARE(Wpis("player.img", "torso.dff"), test::ZeraDoSektora("nowe torso.dff"));
        QCOMPARE(Plik("models/gta3.img"), gta3);
        QCOMPARE(CzytajModDat(Gra()).rekordy.size(), std::size_t(1));

        // "Hist./Odinst." opens the other-mod history; its uninstall puts player.img back.
        auto* hist = okna->formInstalHist;
        QString naglowek;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != hist) return;
            naglowek = hist->lvHistInst->headerItem()->text(2);
            hist->lvHistInst->topLevelItem(0)->setSelected(true);
            test::OdpowiedzNaOkno([&](QWidget* d) {
                if (d != zp) return;
                odp = test::OdpowiadajNaKomunikaty({"Nie", "Nie"});
                zp->btnInstaluj->click();
                QTRY_VERIFY_WITH_TIMEOUT(!TZadanie::TrwaJakiekolwiek(), 20000);
                zp->btnAnuluj->click();
            });
            hist->btnOdinstaluj->click();
            hist->btnZakoncz->click();
        });
        Strona()->SpeedButton19->click();
        QCOMPARE(naglowek, QString("Zmienionych plików"));
        for (const char* n : {"torso.dff", "legs.txd"})
            QCOMPARE(Wpis("player.img", n), test::DaneWpisu(player, n));
        QVERIFY(CzytajModDat(Gra()).rekordy.empty());
        QCOMPARE(Strona()->Lista()[2].ikonaStanu, 0);
    }

    void menuNaObuStronach() {
        TNowyPojazd p;
        p.NazwaModu = "Sultan";
        p.NazwaGTA = "SULTAN";
        UtworzRekordPoj(Bib(), 0, p);
        Uruchom();
        auto* w = okna->formWozownia.get();
        // A vehicle is selected on the other page; with no other mod selected the items are off.
        Strona()->lvInneMod->clearSelection();
        QVERIFY(w->StronaPojazdow()->Wybrany() >= 0);
        QVERIFY(!w->actUsunMenu->isEnabled());
        QVERIFY(!w->actZmienMenu->isEnabled());
        w->pgctrlTlo->setCurrentIndex(0);
        QVERIFY(w->actUsunMenu->isEnabled());
        w->pgctrlTlo->setCurrentIndex(1);
        Strona()->Wybierz(1);
        QVERIFY(w->actUsunMenu->isEnabled());

        // "Zmień nazwę" renames the other mod; "Usuń mod" removes it and renumbers.
        test::OdpowiedzNaOkno([](QWidget* d) {
            auto* okno = qobject_cast<QInputDialog*>(d);
            okno->setTextValue("Colt 1911");
            okno->accept();
        });
        w->actZmienMenu->trigger();
        QCOMPARE(Nazwy(), QStringList({"Beretta", "Colt 1911"}));
        Strona()->Wybierz(0);
        test::KliknijWKomunikacie("OK");
        w->actUsunMenu->trigger();
        QCOMPARE(Nazwy(), QStringList({"Colt 1911"}));
        QCOMPARE(CzytajInnyMod(Bib() / "PlikiInne" / "001.dat").NazwaModu, std::string("Colt 1911"));
        QVERIFY(!fs::exists(Bib() / "PlikiInne" / "002.dat"));
        QCOMPARE(w->StronaPojazdow()->Lista().size(), std::size_t(1));

        // "Dodaj mod" opens the dialog of the page shown.
        w->pgctrlTlo->setCurrentIndex(0);
        QString okno;
        test::OdpowiedzNaOkno([&](QWidget* d) {
            auto* wybor = qobject_cast<QFileDialog*>(d);
            test::OdpowiedzNaOkno([&](QWidget* dd) {
                okno = dd->objectName();
                qobject_cast<QDialog*>(dd)->reject();
            });
            wybor->setDirectory(QString::fromStdString(Bib().string()));
            static_cast<QDialog*>(wybor)->accept();
        });
        w->Dodaj1->trigger();
        // The folder is searched off the interface thread; the dialog opens once that has ended.
        QTRY_COMPARE_WITH_TIMEOUT(okno, QString("formDodajPojazd"), 20000);
    }

    void pomocIOProgramie() {
        Uruchom();
        auto* w = okna->formWozownia.get();
        TLapaczAdresow lapacz;
        QDesktopServices::setUrlHandler("file", &lapacz, "otworz");
        auto brak = test::OdpowiadajNaKomunikaty({"OK"});
        w->Pomoc2->trigger(); // no help pages: the player is told, nothing is opened
        QCOMPARE(brak->okna.size(), 1);
        QVERIFY(brak->okna[0].tekst.contains("Nie znaleziono pomocy"));
        fs::create_directories(Bib() / "Pomoc");
        test::ZapiszPlik(Bib() / "Pomoc" / "index.html", "<html></html>");
        w->Pomoc2->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(lapacz.adresy.size(), 1); // nothing for a missing page
        QVERIFY(lapacz.adresy[0].toLocalFile().endsWith("Pomoc/index.html"));

        auto* about = okna->formAbout;
        bool chodzi = false;
        test::OdpowiedzNaOkno([&](QWidget* d) {
            if (d != about) return;
            chodzi = about->timKolo->isActive();
            about->timKolo->stop(); // three ticks by hand: K8, K7, K6
            for (int i = 0; i < 3; ++i)
                about->timKoloTimer();
            QTest::keyClick(about, Qt::Key_Escape);
        });
        w->Oprogramie1->trigger();
        QVERIFY(chodzi);
        QVERIFY(!about->timKolo->isActive());
        QCOMPARE(about->Pokazana(), 6);
        int pokazana = 0;
        test::OdpowiedzNaOkno([&](QWidget* d) {
            if (d != about) return;
            QTRY_VERIFY(about->Pokazana() != 6);
            pokazana = about->Pokazana();
            about->reject();
        });
        w->Oprogramie1->trigger();
        QCOMPARE(pokazana, 5); // it goes on from where it stopped
        QVERIFY(TformAbout::KlatkaKola(1).toImage() != TformAbout::KlatkaKola(2).toImage());
    }
};

QTEST_MAIN(TestInneMody)
#include "test_inne_mody.moc"
