// The mod lists as models: a large library, the name filter, the keys that move about the list, a
// window that grows, and a filtered row acting on its own record.
#include "PomocGui.h"
#include "common/Kodowanie.h"
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

class TestListaModow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    fs::path Bib() { return (*t) / "lib"; }
    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    QStringList Nazwy() { return test::NazwyNaLiscie(Strona()->lvPojazdy); }
    // A record without files: enough for the list (names in UTF-8 here, Windows-1250 in the record).
    void ZapiszRekord(int numer, const std::string& nazwaUtf8, int wyglad = 0) {
        TRekordPoj r;
        r.NazwaModu = Cp1250ZUtf8(nazwaUtf8);
        r.NazwaGTA = "SULTAN";
        r.FolderModu = FolderModuDla(numer, "m");
        r.OcenaWyglad = static_cast<std::uint8_t>(wyglad);
        test::ZapiszPlik(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, numer), BajtyRekorduPoj(r));
    }
    // The six names the filter cases use, as real mods with their folders (deletion takes them).
    void SzescModow() {
        test::ZapiszPlik((*t) / "src.dff", "dff");
        const char* nazwy[] = {"Łódź Turbo", "LODOWA Strzała", "łódka", "Żuk", "Zebra", "Sultan"};
        int n = 0;
        for (const char* nazwa : nazwy) {
            TNowyPojazd p;
            p.NazwaModu = Cp1250ZUtf8(nazwa);
            p.NazwaGTA = "SULTAN";
            p.plikDFF = (*t) / "src.dff";
            auto w = UtworzRekordPoj(Bib(), n, p);
            ZmienRekordPoj(w.plikRekordu,
                           [&](TRekordPoj& r) { r.OcenaWyglad = static_cast<std::uint8_t>(2 * n); });
            ++n;
        }
    }
    void Uruchom(int wiersze) {
        okna = test::UruchomOkna(Bib(), (*t) / "gra");
        okna->formWozownia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okna->formWozownia.get()));
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), wiersze);
    }
    // What the selected row's item is, read from the items (not from the view).
    QString WybranyRekord() {
        const int i = Strona()->Wybrany();
        return i < 0 ? QString() : Tekst(Strona()->Lista()[static_cast<std::size_t>(i)].rekord.NazwaModu);
    }
    // Key by key, as typed (Qt Test's keyClicks takes ASCII only).
    static void Pisz(QWidget* cel, const QString& tekst) {
        for (const QChar z : tekst) {
            QKeyEvent wcisniety(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
            QApplication::sendEvent(cel, &wcisniety);
            QKeyEvent puszczony(QEvent::KeyRelease, 0, Qt::NoModifier, QString(z));
            QApplication::sendEvent(cel, &puszczony);
        }
    }
    void Wpisz(const QString& tekst) {
        QLineEdit* pole = Strona()->edSzukajPoj;
        pole->clear();
        Pisz(pole, tekst);
    }

  private slots:
    void initTestCase() { QVERIFY(UstawPolskiJezyk()); }
    void init() { t = std::make_unique<test::TymczasowyFolder>(); }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    // 999 mods: every one listed, in the Polish order, the last one reachable.
    void tysiacModow() {
        const char* poczatki[] = {"Żuk", "Łada", "Lancer", "zebra", "łoś"};
        for (int n = 1; n <= 999; ++n) {
            char numer[8];
            std::snprintf(numer, sizeof numer, "%03d", n);
            ZapiszRekord(n, std::string(poczatki[n % 5]) + " " + numer);
        }
        Uruchom(999);
        const QStringList n = Nazwy();
        QCOMPARE(n.size(), 999);
        QCOMPARE(n.first(), QString("Lancer 002"));
        QCOMPARE(n.last(), QString("Żuk 995"));
        for (int i = 1; i < n.size(); ++i)
            QVERIFY2(PorownajPoPolsku(Bajty(n[i - 1]), Bajty(n[i])) < 0, qPrintable(n[i - 1] + " / " + n[i]));
        // "ło" finds the elks only: Łada and Lancer hold no "ło", the case of Ł does not matter.
        Wpisz("ŁO");
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 200);
        QCOMPARE(WybranyRekord(), QString("łoś 004"));
        Strona()->lvPojazdy->setFocus();
        QTest::keyClick(Strona()->lvPojazdy, Qt::Key_End);
        QCOMPARE(WybranyRekord(), QString("łoś 999"));
    }

    void filtrPodczasPisania_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("widoczne");
        // The list's order is the Polish one: L, Ł, S, Z, Ż.
        QTest::newRow("pusty") << QString() << QStringList{"LODOWA Strzała", "łódka", "Łódź Turbo",
                                                           "Sultan",         "Zebra", "Żuk"};
        QTest::newRow("małe ł") << "łód" << QStringList{"łódka", "Łódź Turbo"};
        QTest::newRow("wielkie Ł") << "ŁÓD" << QStringList{"łódka", "Łódź Turbo"};
        QTest::newRow("l to nie ł") << "lod" << QStringList{"LODOWA Strzała"};
        QTest::newRow("ż, ź i z różne") << "ż" << QStringList{"Żuk"};
        QTest::newRow("w środku nazwy") << "TRZ" << QStringList{"LODOWA Strzała"};
        QTest::newRow("nic") << "xyz" << QStringList{};
    }
    // Typed letter by letter into the box Ctrl+F gives; Esc brings the whole list back.
    void filtrPodczasPisania() {
        QFETCH(QString, tekst);
        QFETCH(QStringList, widoczne);
        SzescModow();
        Uruchom(6);
        QTest::keyClick(okna->formWozownia.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Strona()->edSzukajPoj));
        // Each letter narrows what the one before it left.
        int poprzednio = Strona()->lvPojazdy->rowCount();
        for (const QChar z : tekst) {
            Pisz(QApplication::focusWidget(), QString(z));
            QVERIFY(Strona()->lvPojazdy->rowCount() <= poprzednio);
            poprzednio = Strona()->lvPojazdy->rowCount();
        }
        QCOMPARE(Nazwy(), widoczne);
        // The buttons act on a row that is shown: the first one, or none.
        QCOMPARE(WybranyRekord(), widoczne.isEmpty() ? QString() : widoczne.first());
        QCOMPARE(Strona()->btnPojUsun->isEnabled(), !widoczne.isEmpty());
        QTest::keyClick(Strona()->edSzukajPoj, Qt::Key_Escape);
        QCOMPARE(Strona()->edSzukajPoj->text(), QString());
        QCOMPARE(Nazwy().size(), 6);
    }

    // Ctrl+F finds the shown page's box; Home and End go to the list's ends; Down leaves the box for
    // the list.
    void klawisze() {
        SzescModow();
        Uruchom(6);
        auto* okno = okna->formWozownia.get();
        auto* l = Strona()->lvPojazdy;
        l->setFocus();
        QTest::keyClick(l, Qt::Key_End);
        QCOMPARE(WybranyRekord(), QString("Żuk"));
        QTest::keyClick(l, Qt::Key_Home);
        QCOMPARE(WybranyRekord(), QString("LODOWA Strzała"));
        QTest::keyClick(okno, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Strona()->edSzukajPoj));
        Pisz(Strona()->edSzukajPoj, "u");
        QCOMPARE(Nazwy(), QStringList({"Łódź Turbo", "Sultan", "Żuk"}));
        QTest::keyClick(Strona()->edSzukajPoj, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(l));
        QTest::keyClick(l, Qt::Key_End);
        QCOMPARE(WybranyRekord(), QString("Żuk"));
        // The other page has its own box.
        okno->pgctrlTlo->setCurrentIndex(1);
        QTest::keyClick(okno, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(okno->StronaInnychModow()->edSzukajMod));
    }

    // Maximised, the list and the screenshot take the room; the size and state are kept for the
    // next start.
    void oknoRosnieIZapamietuje() {
        SzescModow();
        Uruchom(6);
        auto* okno = okna->formWozownia.get();
        const QSize lista = Strona()->lvPojazdy->size();
        const QSize zrzut = Strona()->pnZdjeciePoj->size();
        const QSize obraz = Strona()->imgPojZrzut->size();
        // As large as the screen lets it (a larger size is cut to the screen when restored).
        const QSize ekran = okno->screen()->availableGeometry().size() - QSize(20, 20);
        QVERIFY(ekran.width() > okno->width() + 100 && ekran.height() > okno->height() + 100);
        okno->resize(ekran);
        QTRY_VERIFY(Strona()->lvPojazdy->width() > lista.width() + 40);
        QVERIFY(Strona()->lvPojazdy->height() > lista.height() + 100);
        QVERIFY(Strona()->pnZdjeciePoj->width() > zrzut.width());
        QVERIFY(Strona()->imgPojZrzut->width() > obraz.width());
        // The picture keeps the game's 4:3.
        QVERIFY(qAbs(Strona()->imgPojZrzut->width() * 3 - Strona()->imgPojZrzut->height() * 4) <= 4);
        const QSize duze = okno->size();
        ZapiszPolozenie(okno, Bib());
        QWidget nowe;
        nowe.setMinimumSize(300, 200);
        PrzywrocPolozenie(&nowe, Bib());
        QCOMPARE(nowe.size(), duze);
        QVERIFY(!(nowe.windowState() & Qt::WindowMaximized));

        okno->showMaximized();
        QTRY_VERIFY(okno->isMaximized());
        ZapiszPolozenie(okno, Bib());
        QWidget maks;
        PrzywrocPolozenie(&maks, Bib());
        QVERIFY(maks.windowState() & Qt::WindowMaximized);
        // Restored from maximised, it comes back to the size it had before.
        QCOMPARE(maks.size(), duze);
    }

    // The sort and its order hold under the filter, and the selected mod stays selected through both.
    void porzadekPrzyFiltrze() {
        SzescModow();
        Uruchom(6);
        Strona()->rgrSortujPojPozycje[2]->click(); // Ocena: rated 0, 2, ... 10 in the order written
        Strona()->chboxOdwrSort->click();
        QCOMPARE(Nazwy(), QStringList({"Sultan", "Zebra", "Żuk", "łódka", "LODOWA Strzała", "Łódź Turbo"}));
        Wpisz("Ł");
        QCOMPARE(Nazwy(), QStringList({"łódka", "LODOWA Strzała", "Łódź Turbo"}));
        QVERIFY(test::WybierzNaLiscie(Strona()->lvPojazdy, "LODOWA Strzała"));
        Strona()->rgrSortujPojPozycje[0]->click(); // Nazwa, still reversed
        QCOMPARE(Nazwy(), QStringList({"Łódź Turbo", "łódka", "LODOWA Strzała"}));
        QCOMPARE(WybranyRekord(), QString("LODOWA Strzała"));
        Strona()->edSzukajPoj->clear();
        QCOMPARE(Nazwy(), QStringList({"Żuk", "Zebra", "Sultan", "Łódź Turbo", "łódka", "LODOWA Strzała"}));
        QCOMPARE(WybranyRekord(), QString("LODOWA Strzała"));
    }

    // The start-up list is made in the order chosen when its reading began; a sort chosen before it
    // is filled is the one shown.
    void porzadekWybranyPrzedWypelnieniem() {
        SzescModow();
        okna = test::UruchomOkna(Bib(), (*t) / "gra");
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 0); // not filled yet
        Strona()->rgrSortujPojPozycje[2]->click();
        Strona()->chboxOdwrSort->click();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 6);
        QCOMPARE(Nazwy(), QStringList({"Sultan", "Zebra", "Żuk", "łódka", "LODOWA Strzała", "Łódź Turbo"}));
        QCOMPARE(WybranyRekord(), QString("Sultan"));
    }

    // A row of the filtered list is the record it shows: renaming and deleting act on that record.
    void filtrowanyWierszToJegoRekord() {
        SzescModow(); // records 001..006 in the order of the names above
        Uruchom(6);
        Wpisz("z");
        QCOMPARE(Nazwy(), QStringList({"LODOWA Strzała", "Zebra"}));
        QVERIFY(test::WybierzNaLiscie(Strona()->lvPojazdy, "Zebra")); // row 1 shown, record 005
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString("Zebra"));
        test::OdpowiedzNaOkno([](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->textValue(), QString("Zebra"));
            d->setTextValue("Zebra GT");
            d->accept();
        });
        Strona()->btnZmien->click();
        QCOMPARE(Tekst(CzytajRekordPoj(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 5)).NazwaModu),
                 QString("Zebra GT"));
        QCOMPARE(Nazwy(), QStringList({"LODOWA Strzała", "Zebra GT"}));
        QCOMPARE(WybranyRekord(), QString("Zebra GT"));

        QString pytanie;
        test::KliknijWKomunikacie("OK", &pytanie);
        Strona()->btnPojUsun->click();
        QVERIFY(pytanie.contains("Zebra GT"));
        // Record 006 (Sultan) took number 005; Zebra GT is gone, the others stay.
        QCOMPARE(Strona()->Lista().size(), std::size_t(5));
        QCOMPARE(Tekst(CzytajRekordPoj(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 5)).NazwaModu),
                 QString("Sultan"));
        QCOMPARE(Tekst(CzytajRekordPoj(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 2)).NazwaModu),
                 QString("LODOWA Strzała"));
        QVERIFY(!fs::exists(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 6)));
    }

    // A mod the game still holds is deleted only when the warning is confirmed; No is the default.
    void usuniecieZainstalowanego() {
        SzescModow();
        test::ZapiszPlik((*t) / "gra/wozo_backup/inst.dat",
                         BajtyRekorduInst({45000.0, Cp1250ZUtf8("Żuk"), "sultan"}));
        Uruchom(6);
        QVERIFY(test::WybierzNaLiscie(Strona()->lvPojazdy, "Żuk"));
        auto odpowiedzi = test::OdpowiadajNaKomunikaty({"Nie"});
        Strona()->btnPojUsun->click();
        QTRY_COMPARE(odpowiedzi->okna.size(), 1);
        const QString tekst = odpowiedzi->okna.first().tekst;
        QVERIFY2(tekst.contains("jest zainstalowany w grze") && tekst.contains("dopóki nie odinstalujesz"),
                 qPrintable(tekst));
        QVERIFY(fs::exists(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 4)));
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 6);
        // Enter takes the default answer: nothing is deleted.
        test::OdpowiedzNaOkno([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        Strona()->btnPojUsun->click();
        QVERIFY(fs::exists(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 4)));
        QCOMPARE(Tekst(CzytajRekordPoj(SciezkaRekordu(Bib(), TRodzajModow::Pojazdy, 4)).NazwaModu),
                 QString("Żuk"));
    }

    // Several paths dropped at once go through the add dialog one after another; one summary counts
    // what was added and names what was not.
    void kilkaUpuszczonych() {
        SzescModow();
        Uruchom(6);
        auto odpowiedzi = test::OdpowiadajNaKomunikaty({"OK", "OK", "OK"});
        QWidget* cel = Strona()->lvPojazdy->viewport();
        QMimeData dane;
        dane.setUrls({QUrl::fromLocalFile(TekstSciezki((*t) / "brak1")),
                      QUrl::fromLocalFile(TekstSciezki((*t) / "brak2"))});
        const QPoint p = cel->rect().center();
        QDragEnterEvent wejscie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cel, &wejscie);
        QVERIFY(wejscie.isAccepted());
        QDropEvent upuszczenie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cel, &upuszczenie);
        QVERIFY(upuszczenie.isAccepted());
        QTRY_COMPARE(odpowiedzi->okna.size(), 3);
        const QString podsumowanie = odpowiedzi->okna.last().tekst;
        QVERIFY2(podsumowanie.startsWith("Dodano 0 modów z 2 upuszczonych.") &&
                     podsumowanie.contains("brak1: ") && podsumowanie.contains("brak2: "),
                 qPrintable(podsumowanie));
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 6);
    }
};

QTEST_MAIN(TestListaModow)
#include "test_lista_modow.moc"
