// The main window on a library and a game made in a temporary folder.
#include "PomocGui.h"
#include "core/install/HistoriaInst.h"
#include "core/install/Przebieg.h"
#include "core/library/Biblioteka.h"
#include "gui/Ikony.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

// Whether the list's scroll bar is shown in the first picture of the filled list.
class TPierwszyObrazListy : public QObject {
  public:
    explicit TPierwszyObrazListy(TWidokListy* lista) : lista_(lista) {
        lista->viewport()->installEventFilter(this);
    }
    std::optional<bool> pasekPrzewijania;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !pasekPrzewijania && lista_->rowCount() > 0)
            pasekPrzewijania = lista_->verticalScrollBar()->isVisible();
        return false;
    }

  private:
    TWidokListy* lista_;
};

class TestGlowneOkno : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    QStringList Nazwy() { return test::NazwyNaLiscie(Strona()->lvPojazdy); }
    void Dodaj(int n, const std::string& nazwa, const std::string& gta, int wyglad,
               const std::string& ide = "") {
        TNowyPojazd p;
        p.NazwaModu = nazwa;
        p.NazwaGTA = gta;
        p.WpisIDE = ide;
        p.WpisCC = gta == "SULTAN" ? std::string(60, 'c') : "";
        p.plikDFF = (*t) / "src.dff";
        auto w = UtworzRekordPoj((*t) / "lib", n, p);
        ZmienRekordPoj(w.plikRekordu,
                       [&](TRekordPoj& r) { r.OcenaWyglad = static_cast<std::uint8_t>(wyglad); });
    }
    void Uruchom() { okna = test::UruchomOkna((*t) / "lib", (*t) / "gra"); }
    // The journal of an installation killed after it began: the next start offers to undo it.
    void ZapiszPrzerwanaInstalacje() {
        TDziennik d;
        d.rodzaj = "instalacja";
        d.opis = "instalacja pojazdu";
        d.pliki.push_back({"wozo_backup\\inst.dat", true, std::string(), std::nullopt});
        test::ZapiszPlik((*t) / "gra/wozo_backup/przebieg.dat", BajtyDziennika(d));
    }

  private slots:
    void initTestCase() {
        // Qt's own buttons and dialogs speak Polish.
        QVERIFY(UstawPolskiJezyk());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Anuluj"));
    }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        test::ZapiszPlik((*t) / "src.dff", "dff");
        Dodaj(0, "Sultan Turbo", "SULTAN", 8, "560, sultan, sultan, car, SULTAN");
        Dodaj(1, "bmx Pro", "BMX", 0, "481, bmx, bmx, bmx, BMX");
        Dodaj(2, "\xAF\xF3\xB3w", "LANDSTAL", 2);
        test::ZapiszPlik((*t) / "gra/wozo_backup/inst.dat", BajtyRekorduInst({45000.0, "bmx Pro", "bmx"}));
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void oknaPowstajaRazWKolejnosci() {
        Uruchom();
        const QList<QWidget*> dialogi = {
            okna->formOcenMod,         okna->formDodajPojazd, okna->formInstaluj,
            okna->formEdycjaDanychPoj, okna->formInstalHist,  okna->formAbout,
            okna->formPrzebudujArch,   okna->formZamienPliki, okna->formDodajMod};
        const QStringList tytuly = {"Oceń pojazd",
                                    "Dodawanie nowego pojazdu",
                                    "Instaluj pojazd",
                                    "Edytor ustawień pojazdów",
                                    "Mody zainstalowane w GTA",
                                    "O programie",
                                    "Przebuduj archiwum",
                                    "Instaluj mod",
                                    "Dodawanie nowego mod-u"};
        for (int i = 0; i < dialogi.size(); ++i) {
            QCOMPARE(dialogi[i]->windowTitle(), tytuly[i]);
            QCOMPARE(dialogi[i]->parentWidget(), okna->formWozownia.get());
        }
        QCOMPARE(okna->formWozownia->windowTitle(), QString("Wozownia - San Andreas"));
        QCOMPARE(okna->formWozownia->centralWidget()->size(), QSize(558, 620));
        QCOMPARE(okna->formWozownia->pgctrlTlo->tabText(0), QString("Pojazdy"));
        QCOMPARE(okna->formWozownia->pgctrlTlo->tabText(1), QString("Inne mody"));
        // The history of other mods is made at start-up.
        QCOMPARE(QString::fromStdString(test::CzytajCalyPlik((*t) / "gra/wozo_backup/mod.dat")),
                 QString::fromLatin1("wozo_bm\0\0\0", 10));
    }

    // A deletion killed right after its journal is finished before the list is read (on a worker, so
    // the window is not kept waiting): the list shows the library as the deletion leaves it, the
    // last record renumbered into the gap.
    void przerwaneUsuwanieDokonczonePrzedOdczytem() {
        struct TZabity {};
        TRodzajRekordow rodzaj = RodzajPojazdow((*t) / "lib");
        rodzaj.poKroku = [](int krok) {
            if (krok == 0) throw TZabity{};
        };
        QVERIFY_THROWS_EXCEPTION(TZabity, UsunRekord(rodzaj, 2));
        auto odp = test::OdpowiadajNaKomunikaty({"OK"});
        Uruchom();
        QTRY_VERIFY(!Strona()->imgPojZrzut->isHidden());
        QCOMPARE(odp->okna.size(), 1);
        QVERIFY(odp->okna[0].tekst.contains("Dokończono przerwane usuwanie modu 002."));
        QCOMPARE(Nazwy(), QStringList({"Sultan Turbo", "Żółw"}));
        QCOMPARE(Strona()->Lista()[1].numer, 2);
        QCOMPARE(Strona()->Lista()[1].plik.filename().string(), std::string("002.dat"));
        QVERIFY(!fs::exists((*t) / "lib/Pliki/usuwanie.woz"));
    }

    // An add killed after its record was written is put in place before the list shows it (in the
    // listing the list is read with), also when a half-done run is undone first; one killed before
    // its record is removed. All went well: nothing is told but the run's question.
    void przerwaneDodanieDokonczonePrzedOdczytem_data() {
        QTest::addColumn<bool>("przebieg");
        QTest::newRow("zwykły start") << false;
        QTest::newRow("z przerwanym przebiegiem") << true;
    }
    void przerwaneDodanieDokonczonePrzedOdczytem() {
        QFETCH(bool, przebieg);
        const fs::path pliki = (*t) / "lib/Pliki";
        const fs::path folder = pliki / SciezkaZ1250(CzytajRekordPoj(pliki / "003.dat").FolderModu);
        const fs::path tymczasowy = pliki / SciezkaZ1250(".dodawany_" + NazwaW1250(folder));
        fs::rename(folder, tymczasowy);
        test::ZapiszPlik(pliki / ".dodawany_004_Nowy" / "x.dff", "x");
        if (przebieg) ZapiszPrzerwanaInstalacje();
        auto odp = test::OdpowiadajNaKomunikaty({"Cofnij"});
        Uruchom();
        QTRY_VERIFY(!Strona()->imgPojZrzut->isHidden());
        QCOMPARE(Nazwy(), QStringList({"bmx Pro", "Sultan Turbo", "Żółw"}));
        QVERIFY(fs::exists(folder / "Inne"));
        QVERIFY(!fs::exists(tymczasowy));
        QVERIFY(!fs::exists(pliki / ".dodawany_004_Nowy"));
        QCOMPARE(odp->okna.size(), przebieg ? 1 : 0);
    }

    void listaWypelnionaRazPoStarcie() {
        Uruchom();
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 0); // empty while first shown
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        QCOMPARE(Nazwy(), QStringList({"bmx Pro", "Sultan Turbo", "Żółw"}));
        QCOMPARE(Strona()->Wybrany(), 0);
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString("bmx Pro"));
        QCOMPARE(Strona()->edNazwaGTA->text(), QString("BMX"));
        QVERIFY(!okna->formWozownia->timWyczyscListe->isActive());
        // The installed mod's lamp: red (no backup in the game's backup folder).
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 2);
        // Each cell shows the one icon made for its kind; both cars share theirs. Żółw's type comes
        // from the stock vehicle it replaces, once the store has been read.
        const auto ikona = [&](int w, int k) { return test::IkonaNaLiscie(Strona()->lvPojazdy, w, k); };
        QCOMPARE(ikona(0, 0), IkonaWierszaStan(2, -1).cacheKey());
        QCOMPARE(ikona(1, 1), IkonaWierszaTyp(0).cacheKey());
        QTRY_COMPARE(ikona(2, 1), ikona(1, 1));
        QVERIFY(ikona(0, 1) != ikona(1, 1));
    }

    // A run left half-done and undone at start-up: the list shows the history as the undo left it,
    // not as it was read while the windows were being built.
    void listaPoCofnieciuPrzerwanego() {
        ZapiszPrzerwanaInstalacje();
        auto odpowiedzi = test::OdpowiadajNaKomunikaty({"Cofnij"});
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        QCOMPARE(odpowiedzi->okna.size(), 1);
        QCOMPARE(Strona()->Lista()[0].rekord.NazwaModu, std::string("bmx Pro"));
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 0);
        QVERIFY(Strona()->ZainstPoj().empty());
        QVERIFY(!fs::exists((*t) / "gra/wozo_backup/przebieg.dat"));
    }

    void sortowanieIOdwrotnie() {
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        Strona()->rgrSortujPojPozycje[2]->click(); // Ocena: unrated first, then up
        QCOMPARE(Nazwy(), QStringList({"bmx Pro", "Żółw", "Sultan Turbo"}));
        Strona()->chboxOdwrSort->click();
        QCOMPARE(Nazwy(), QStringList({"Sultan Turbo", "Żółw", "bmx Pro"}));
        Strona()->rgrSortujPojPozycje[1]->click(); // Typ reversed: bmx (9), car (0), unknown (-1)
        QCOMPARE(Nazwy(), QStringList({"bmx Pro", "Sultan Turbo", "Żółw"}));
        Strona()->rgrSortujPojPozycje[3]->click(); // Zainst. reversed: green first
        QCOMPARE(Nazwy().last(), QString("bmx Pro"));
    }

    void szczegolyZaznaczonego() {
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        Strona()->Wybierz(1);
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString("Sultan Turbo"));
        QVERIFY(Strona()->chlbWpisyGTA[0]->isChecked());
        QVERIFY(!Strona()->chlbWpisyGTA[1]->isChecked());
        QVERIFY(Strona()->chlbWpisyGTA[2]->isChecked());
        QCOMPARE(Strona()->pnWpisy[2]->toolTip(), QString(49, 'c') + "\n" + QString(11, 'c'));
        QCOMPARE(Strona()->btnZmienWpis[1]->toolTip(), QString("Dodaj wpis handling.cfg"));
        QCOMPARE(Strona()->btnEdytujWpis[0]->toolTip(), QString("Edytuj wpis vehicles.ide"));
        QVERIFY(Strona()->chlbPlikiModu[0]->isChecked());
        QVERIFY(!Strona()->chlbPlikiModu[1]->isChecked());
        QCOMPARE(Strona()->labWyglad->text(), QString("8 pkt"));
        QCOMPARE(Strona()->gWyglad->value(), 8);
        QVERIFY(Strona()->btnPojUsun->isEnabled());
    }

    void usuniecieZPotwierdzeniem() {
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        Strona()->Wybierz(1); // Sultan Turbo, record 001
        QString pytanie;
        test::KliknijWKomunikacie("Anuluj", &pytanie);
        Strona()->btnPojUsun->click();
        QCOMPARE(pytanie,
                 QString("Pojazd Sultan Turbo zostanie za chwilę usunięty. Spowoduje to usunięcie wszystkich "
                         "plików mod-u. Usunąć?"));
        QVERIFY(fs::exists((*t) / "lib/Pliki/001.dat"));
        test::KliknijWKomunikacie("OK");
        Strona()->btnPojUsun->click();
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 2);
        QVERIFY(!fs::exists((*t) / "lib/Pliki/003.dat"));
        QCOMPARE(CzytajRekordPoj((*t) / "lib/Pliki/001.dat").FolderModu, std::string("001_w"));
    }

    void zmianaNazwy() {
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        Strona()->Wybierz(0);
        test::OdpowiedzNaOkno([](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Zmiana nazwy modu"));
            d->setTextValue(QString("A") + QString(39, 'x'));
            d->accept();
        });
        Strona()->btnZmien->click();
        const QString nowa = QString("A") + QString(29, 'x');
        QCOMPARE(Strona()->pnNazwaPoj->text(), nowa);
        QCOMPARE(Nazwy().first(), nowa);
        QCOMPARE(QString::fromStdString(CzytajRekordPoj((*t) / "lib/Pliki/002.dat").NazwaModu), nowa);
    }

    void zmianaWpisuCarcolsNaNazwePojazdu() {
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        Strona()->Wybierz(1); // Sultan Turbo, with a carcols.dat entry
        QStringList oferowane;
        auto wpisz = [&](const QString& tekst) {
            test::OdpowiedzNaOkno([&oferowane, tekst](QWidget* w) {
                auto* d = qobject_cast<QInputDialog*>(w);
                if (!d) return;
                oferowane << d->windowTitle() + ": " + d->textValue();
                if (!tekst.isNull()) d->setTextValue(tekst);
                d->accept();
            });
            Strona()->btnZmienWpis[2]->click();
        };
        wpisz("Sultan"); // the bare vehicle name clears the entry
        QCOMPARE(Strona()->pnWpisy[2]->toolTip(), QString("kliknij, aby dodać"));
        QVERIFY(!Strona()->chlbWpisyGTA[2]->isChecked());
        wpisz(QString()); // the prompt accepted as offered is no entry either
        QCOMPARE(oferowane, QStringList({"carcols.dat: " + QString(49, 'c') + QString(11, 'c'),
                                         "carcols.dat: kliknij, aby dodać"}));
        QCOMPARE(CzytajRekordPoj((*t) / "lib/Pliki/001.dat").WpisCC, std::string());
        QVERIFY(!Strona()->chlbWpisyGTA[2]->isChecked());
    }

    void ucietyInstDatJestZgloszony() {
        test::ZapiszPlik((*t) / "gra/wozo_backup/inst.dat",
                         BajtyRekorduInst({45000.0, "bmx Pro", "bmx"}) + "x");
        QString komunikat;
        test::KliknijWKomunikacie("OK", &komunikat);
        Uruchom();
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 3);
        QVERIFY(komunikat.contains("inst.dat"));
        QCOMPARE(Strona()->ZainstPoj().size(), std::size_t(1));
    }

    // A list longer than its view shows its scroll bar in its first picture: the window does not change
    // again once the player sees the list.
    void dlugaListaOdRazuZPaskiemPrzewijania() {
        for (int n = 3; n < 60; ++n)
            Dodaj(n, "Mod " + std::to_string(n), "INFERNUS", 0);
        Uruchom();
        TPierwszyObrazListy obraz(Strona()->lvPojazdy);
        QTRY_VERIFY(obraz.pasekPrzewijania.has_value());
        QVERIFY(*obraz.pasekPrzewijania);
    }

    void pustaBiblioteka() {
        fs::remove_all((*t) / "lib");
        Uruchom();
        QTest::qWait(300);
        QCOMPARE(Strona()->lvPojazdy->rowCount(), 0);
        QCOMPARE(Strona()->Wybrany(), -1);
        QCOMPARE(Strona()->pnNazwaPoj->text(), QString());
        QVERIFY(!Strona()->btnPojUsun->isEnabled());
    }

    // A system font that resolves to no text family (a bare Wine prefix has no Tahoma, and Qt took a
    // maths font) is replaced by the first text family there is; a text family is kept.
    void rodzinaInterfejsu_data() {
        QTest::addColumn<QString>("rozpoznana");
        QTest::addColumn<QStringList>("dostepne");
        QTest::addColumn<QString>("wynik");
        const QStringList wine{"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Serif", "MS Shell Dlg"};
        QTest::newRow("Windows") << "Tahoma" << QStringList{"Tahoma", "Segoe UI"} << QString();
        QTest::newRow("wielkosc liter") << "segoe ui" << QStringList{"Segoe UI"} << QString();
        QTest::newRow("Wine bez Tahomy") << "DejaVu Math TeX Gyre" << wine << "DejaVu Sans";
        QTest::newRow("pierwsza z naszych") << "Webdings" << QStringList{"DejaVu Sans", "Arial"} << "Arial";
        QTest::newRow("zadnej tekstowej") << "Webdings" << QStringList{"Webdings", "Symbol"} << QString();
    }
    void rodzinaInterfejsu() {
        QFETCH(QString, rozpoznana);
        QFETCH(QStringList, dostepne);
        QFETCH(QString, wynik);
        QCOMPARE(RodzinaInterfejsu(rozpoznana, dostepne), wynik);
    }
};

QTEST_MAIN(TestGlowneOkno)
#include "test_glowne_okno.moc"
